#pragma once
// One command's connection to the controller: the link context, the keys,
// the serial channel with the terminal as its front end, and the mapping of
// the engine's results onto exit statuses.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/link.h"
#include "link/serial/serial_port.h"
#include "terminal.h"

namespace orvanta::cli {

struct LinkOptions {
  std::string port;
  std::optional<std::string> password;  // --password, UTF-8 as given
  std::string passwordFile;             // --password-file
};

class Session {
 public:
  // Attempts of an exchange that is safe to repeat, as the report download
  // makes for each of its blocks.
  static constexpr int kAttempts = 3;

  // Opens the port; throws CommandFailure when it cannot.
  explicit Session(const LinkOptions& options);
  ~Session();

  CSerialPort& Port() { return *port_; }
  // Throws the failure that an engine result other than success stands for.
  void Check(int result);
  // Runs an exchange whose request may safely reach the controller twice,
  // up to kAttempts times while the controller does not answer (never again
  // after an authorization failure). The engine's messages of an attempt
  // that is repeated are not shown. Returns the last result.
  int Repeatable(const std::function<int()>& exchange);
  // Holds the engine's messages back during a procedure that repeats failed
  // steps itself; shows them when it fails in the end.
  void HoldMessages() { observer_.HoldMessages(); }
  void ReleaseMessages(bool show) { observer_.ReleaseMessages(show); }
  // The firmware image buffer the link sends blocks from.
  std::vector<uint8_t>& FirmwareBuffer() { return firmware_; }

 private:
  Session(const LinkOptions& options, const std::optional<std::string>& password);

  std::unique_ptr<OVDRV_Link_t> link_;
  OVDRV_KeyTable_t keys_{};
  TerminalObserver observer_;
  std::vector<uint8_t> firmware_;
  std::unique_ptr<CSerialPort> port_;
};

// Windows-1251 form of a password given on the command line (at most 16
// characters); throws a usage error otherwise.
std::string PasswordBytes(const std::string& utf8);

}  // namespace orvanta::cli
