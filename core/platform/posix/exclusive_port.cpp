#include "platform/posix/exclusive_port.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

namespace orvanta::platform {
namespace {

// The terminals that are no serial line: the virtual consoles (major 4,
// minors below 64: tty0-tty63), the controlling terminal, the system
// console and the pseudo-terminal multiplexer (major 5, minors 0-2).
// Configuring one of them as a line would take over a user's terminal.
bool IsConsole(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) return false;
  const unsigned kind = ::major(info.st_rdev), unit = ::minor(info.st_rdev);
  return (kind == 4 && unit < 64) || (kind == 5 && unit <= 2);
}

}  // namespace

int OpenPortExclusively(const std::string& path, PortOpenError* error) {
  *error = {};
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int code = errno;
    *error = {PortProblemOfErrno(code), code};
    return -1;
  }
  const auto refuse = [&](PortProblem problem, int code) {
    ::close(fd);
    *error = {problem, code};
    return -1;
  };
  if (!::isatty(fd) || IsConsole(fd)) return refuse(PortProblem::kNotSerial, ENOTTY);
  // Another program's exclusive mark: the kernel keeps everybody but root
  // out, and root is told here.
  int exclusive = 0;
  if (::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive) return refuse(PortProblem::kBusy, EBUSY);
  // The lock keeps out cooperating programs that do not mark the port (or
  // run as root).
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return refuse(PortProblem::kBusy, EBUSY);
  ::ioctl(fd, TIOCEXCL);
  return fd;
}

void ClosePort(int fd) {
  if (fd < 0) return;
  ::ioctl(fd, TIOCNXCL);
  ::close(fd);
}

}  // namespace orvanta::platform
