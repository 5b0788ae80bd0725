/*
 * Brings one controller to the wanted firmware, configuration, ID and password, with a method for
 * each step that returns a result and a phrase to report. Open must come first, because the
 * exchanges run on session_, and ReadStatus next, because the firmware step judges by the version
 * in status_. An exchange result above zero is success; others become a phrase through
 * ExchangeFailure. A step that finds nothing to change ends as skipped, and a dry run stops before
 * the first write. SetPassword replaces the session, so an engine reference taken earlier must not
 * be kept across it.
 */
#include "provisioning/controller_steps.h"

#include <algorithm>
#include <cstring>

#include "config/wire_blocks.h"
#include "controller/access_operations.h"
#include "controller/operations.h"
#include "diagnostics/identity.h"
#include "firmware/firmware_file.h"
#include "firmware/firmware_update.h"
#include "firmware/firmware_view.h"

namespace orvanta::provisioning {
namespace {

// The status read of the command line's identify: messages and the
// challenge answered, half a second for the reply.
constexpr int kStatusTimeoutMs = 500;

std::string FieldNames(const std::vector<ConfigDifference>& differences) {
  std::string names;
  for (const auto& d : differences) names += (names.empty() ? "" : ", ") + d.name;
  return names;
}

std::vector<ConfigDifference> Compare(const DeviceConfig& held, const DeviceConfig& wanted) {
  // Only what the wire carries can differ after a write (see write-config --verify).
  return CompareConfigs(AsCarriedByTheWire(held), AsCarriedByTheWire(wanted), false);
}

}  // namespace

// Call it only with a result that is not positive: whatever is neither a refused password nor a
// failed write, zero included, is reported as no answer.
Phrase ExchangeFailure(int result) {
  if (result == kAuthFailed) return {OV_TEXT("контроллер не принял пароль"), {}};
  if (result == kWriteFailed) return {kTextPortBusy, {}};
  return {kTextNoAnswer, {}};
}

ControllerSteps::~ControllerSteps() {
  // There is no session if Open was never called. Otherwise the session lets go of quiet_ before
  // either member is destroyed.
  if (session_) session_->SetObserver(nullptr);
}

bool ControllerSteps::Open(const std::string& port, const std::string& password) {
  // The old session is destroyed before the new one is built, so two never exist at once, which
  // matters when SetPassword reopens the port already in use.
  session_.reset();
  ControllerSession::Options options;
  options.password = password;
  if (settings_.makeDevice) options.device = settings_.makeDevice();
  session_ = std::make_unique<ControllerSession>(std::move(options));
  // Set before the port is opened, so that opening is already silent.
  session_->SetObserver(&quiet_);
  return session_->Open(port);
}

int ControllerSteps::ReadStatus() {
  // The exchange may run more than once; each run writes to the same status_, which the version
  // methods read afterwards.
  return Repeatable([&] { return orvanta::ReadStatus(Port(), &status_, kStatusTimeoutMs, false, true); });
}

std::string ControllerSteps::FirmwareVersion() const { return FormatVersion(status_.version); }

bool ControllerSteps::VersionIs(const std::array<uint8_t, 4>& version) const {
  return std::equal(version.begin(), version.end(), status_.version);
}

StepEnd ControllerSteps::Firmware(const FleetFirmware& firmware, bool dryRun) {
  // Kept as text because the status read after the update overwrites status_, and the final phrase
  // needs both versions.
  const std::string before = FirmwareVersion();
  // An equal version ends the step before the file is matched with the receiver. That match in
  // turn precedes the dry-run exit, so a dry run also reports a file for another device.
  if (VersionIs(firmware.version)) return {StepResult::kSkipped, {OV_TEXT("ПО %s уже установлено"), {before}}};
  // The firmware window's own match of file and receiver.
  if (!ViewFirmwareFile(firmware.facts, status_.version[0]).updatable)
    return {StepResult::kFailed, {kTextOtherDevice, {}}};
  if (dryRun) return {StepResult::kSkipped, {OV_TEXT("ПО будет обновлено: %s -> %s"), {before, firmware.versionText}}};

  // The buffer always has its full size, with zeros after the image, and `loaded` records where
  // the image ends. The image must not be longer than kFirmwareBufferSize, since the copy does not
  // check.
  session_->ReplaceFirmware([&](FirmwareBuffer& buffer) {
    buffer.bytes.assign(kFirmwareBufferSize, 0);
    std::copy(firmware.image.begin(), firmware.image.end(), buffer.bytes.begin());
    buffer.loaded = firmware.image.size();
  });
  events_.StepStage(Step::kFirmware, {OV_TEXT("передача"), {}});
  FirmwareUpdate update(Port());
  FirmwareUpdate::Options options;
  options.failuresWithoutProgress = settings_.firmwareFailuresWithoutProgress;
  options.progress = [&](int percent) { events_.FirmwareProgress(percent); };
  options.restarting = [&] { events_.StepStage(Step::kFirmware, {OV_TEXT("перезапуск контроллера"), {}}); };
  const FirmwareUpdateOutcome outcome = update.Run(options);
  // An unconfirmed update has its own phrase; the other unsuccessful outcomes are reported as no
  // answer.
  if (outcome == FirmwareUpdateOutcome::Unconfirmed) return {StepResult::kFailed, {kTextUpdateUnconfirmed, {}}};
  if (outcome != FirmwareUpdateOutcome::Done) return {StepResult::kFailed, {kTextNoAnswer, {}}};
  // The restarted controller says which version it runs now.
  if (const int r = ReadStatus(); r <= 0) return {StepResult::kFailed, ExchangeFailure(r)};
  // A finished transfer is not taken as proof: the step succeeds only if the version just read
  // equals all four bytes of the file's.
  if (!VersionIs(firmware.version))
    return {StepResult::kFailed, {OV_TEXT("после обновления контроллер сообщает ПО %s"), {FirmwareVersion()}}};
  return {StepResult::kDone, {OV_TEXT("ПО обновлено: %s -> %s"), {before, FirmwareVersion()}}};
}

// `differences` is filled by the first comparison and stays as it was if the first read fails. It
// is not updated after the write, so it still shows what the controller held before.
StepEnd ControllerSteps::Configuration(bool dryRun, std::vector<ConfigDifference>* differences) {
  const DeviceConfig& wanted = settings_.profile.config;
  DeviceConfig held{};
  events_.StepStage(Step::kConfiguration, {OV_TEXT("чтение"), {}});
  if (const int r = Repeatable([&] { return ReadConfiguration(Port(), &held, false); }); r <= 0)
    return {StepResult::kFailed, ExchangeFailure(r)};
  *differences = Compare(held, wanted);
  const std::string count = std::to_string(differences->size());
  if (differences->empty()) return {StepResult::kSkipped, {OV_TEXT("совпадает с профилем"), {}}};
  if (dryRun) return {StepResult::kSkipped, {OV_TEXT("будет записано полей: %s"), {count}}};

  events_.StepStage(Step::kConfiguration, {OV_TEXT("запись"), {}});
  // The whole profile is passed on even if one field differs, so a repeat after a lost reply sends
  // the same values again.
  if (const int r = Repeatable([&] { return WriteConfiguration(Port(), wanted); }); r <= 0)
    return {StepResult::kFailed, ExchangeFailure(r)};
  events_.StepStage(Step::kConfiguration, {OV_TEXT("проверка"), {}});
  if (const int r = Repeatable([&] { return ReadConfiguration(Port(), &held, false); }); r <= 0)
    return {StepResult::kFailed, ExchangeFailure(r)};
  // Goes into a separate list so that `differences` and `count` keep the state before the write:
  // with three fields changed, the final phrase still says 3.
  const auto left = Compare(held, wanted);
  if (!left.empty()) return {StepResult::kFailed, {OV_TEXT("после записи отличаются поля: %s"), {FieldNames(left)}}};
  return {StepResult::kDone, {OV_TEXT("записано и проверено, отличалось полей: %s"), {count}}};
}

StepEnd ControllerSteps::SetId(int id) {
  const std::string before = std::to_string(ControllerId());
  if (ControllerId() == id) return {StepResult::kSkipped, {OV_TEXT("ID %s уже задан"), {before}}};
  // The cast keeps 16 bits, so the caller must pass an ID from 0 to 65535; 65537 would be sent as
  // 1.
  if (const int r = Repeatable([&] { return SetControllerId(Port(), uint16_t(id)); }); r <= 0)
    return {StepResult::kFailed, ExchangeFailure(r)};
  return {StepResult::kDone, {OV_TEXT("ID %s -> %s"), {before, std::to_string(id)}}};
}

StepEnd ControllerSteps::SetPassword(const std::string& port, const std::string& password) {
  // A lost acknowledgement leaves the old key in the program while the
  // controller has the new one: the proof below decides, not the reply.
  Repeatable([&] { return SetAccessPasswordIfAccepted(Port(), password); });
  // From here on the object holds the new session, even if the proof fails, and later steps would
  // use the new password.
  if (!Open(port, password)) return {StepResult::kFailed, {kTextPortBusy, {}}};
  if (const int r = ReadStatus(); r <= 0) {
    // Handled apart from ExchangeFailure so that the phrase says it was the new password that was
    // refused.
    if (r == kAuthFailed) return {StepResult::kFailed, {OV_TEXT("контроллер не принял новый пароль"), {}}};
    return {StepResult::kFailed, ExchangeFailure(r)};
  }
  return {StepResult::kDone, {OV_TEXT("задан и подтверждён новой авторизацией"), {}}};
}

}  // namespace orvanta::provisioning
