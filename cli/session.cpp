/*
 * Opens a controller session for a command and turns its result codes into exceptions that carry
 * an exit status. The public constructor settles the port and password, then delegates to the one
 * that configures the session, attaches the observer and opens the port. Commands pass later
 * results to Check.
 */
#include "session.h"

#include "command_error.h"
#include "command_failure.h"
#include "controller/operations.h"
#include "link/serial/port_access.h"
#include "password_source.h"
#include "text/cp1251.h"
#include "text/user_language.h"
#include "trace_option.h"

namespace orvanta::cli {

using orvanta::text::UserText;

// The length is checked after conversion because the limit counts controller bytes: 16 Cyrillic
// letters take 32 bytes in UTF-8 but 16 in CP1251, so they fit.
std::string PasswordBytes(const std::string& utf8) {
  const auto bytes = Utf8ToCp1251(utf8);
  if (!bytes) throw CommandError("the password holds characters a controller password cannot have");
  if (bytes->size() > kKeySize) throw CommandError("a password has at most 16 characters");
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
    : observer_(!password.has_value()) {
  ControllerSession::Options sessionOptions;
  sessionOptions.password = password ? PasswordBytes(*password) : std::string();
  session_ = std::make_unique<ControllerSession>(std::move(sessionOptions));
  session_->SetObserver(&observer_);
  TraceExchanges(*session_);
  if (!session_->Open(options.port)) {
    const std::string reason = PortOpenFailureReason(options.port, session_->LastOpenError());
    throw CommandFailure(kExitFailed, std::string(UserText(kTextPortBusy)) + (reason.empty() ? "" : "\n" + reason));
  }
}

// Members are destroyed after this body, so the session is detached first and cannot call an
// observer that is already gone.
Session::~Session() { session_->SetObserver(nullptr); }

// Positive results pass; zero and negative ones throw. A refused password gets its own exit
// status, and a code not named here is reported as no answer.
void Session::Check(int result) {
  if (result > 0) return;
  // The engine may have told the user already; say it once.
  const bool told = session_->Messages().TakeShown();
  if (result == kAuthFailed) throw CommandFailure(kExitAuthorization, told ? "" : UserText(kTextAuthError));
  if (result == kWriteFailed) throw CommandFailure(kExitFailed, told ? "" : UserText(kTextPortBusy));
  throw CommandFailure(kExitFailed, told ? "" : UserText(kTextNoAnswer));
}

}  // namespace orvanta::cli
