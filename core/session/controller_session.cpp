/*
 * Joins the link context, keys, engine, message relay and exchange log into one session. The
 * constructor makes the key and initialises the link context before it builds the engine on them,
 * then attaches the relay and the log. The retry loop relies on that relay to keep back what a
 * repeated attempt reports.
 */
#include "session/controller_session.h"

namespace orvanta {

ControllerSession::ControllerSession() : ControllerSession(Options{}) {}

ControllerSession::ControllerSession(Options options) : link_(std::make_unique<LinkContext>()) {
  MakeKey(options.password, keys_.passwordKey);
  InitLink(link_.get(), &keys_);
  link_->currentId = options.controllerId;
  std::unique_ptr<SerialDevice> device = options.device ? std::move(options.device) : MakeSerialDevice();
  engine_ = std::make_unique<LinkEngine>(link_.get(), keys_, nullptr, 0, std::move(device));
  engine_->SetObserver(&messages_);
  engine_->SetExchangeLog(&log_);
}

ControllerSession::~ControllerSession() {
  // Detached before Close, so that closing reports nothing more to the relay or the log.
  engine_->SetObserver(nullptr);
  engine_->SetExchangeLog(nullptr);
  engine_->Close();
}

bool ControllerSession::Open(const std::string& port) { return engine_->Open(port) == 1; }

void ControllerSession::Close() { engine_->Close(); }

FirmwareFileLoadResult ControllerSession::LoadFirmware(const std::filesystem::path& path) {
  FirmwareFileLoadResult result;
  ReplaceFirmware([&](FirmwareBuffer& buffer) { result = LoadFirmwareForUpdate(path, buffer); });
  return result;
}

void ControllerSession::ReplaceFirmware(const std::function<void(FirmwareBuffer&)>& fill) {
  auto hold = engine_->Lock();
  try {
    fill(firmware_);
  } catch (...) {
    // `fill` may have changed the buffer before it threw, so the engine still gets its current
    // address and loaded state.
    engine_->SetFirmware(firmware_.bytes.data(), firmware_.loaded);
    throw;
  }
  engine_->SetFirmware(firmware_.bytes.data(), firmware_.loaded);
}

int ControllerSession::Repeatable(const std::function<int()>& exchange) {
  auto hold = engine_->Lock();
  int result = kNoReply;
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    const LinkEngine::AttemptScope tries(*engine_, attempt);
    messages_.Hold();
    result = exchange();
    const bool final = result > 0 || result == kAuthFailed || attempt == kAttempts;
    // If all three attempts fail without an authorization failure, the messages of the first two
    // are dropped and those of the third are shown.
    messages_.Release(final && result <= 0);
    if (final) break;
  }
  return result;
}

}  // namespace orvanta
