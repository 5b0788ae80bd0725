#include "session.h"

#include "command_error.h"
#include "command_failure.h"
#include "controller/operations.h"
#include "text/cp1251.h"

namespace orvanta::cli {

std::string PasswordBytes(const std::string& utf8) {
  const auto bytes = Utf8ToCp1251(utf8);
  if (!bytes) throw CommandError("the password holds characters a controller password cannot have");
  if (bytes->size() > OVDRV_KEY_SIZE) throw CommandError("a password has at most 16 characters");
  return *bytes;
}

Session::Session(const LinkOptions& options)
    : link_(std::make_unique<OVDRV_Link_t>()), observer_(!options.passwordGiven) {
  if (options.port.empty()) throw CommandError("--port is required for this command");
  OVDRV_MakeKey(options.passwordGiven ? PasswordBytes(options.password) : std::string(), keys_.passwordKey);
  OVDRV_Init(link_.get(), &keys_);
  link_->currentId = 4;
  port_ = std::make_unique<CSerialPort>(link_.get(), keys_);
  port_->SetObserver(&observer_);
  if (port_->Open(options.port) != 1) throw CommandFailure(kExitFailed, OVDRV_TEXT_PORT_BUSY);
}

Session::~Session() {
  port_->SetObserver(nullptr);
  port_->Close();
}

void Session::Check(int result) {
  if (result > 0) return;
  // The engine may have told the user already; say it once.
  const bool told = observer_.TakeShown();
  if (result == OVDRV_AUTH_FAILED) throw CommandFailure(kExitAuthorization, told ? "" : OVDRV_TEXT_AUTH_ERROR);
  if (result == OVDRV_WRITE_FAILED) throw CommandFailure(kExitFailed, told ? "" : OVDRV_TEXT_PORT_BUSY);
  throw CommandFailure(kExitFailed, told ? "" : OVDRV_TEXT_NO_ANSWER);
}

}  // namespace orvanta::cli
