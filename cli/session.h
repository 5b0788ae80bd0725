#pragma once
// One command's connection to the controller: the link context, the keys,
// the serial channel with the terminal as its front end, and the mapping of
// the engine's results onto exit statuses.
#include <memory>
#include <string>
#include <vector>

#include "link/link.h"
#include "link/serial/serial_port.h"
#include "terminal.h"

namespace orvanta::cli {

struct LinkOptions {
  std::string port;
  std::string password;  // UTF-8 as given
  bool passwordGiven = false;
};

class Session {
 public:
  // Opens the port; throws CommandFailure when it cannot.
  explicit Session(const LinkOptions& options);
  ~Session();

  CSerialPort& Port() { return *port_; }
  // Throws the failure that an engine result other than success stands for.
  void Check(int result);
  // The firmware image buffer the link sends blocks from.
  std::vector<uint8_t>& FirmwareBuffer() { return firmware_; }

 private:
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
