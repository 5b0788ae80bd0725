#include "controller/operations.h"

#include <cstdio>
#include <cstring>

#include "diagnostics/identity.h"
#include "link/commands.h"
#include "text/user_language.h"

namespace {
constexpr int kShortTimeout = 200;
constexpr int kTimeout = 500;

// One transaction with messages and the password prompt allowed.
int Send(CSerialPort& port, uint32_t mask, int timeoutMs = kTimeout) {
  return port.Transact(timeoutMs, mask, true, true);
}

void AllOutputsUnchanged(OVDRV_Request_t& request) {
  for (auto& cmd : request.outputCmd) cmd = OVDRV_OUTPUT_UNCHANGED;
  request.counterReset = false;
}
}  // namespace

int ReadConfiguration(CSerialPort& port, OVDRV_DevCfg_t* out, bool showErrors) {
  auto hold = port.Lock();
  const int r = port.Transact(kShortTimeout, OVDRV_MASK_CONFIG_READ, showErrors, true);
  if (r > 0) *out = port.Link()->rx.config;
  return r;
}

int WriteConfiguration(CSerialPort& port, const OVDRV_DevCfg_t& config) {
  auto hold = port.Lock();
  port.Link()->request.config = config;
  return Send(port, OVDRV_MASK_CONFIG_WRITE);
}

int ReadStatus(CSerialPort& port, OVDRV_Status_t* out, int timeoutMs, bool showErrors, bool allowPrompt) {
  auto hold = port.Lock();
  const int r = port.Transact(timeoutMs, OVDRV_MASK_STATUS, showErrors, allowPrompt);
  if (r > 0) *out = port.Link()->rx.status;
  return r;
}

int ReadStatistics(CSerialPort& port, OVDRV_Stats_t* out) {
  auto hold = port.Lock();
  const int r = Send(port, OVDRV_Mask(OVDRV_CODE_STATS));
  if (r > 0) *out = port.Link()->rx.stats;
  return r;
}

int SuspendGprs(CSerialPort& port) { return Send(port, OVDRV_Mask(OVDRV_CODE_SUSPEND_GPRS)); }

int SetControllerId(CSerialPort& port, uint16_t id) {
  auto hold = port.Lock();
  port.Link()->request.newId = id;
  port.SetDeviceId(id);
  return Send(port, OVDRV_Mask(OVDRV_CODE_SET_ID));
}

int SetAccessPassword(CSerialPort& port, const std::string& password) {
  auto hold = port.Lock();
  OVDRV_MakeKey(password, port.Link()->request.newKey);
  const int r = Send(port, OVDRV_Mask(OVDRV_CODE_SET_KEY));
  port.SetPassword(password);
  return r;
}

int TestCall(CSerialPort& port, const std::string& number) {
  auto hold = port.Lock();
  if (!OVDRV_SetCallNumber(&port.Link()->request, number.c_str())) return OVDRV_NUMBER_REFUSED;
  return Send(port, OVDRV_Mask(OVDRV_CODE_TEST_CALL));
}

int PlayMelody(CSerialPort& port, uint8_t melody, uint8_t volume) {
  auto hold = port.Lock();
  port.Link()->request.melody = melody;
  port.Link()->request.volume = volume;
  return Send(port, OVDRV_Mask(OVDRV_CODE_MELODY));
}

int SetOutput(CSerialPort& port, int output, bool on) {
  if (output < 1 || output > 5) return OVDRV_WRITE_FAILED;
  auto hold = port.Lock();
  OVDRV_Request_t& request = port.Link()->request;
  AllOutputsUnchanged(request);
  request.outputCmd[output - 1] = on ? 1 : 0;
  return Send(port, OVDRV_Mask(OVDRV_CODE_OUTPUTS));
}

int ResetCounter(CSerialPort& port) {
  auto hold = port.Lock();
  OVDRV_Request_t& request = port.Link()->request;
  AllOutputsUnchanged(request);
  request.counterReset = true;
  const int r = Send(port, OVDRV_Mask(OVDRV_CODE_OUTPUTS));
  request.counterReset = false;
  return r;
}

int BatteryOff(CSerialPort& port) { return Send(port, OVDRV_Mask(OVDRV_CODE_BATTERY_OFF)); }

int ResetStatistics(CSerialPort& port, uint32_t mask) {
  auto hold = port.Lock();
  port.Link()->request.value32 = mask;
  return Send(port, OVDRV_Mask(OVDRV_CODE_RESET_STATS), 300);
}

int DeleteReports(CSerialPort& port, const OVDRV_Status_t& status) {
  auto hold = port.Lock();
  OVDRV_Request_t& request = port.Link()->request;
  request.reportLast = status.writePointer == OVDRV_NO_REPORT_LIMIT ? OVDRV_NO_REPORT_LIMIT
                                                                    : OVDRV_WrapReportIndex(status.writePointer);
  request.reportShift = 0;
  return port.SendWithoutReply(OVDRV_Mask(OVDRV_CODE_DELETE_REPORTS));
}

std::string IdentityLine(int controllerId, const uint8_t version[4]) {
  return orvanta::text::UserFormat(OV_TEXT("Контроллер \"Орванта\", ID=%i. Версия ПО: %s%s"), controllerId,
                                   OVDRV_FormatVersion(version).c_str(), OVDRV_ReceiverKindText(version[0]));
}

std::string IdentityLine(CSerialPort& port) {
  auto hold = port.Lock();
  return IdentityLine(port.DeviceId(), port.Link()->rx.version);
}
