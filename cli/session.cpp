#include "session.h"

#include "command_error.h"
#include "command_failure.h"
#include "controller/operations.h"
#include "link/serial/port_access.h"
#include "password_source.h"
#include "text/cp1251.h"
#include "text/user_language.h"

namespace orvanta::cli {

using orvanta::text::UserText;

std::string PasswordBytes(const std::string& utf8) {
  const auto bytes = Utf8ToCp1251(utf8);
  if (!bytes) throw CommandError("the password holds characters a controller password cannot have");
  if (bytes->size() > OVDRV_KEY_SIZE) throw CommandError("a password has at most 16 characters");
  return *bytes;
}

namespace {
// The password, resolved before anything else so that a bad password file is
// a usage error even when the port is missing.
std::optional<std::string> SessionPassword(const LinkOptions& options) {
  if (options.port.empty()) throw CommandError("--port is required for this command");
  return ResolvePassword(options.password, options.passwordFile);
}
}  // namespace

Session::Session(const LinkOptions& options) : Session(options, SessionPassword(options)) {}

Session::Session(const LinkOptions& options, const std::optional<std::string>& password)
    : link_(std::make_unique<OVDRV_Link_t>()), observer_(!password.has_value()) {
  OVDRV_MakeKey(password ? PasswordBytes(*password) : std::string(), keys_.passwordKey);
  OVDRV_Init(link_.get(), &keys_);
  link_->currentId = 4;
  port_ = std::make_unique<CSerialPort>(link_.get(), keys_);
  port_->SetObserver(&observer_);
  if (port_->Open(options.port) != 1) {
    const std::string reason = PortOpenFailureReason(options.port);
    throw CommandFailure(kExitFailed, std::string(UserText(OVDRV_TEXT_PORT_BUSY)) + (reason.empty() ? "" : "\n" + reason));
  }
}

Session::~Session() {
  port_->SetObserver(nullptr);
  port_->Close();
}

int Session::Repeatable(const std::function<int()>& exchange) {
  int result = OVDRV_NO_REPLY;
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    observer_.HoldMessages();
    result = exchange();
    const bool final = result > 0 || result == OVDRV_AUTH_FAILED || attempt == kAttempts;
    observer_.ReleaseMessages(final && result <= 0);
    if (final) break;
  }
  return result;
}

void Session::Check(int result) {
  if (result > 0) return;
  // The engine may have told the user already; say it once.
  const bool told = observer_.TakeShown();
  if (result == OVDRV_AUTH_FAILED) throw CommandFailure(kExitAuthorization, told ? "" : UserText(OVDRV_TEXT_AUTH_ERROR));
  if (result == OVDRV_WRITE_FAILED) throw CommandFailure(kExitFailed, told ? "" : UserText(OVDRV_TEXT_PORT_BUSY));
  throw CommandFailure(kExitFailed, told ? "" : UserText(OVDRV_TEXT_NO_ANSWER));
}

}  // namespace orvanta::cli
