#pragma once
// Another program on a serial port, as a terminal program takes one: the
// device open, marked exclusive (TIOCEXCL) or not. The kernel lets root
// through the mark; the serial device sees it anyway and says the port is
// busy.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace testutil {

class TerminalProgram {
 public:
  explicit TerminalProgram(const std::string& port, bool exclusive = true)
      : fd_(::open(port.c_str(), O_RDWR | O_NOCTTY)) {
    if (exclusive && fd_ >= 0) ::ioctl(fd_, TIOCEXCL);
  }
  ~TerminalProgram() {
    if (fd_ < 0) return;
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
  }
  TerminalProgram(const TerminalProgram&) = delete;
  TerminalProgram& operator=(const TerminalProgram&) = delete;

  bool Holds() const { return fd_ >= 0; }

 private:
  int fd_;
};

}  // namespace testutil
