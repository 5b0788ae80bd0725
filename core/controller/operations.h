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
#include "link/serial/link_engine.h"

namespace orvanta {

// Configuration read (codes 2, 3: 200 ms) and write (codes 0, 1: 500 ms).
int ReadConfiguration(LinkEngine& port, DeviceConfig* out, bool showErrors = true);
int WriteConfiguration(LinkEngine& port, const DeviceConfig& config);

// The status request. `timeoutMs`, `showErrors` and `allowPrompt` differ by
// caller: the keep-alive poll uses 100 ms without messages or prompt.
int ReadStatus(LinkEngine& port, ControllerStatus* out, int timeoutMs = 100, bool showErrors = false,
               bool allowPrompt = false);
int ReadStatistics(LinkEngine& port, ControllerStats* out);

// Asks the controller to keep its GPRS connection down for
// kGprsSuspensionMs (a new request starts the time again); the engine notes
// when one was acknowledged (LinkEngine::GprsSuspendedAt).
int SuspendGprs(LinkEngine& port);
// The same without messages, for the keep-alive poll: its failures are its
// own business (the password prompt may still come).
int SuspendGprsQuietly(LinkEngine& port);
inline constexpr int64_t kGprsSuspensionMs = 10 * 60 * 1000;
// The new ID becomes the channel's controller ID at once, whatever the reply.
int SetControllerId(LinkEngine& port, uint16_t id);
// Sends the key of `password` (Windows-1251; empty removes the password) and
// takes it as the program's password key, whatever the reply.
int SetAccessPassword(LinkEngine& port, const std::string& password);

// A number as entered ("+" allowed in front); -4 when it is not callable.
int TestCall(LinkEngine& port, const std::string& number);
constexpr int kCallNumberRefused = -4;
int PlayMelody(LinkEngine& port, uint8_t melody, uint8_t volume);
// Output 1..5 on or off; the other outputs are left as they are.
int SetOutput(LinkEngine& port, int output, bool on);
int ResetCounter(LinkEngine& port);
int BatteryOff(LinkEngine& port);
int ResetStatistics(LinkEngine& port, uint32_t mask);
// Marks every stored report read: the read pointer becomes the write pointer
// of `status`. The request is written without waiting for a reply; returns
// 1 when it could be written.
int DeleteReports(LinkEngine& port, const ControllerStatus& status);

// "Контроллер "Орванта", ID=%i. Версия ПО: m..." with the receiver kind (UTF-8).
std::string IdentityLine(int controllerId, const uint8_t version[4]);
// The identity the link holds now.
std::string IdentityLine(LinkEngine& port);

}  // namespace orvanta
