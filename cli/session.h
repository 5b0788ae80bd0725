#pragma once
// One command's connection to the controller: the core's session with the
// terminal as its front end, and the mapping of the engine's results onto
// exit statuses.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/serial/link_engine.h"
#include "session/controller_session.h"
#include "terminal.h"

namespace orvanta::cli {

struct LinkOptions {
  std::string port;
  std::optional<std::string> password;  // --password, UTF-8 as given
  std::string passwordFile;             // --password-file
};

class Session {
 public:
  static constexpr int kAttempts = ControllerSession::kAttempts;

  // Opens the port; throws CommandFailure when it cannot.
  explicit Session(const LinkOptions& options);
  ~Session();

  ControllerSession& Controller() { return *session_; }
  LinkEngine& Port() { return session_->Engine(); }
  // Throws the failure that an engine result other than success stands for.
  void Check(int result);
  // An exchange whose request may safely reach the controller twice (see
  // ControllerSession::Repeatable).
  int Repeatable(const std::function<int()>& exchange) { return session_->Repeatable(exchange); }
  // Holds the engine's messages back during a procedure that repeats failed
  // steps itself; shows them when it fails in the end.
  void HoldMessages() { session_->Messages().Hold(); }
  void ReleaseMessages(bool show) { session_->Messages().Release(show); }

 private:
  Session(const LinkOptions& options, const std::optional<std::string>& password);

  TerminalObserver observer_;
  std::unique_ptr<ControllerSession> session_;
};

// Windows-1251 form of a password given on the command line (at most 16
// characters); throws a usage error otherwise.
std::string PasswordBytes(const std::string& utf8);

}  // namespace orvanta::cli
