#pragma once
// The program's exchanges with the controller, each one transaction of the
// engine with the mask, time-out and flags the program always used for it.
// Results follow the engine: positive success, 0 no reply, -2 authorization
// failed, -3 the request could not be written. Results are copied out while
// the engine is held, so no other exchange can overwrite them.
#include <cstdint>
#include <string>

#include "config/devcfg.h"
#include "diagnostics/status.h"
#include "link/serial/serial_port.h"

// Configuration read (codes 2, 3: 200 ms) and write (codes 0, 1: 500 ms).
int ReadConfiguration(CSerialPort& port, OVDRV_DevCfg_t* out, bool showErrors = true);
int WriteConfiguration(CSerialPort& port, const OVDRV_DevCfg_t& config);

// The status request. `timeoutMs`, `showErrors` and `allowPrompt` differ by
// caller: the keep-alive poll uses 100 ms without messages or prompt.
int ReadStatus(CSerialPort& port, OVDRV_Status_t* out, int timeoutMs = 100, bool showErrors = false,
               bool allowPrompt = false);
int ReadStatistics(CSerialPort& port, OVDRV_Stats_t* out);

int SuspendGprs(CSerialPort& port);
// The new ID becomes the channel's controller ID at once, whatever the reply.
int SetControllerId(CSerialPort& port, uint16_t id);
// Sends the key of `password` (Windows-1251; empty removes the password) and
// takes it as the program's password key, whatever the reply.
int SetAccessPassword(CSerialPort& port, const std::string& password);

// A number as entered ("+" allowed in front); -4 when it is not callable.
int TestCall(CSerialPort& port, const std::string& number);
constexpr int OVDRV_NUMBER_REFUSED = -4;
int PlayMelody(CSerialPort& port, uint8_t melody, uint8_t volume);
// Output 1..5 on or off; the other outputs are left as they are.
int SetOutput(CSerialPort& port, int output, bool on);
int ResetCounter(CSerialPort& port);
int BatteryOff(CSerialPort& port);
int ResetStatistics(CSerialPort& port, uint32_t mask);
// Marks every stored report read: the read pointer becomes the write pointer
// of `status`. The request is written without waiting for a reply; returns
// 1 when it could be written.
int DeleteReports(CSerialPort& port, const OVDRV_Status_t& status);

// "Контроллер "Орванта", ID=%i. Версия ПО: m..." with the receiver kind (UTF-8).
std::string IdentityLine(int controllerId, const uint8_t version[4]);
// The identity the link holds now.
std::string IdentityLine(CSerialPort& port);
