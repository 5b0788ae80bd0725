#pragma once
// The exchanges of one unit's steps on its controller session: each step
// reads before it writes, writes only what differs and checks what it wrote,
// so every step is safe to run again on a unit that was interrupted.
// Exchanges that may safely reach the controller twice go through the
// session's Repeatable (a lossy line costs a repeat, not the unit); the
// firmware update resumes from the blocks the controller holds.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/config_fields.h"
#include "diagnostics/status.h"
#include "link/serial/link_observer.h"
#include "provisioning/phrase.h"
#include "provisioning/run_events.h"
#include "provisioning/run_settings.h"
#include "session/controller_session.h"

namespace orvanta::provisioning {

struct StepEnd {
  StepResult result = StepResult::kDone;
  Phrase detail;
};

class ControllerSteps {
 public:
  ControllerSteps(const RunSettings& settings, RunEvents& events) : settings_(settings), events_(events) {}
  ~ControllerSteps();

  // Opens `port` afresh with `password` (Windows-1251): a new session, so
  // the controller's next challenge is answered with this password.
  bool Open(const std::string& port, const std::string& password);
  // The status read that identifies the unit; it also authorises the session.
  // An engine result (positive: read).
  int ReadStatus();
  const ControllerStatus& Status() const { return status_; }
  // The ID the controller named in its last challenge.
  int ControllerId() const { return session_ ? session_->ControllerId() : 0; }
  // The ID the controller's last frame carried: known once it answered at
  // all, even when it then refused the password (ControllerId is not).
  int FrameId() const { return session_ ? session_->Engine().Link()->currentId : 0; }
  // The firmware version of the last status read, "m07.12 p03.05".
  std::string FirmwareVersion() const;

  // The firmware file, when the version differs and the file suits the
  // receiver; `dryRun`: only what would be done.
  StepEnd Firmware(const FleetFirmware& firmware, bool dryRun);
  // The fleet profile, when the controller holds another configuration;
  // `differences` gets the fields that differed (controller -> profile).
  StepEnd Configuration(bool dryRun, std::vector<ConfigDifference>* differences);
  StepEnd SetId(int id);
  // The new password, proven by opening a new session with it.
  StepEnd SetPassword(const std::string& port, const std::string& password);

 private:
  int Repeatable(const std::function<int()>& exchange) { return session_->Repeatable(exchange); }
  LinkEngine& Port() { return session_->Engine(); }
  bool VersionIs(const std::array<uint8_t, 4>& version) const;

  const RunSettings& settings_;
  RunEvents& events_;
  LinkObserver quiet_;  // no messages, no password prompt
  std::unique_ptr<ControllerSession> session_;
  ControllerStatus status_{};
};

// Why an exchange failed (an engine result that is not success).
Phrase ExchangeFailure(int result);

}  // namespace orvanta::provisioning
