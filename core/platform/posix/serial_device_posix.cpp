// POSIX termios implementation of the serial device: real USB serial devices
// (/dev/ttyUSB*, /dev/ttyACM*) and pseudo-terminals alike.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "link/serial/serial_device.h"
#include "platform/posix/exclusive_port.h"

namespace orvanta {

namespace {
speed_t BaudConstant(int baud) {
  switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    // A rate outside the list, such as 14400, is set to 57600.
    default: return B57600;
  }
}

// Owns one descriptor, with -1 meaning closed. The descriptor is non-blocking, so waiting happens
// in poll, and the calls report a closed or lost device as -1 or false.
class PosixSerialDevice final : public SerialDevice {
 public:
  ~PosixSerialDevice() override { Close(); }

  bool Open(const std::string& path, const SerialLineSettings& settings) override {
    // An own earlier open must go first, or its exclusive mark and lock would stand in the way of
    // reopening the same port.
    Close();
    // Exclusive access: no second program on the same port.
    const int fd = platform::OpenPortExclusively(path, &openError_);
    if (fd < 0) return false;
    // Set before the next two calls, which both work on fd_. The purge follows the configuration
    // so that bytes received under the old line settings are discarded.
    fd_ = fd;
    Configure(settings);
    Purge();
    return true;
  }

  void Close() override {
    if (fd_ < 0) return;
    platform::ClosePort(fd_);
    fd_ = -1;
  }

  PortOpenError LastOpenError() const override { return openError_; }

  bool IsOpen() const override { return fd_ >= 0; }

  void Purge() override {
    if (fd_ >= 0) ::tcflush(fd_, TCIOFLUSH);
  }

  void PurgeReceived() override {
    if (fd_ >= 0) ::tcflush(fd_, TCIFLUSH);
  }

  long QueuedBytes() override {
    if (fd_ < 0) return -1;
    int queued = 0;
    if (::ioctl(fd_, FIONREAD, &queued) != 0) return -1;
    // Bytes still queued after a hang-up are reported first; the loss shows only once the queue is
    // empty.
    if (queued == 0 && Hungup()) return -1;
    return queued;
  }

  long Read(uint8_t* buffer, size_t capacity) override {
    if (fd_ < 0) return -1;
    const ssize_t n = ::read(fd_, buffer, capacity);
    if (n >= 0) return long(n);
    // Nothing to read yet and an interrupting signal both count as zero bytes, not as a failure.
    return errno == EAGAIN || errno == EINTR ? 0 : -1;
  }

  bool Write(const uint8_t* data, size_t length) override {
    if (fd_ < 0) return false;
    // As the port's write time-outs: 100 ms plus 100 ms per byte at most.
    using Clock = std::chrono::steady_clock;
    // The limit covers the whole call, not each piece: 10 bytes get 100 + 1000 = 1100 ms.
    const auto deadline = Clock::now() + std::chrono::milliseconds(100 + 100 * long(length));
    size_t done = 0;
    while (done < length) {
      // The driver may take only part of the data, so the rest is offered again from `done`. On
      // false, some bytes may already have gone out.
      const ssize_t n = ::write(fd_, data + done, length - done);
      if (n > 0) {
        done += size_t(n);
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{fd_, POLLOUT, 0};
      // Waits for room at most until the deadline. A time-out or a signal leads back to another
      // write, and the time left is checked after that.
      if (::poll(&p, 1, int(left)) < 0 && errno != EINTR) return false;
      if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
    }
    return true;
  }

  int WaitReadable(int timeoutMs) override {
    if (fd_ < 0) return -1;
    pollfd p{fd_, POLLIN, 0};
    // A negative time-out would make poll wait forever; here it means no waiting.
    const int r = ::poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
    if (r < 0) return errno == EINTR ? 0 : -1;
    if (r == 0) return 0;
    // Data wins over a hang-up reported with it, so the last bytes can still be read.
    if (p.revents & POLLIN) return 1;
    return -1;  // hang-up or error without data: the device is gone
  }

 private:
  bool Hungup() {
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(p.revents & POLLIN);
  }

  void Configure(const SerialLineSettings& s) {
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0) return;
    ::cfmakeraw(&tio);
    // CLOCAL ignores the carrier line, which a simple cable may not drive, and CREAD enables the
    // receiver.
    tio.c_cflag |= CLOCAL | CREAD;
    // The size bits are a field and must be cleared before one value is set. Without HUPCL,
    // closing does not drop the modem lines.
    tio.c_cflag &= ~(CRTSCTS | CSIZE | CSTOPB | PARENB | PARODD | HUPCL);
    tio.c_cflag |= s.dataBits == 7 ? CS7 : s.dataBits == 6 ? CS6 : s.dataBits == 5 ? CS5 : CS8;
    if (s.stopBits == 2) tio.c_cflag |= CSTOPB;
    if (s.parity == 'E' || s.parity == 'O') tio.c_cflag |= PARENB;
    if (s.parity == 'O') tio.c_cflag |= PARODD;
    // With software flow control on, the data bytes 0x11 and 0x13 would be taken as start and stop
    // signals.
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // Both zero make a read return at once with what is there, possibly nothing.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, BaudConstant(s.baud));
    ::cfsetospeed(&tio, BaudConstant(s.baud));
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0) return;
    // DTR and RTS off; a pseudo-terminal has no modem lines and refuses this.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd_, TIOCMBIC, &lines);
  }

  int fd_ = -1;
  PortOpenError openError_;
};
}  // namespace

std::unique_ptr<SerialDevice> MakeSerialDevice() { return std::make_unique<PosixSerialDevice>(); }

std::string SerialDevicePath(const std::string& portName) {
  const int n = ComPortNumber(portName);
  // Windows counts from 1 and Linux from 0: COM3 is /dev/ttyS2.
  if (n > 0) return "/dev/ttyS" + std::to_string(n - 1);
  return portName;
}

std::string SerialDevicePathOfName(std::string_view name) {
  if (name.find('/') != std::string_view::npos) return std::string(name);
  return "/dev/" + std::string(name);
}

bool SameSerialDevice(const std::string& a, const std::string& b) {
  std::error_code ec;
  // Links are resolved, so a /dev/serial/by-id link equals its ttyUSB node. The weak form also
  // accepts paths that do not exist.
  const std::filesystem::path deviceA = std::filesystem::weakly_canonical(SerialDevicePath(a), ec);
  // Checked before the second call, which resets the error code.
  if (ec) return false;
  const std::filesystem::path deviceB = std::filesystem::weakly_canonical(SerialDevicePath(b), ec);
  return !ec && deviceA == deviceB;
}

}  // namespace orvanta
