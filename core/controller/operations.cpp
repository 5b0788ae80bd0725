#include "controller/operations.h"

#include <cstdio>
#include <cstring>

#include "diagnostics/identity.h"
#include "link/commands.h"
#include "text/user_language.h"

namespace orvanta {

namespace {
constexpr int kShortTimeout = 200;
constexpr int kTimeout = 500;

// One transaction with messages and the password prompt allowed.
int Send(LinkEngine& port, uint32_t mask, int timeoutMs = kTimeout) {
  return port.Transact(timeoutMs, mask, true, true);
}

// One request carries the commands for all outputs together with the counter reset, so values left
// from an earlier call would be sent again. Call this first, then set the one thing to change.
void AllOutputsUnchanged(RequestParameters& request) {
  for (auto& cmd : request.outputCmd) cmd = kOutputUnchanged;
  request.counterReset = false;
}
}  // namespace

int ReadConfiguration(LinkEngine& port, DeviceConfig* out, bool showErrors) {
  auto hold = port.Lock();
  const int r = port.Transact(kShortTimeout, kMaskConfigRead, showErrors, true);
  if (r > 0) *out = port.Link()->rx.config;
  return r;
}

int WriteConfiguration(LinkEngine& port, const DeviceConfig& config) {
  auto hold = port.Lock();
  // Filled under the hold, so another holder cannot replace the configuration before it is sent.
  port.Link()->request.config = config;
  return Send(port, kMaskConfigWrite);
}

int ReadStatus(LinkEngine& port, ControllerStatus* out, int timeoutMs, bool showErrors, bool allowPrompt) {
  auto hold = port.Lock();
  const int r = port.Transact(timeoutMs, kMaskStatus, showErrors, allowPrompt);
  if (r > 0) *out = port.Link()->rx.status;
  return r;
}

int ReadStatistics(LinkEngine& port, ControllerStats* out) {
  auto hold = port.Lock();
  const int r = Send(port, CodeMask(kCodeStats));
  if (r > 0) *out = port.Link()->rx.stats;
  return r;
}

// Fills no request field and reads no result, so it takes no hold of its own.
int SuspendGprs(LinkEngine& port) { return Send(port, CodeMask(kCodeSuspendGprs)); }

int SuspendGprsQuietly(LinkEngine& port) { return port.Transact(kTimeout, CodeMask(kCodeSuspendGprs), false, true); }

int SetControllerId(LinkEngine& port, uint16_t id) {
  auto hold = port.Lock();
  port.Link()->request.newId = id;
  // Set before the exchange and not put back on failure; SetControllerIdIfAccepted is the variant
  // that restores the previous ID.
  port.SetDeviceId(id);
  return Send(port, CodeMask(kCodeSetId));
}

int SetAccessPassword(LinkEngine& port, const std::string& password) {
  auto hold = port.Lock();
  MakeKey(password, port.Link()->request.newKey);
  const int r = Send(port, CodeMask(kCodeSetKey));
  // Comes after the exchange, so the request runs while the port still has its previous password.
  // `r` is not tested; SetAccessPasswordIfAccepted is the variant that does so.
  port.SetPassword(password);
  return r;
}

int TestCall(LinkEngine& port, const std::string& number) {
  auto hold = port.Lock();
  // A refused number returns before anything is sent, with a code separate from the engine's own
  // results.
  if (!SetCallNumber(&port.Link()->request, number.c_str())) return kCallNumberRefused;
  return Send(port, CodeMask(kCodeTestCall));
}

int PlayMelody(LinkEngine& port, uint8_t melody, uint8_t volume) {
  auto hold = port.Lock();
  port.Link()->request.melody = melody;
  port.Link()->request.volume = volume;
  return Send(port, CodeMask(kCodeMelody));
}

int SetOutput(LinkEngine& port, int output, bool on) {
  // Outputs count from 1 while the array counts from 0: output 3 is outputCmd[2]. Any other number
  // returns without sending.
  if (output < 1 || output > 5) return kWriteFailed;
  auto hold = port.Lock();
  RequestParameters& request = port.Link()->request;
  AllOutputsUnchanged(request);
  request.outputCmd[output - 1] = on ? 1 : 0;
  return Send(port, CodeMask(kCodeOutputs));
}

int ResetCounter(LinkEngine& port) {
  auto hold = port.Lock();
  RequestParameters& request = port.Link()->request;
  AllOutputsUnchanged(request);
  request.counterReset = true;
  const int r = Send(port, CodeMask(kCodeOutputs));
  // Cleared whatever the result, so the reset flag does not stay behind in the shared request.
  request.counterReset = false;
  return r;
}

int BatteryOff(LinkEngine& port) { return Send(port, CodeMask(kCodeBatteryOff)); }

int ResetStatistics(LinkEngine& port, uint32_t mask) {
  auto hold = port.Lock();
  port.Link()->request.value32 = mask;
  return Send(port, CodeMask(kCodeResetStats), 300);
}

int DeleteReports(LinkEngine& port, const ControllerStatus& status) {
  auto hold = port.Lock();
  RequestParameters& request = port.Link()->request;
  // kNoReportLimit is a marker and not an index, so it is passed on without wrapping.
  request.reportLast = status.writePointer == kNoReportLimit ? kNoReportLimit
                                                                    : WrapReportIndex(status.writePointer);
  request.reportShift = 0;
  return port.SendWithoutReply(CodeMask(kCodeDeleteReports));
}

std::string IdentityLine(int controllerId, const uint8_t version[4]) {
  return orvanta::text::UserFormat(OV_TEXT("Контроллер \"Орванта\", ID=%i. Версия ПО: %s%s"), controllerId,
                                   FormatVersion(version).c_str(), ReceiverKindText(version[0]));
}

std::string IdentityLine(LinkEngine& port) {
  auto hold = port.Lock();
  // ID and version are read under one hold, so an exchange by another holder cannot change one
  // between the two reads.
  return IdentityLine(port.DeviceId(), port.Link()->rx.version);
}

}  // namespace orvanta
