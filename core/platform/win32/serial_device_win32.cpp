// The serial device through the Win32 communications API: the COM device
// opened exclusively (no sharing, see com_port_open.h) for overlapped I/O, 100 ms time-outs, the
// received-character event mask, the line settings from their text form, a
// purge on open and of the receive side before every write, the queued-byte
// count from the port's error state.
//
// Waiting for bytes is event-driven: an overlapped read of one byte with the
// read time-outs "return as soon as a byte is there, else after the wait's
// time" (interval and multiplier MAXDWORD, the wait as constant). The byte it
// takes is held and handed out first by the next read. WaitCommEvent would do
// the same, but fails on ports whose driver has no modem status (Wine's
// pseudo-terminal ports, some virtual ports); a read works on every port.
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <string_view>

#include "link/serial/serial_device.h"
#include "platform/win32/com_port_open.h"

namespace orvanta {

namespace {

// An overlapped-I/O record with its own manual-reset event.
struct Overlapped {
  OVERLAPPED io{};
  Overlapped() { io.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr); }
  ~Overlapped() {
    if (io.hEvent) CloseHandle(io.hEvent);
  }
  Overlapped(const Overlapped&) = delete;
  Overlapped& operator=(const Overlapped&) = delete;
  // File offsets are meaningless for a port but must start at 0.
  OVERLAPPED* Fresh() {
    io.Offset = 0;
    io.OffsetHigh = 0;
    io.Internal = 0;
    io.InternalHigh = 0;
    ResetEvent(io.hEvent);
    return &io;
  }
};

class Win32SerialDevice final : public SerialDevice {
 public:
  ~Win32SerialDevice() override { Close(); }

  bool Open(const std::string& path, const SerialLineSettings& s) override {
    Close();
    HANDLE h = orvanta::platform::OpenComPort(path, FILE_FLAG_OVERLAPPED, &openError_);
    if (h == INVALID_HANDLE_VALUE) return false;
    handle_ = h;
    Configure(s);  // a failure here keeps the port open, as the program always did
    Purge();
    return true;
  }

  PortOpenError LastOpenError() const override { return openError_; }

  void Close() override {
    if (handle_ == nullptr) return;
    CloseHandle(handle_);
    handle_ = nullptr;
    held_ = false;
    waitTimeoutMs_ = 0;
  }

  bool IsOpen() const override { return handle_ != nullptr; }

  void Purge() override {
    held_ = false;
    if (handle_) PurgeComm(handle_, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
  }

  void PurgeReceived() override {
    held_ = false;
    if (handle_) PurgeComm(handle_, PURGE_RXABORT | PURGE_RXCLEAR);
  }

  long QueuedBytes() override {
    DWORD errors = 0;
    COMSTAT stat{};
    if (!handle_ || !ClearCommError(handle_, &errors, &stat)) return -1;
    return long(stat.cbInQue) + (held_ ? 1 : 0);
  }

  long Read(uint8_t* buffer, size_t capacity) override {
    if (!handle_) return -1;
    if (capacity == 0) return 0;
    long done = 0;
    if (held_) {
      *buffer++ = heldByte_;
      held_ = false;
      --capacity;
      done = 1;
    }
    // Never more than the port holds, so the read completes at once.
    DWORD errors = 0;
    COMSTAT stat{};
    if (!ClearCommError(handle_, &errors, &stat)) return done ? done : -1;
    const DWORD want = DWORD(size_t(stat.cbInQue) < capacity ? size_t(stat.cbInQue) : capacity);
    if (want == 0) return done;
    DWORD n = 0;
    if (!Complete(ReadFile(handle_, buffer, want, &n, read_.Fresh()), read_, &n)) return done ? done : -1;
    return done + long(n);
  }

  bool Write(const uint8_t* data, size_t length) override {
    if (!handle_) return false;
    DWORD n = 0;
    // The write time-outs (100 ms + 100 ms per byte) bound the wait.
    return Complete(WriteFile(handle_, data, DWORD(length), &n, write_.Fresh()), write_, &n) && n == length;
  }

  int WaitReadable(int timeoutMs) override {
    if (!handle_) return -1;
    const long queued = QueuedBytes();
    if (queued < 0) return -1;
    if (queued > 0) return 1;
    if (timeoutMs <= 0) return 0;
    if (waitTimeoutMs_ != DWORD(timeoutMs)) {
      COMMTIMEOUTS t{MAXDWORD, MAXDWORD, DWORD(timeoutMs), 100, 100};
      if (!SetCommTimeouts(handle_, &t)) return -1;
      waitTimeoutMs_ = DWORD(timeoutMs);
    }
    DWORD n = 0;
    OVERLAPPED* io = wait_.Fresh();
    if (!ReadFile(handle_, &heldByte_, 1, &n, io)) {
      if (GetLastError() != ERROR_IO_PENDING) return -1;
      // The port's time-out ends the read; the margin only guards a driver
      // that ignores it.
      if (WaitForSingleObject(io->hEvent, DWORD(timeoutMs) + 1000) != WAIT_OBJECT_0) {
        CancelIo(handle_);
        GetOverlappedResult(handle_, io, &n, TRUE);
        held_ = n == 1;
        return held_ ? 1 : 0;
      }
      if (!GetOverlappedResult(handle_, io, &n, FALSE)) return -1;
    }
    held_ = n == 1;
    return held_ ? 1 : 0;
  }

 private:
  // Finishes an overlapped read or write that did not complete at once.
  bool Complete(BOOL started, Overlapped& record, DWORD* n) {
    if (started) return true;
    return GetLastError() == ERROR_IO_PENDING && GetOverlappedResult(handle_, &record.io, n, TRUE);
  }

  // Time-outs, event mask and line settings; the first failure ends the
  // configuration without failing the open.
  void Configure(const SerialLineSettings& s) {
    COMMTIMEOUTS t{100, 100, 100, 100, 100};
    if (!SetCommTimeouts(handle_, &t) || !SetCommMask(handle_, EV_RXCHAR)) return;
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(handle_, &dcb)) return;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fTXContinueOnXoff = FALSE;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    wchar_t text[64];
    std::swprintf(text, 64, L"baud=%d parity=%c data=%d stop=%d", s.baud, wchar_t(s.parity), s.dataBits, s.stopBits);
    if (BuildCommDCBW(text, &dcb)) SetCommState(handle_, &dcb);
  }

  HANDLE handle_ = nullptr;
  Overlapped read_, write_, wait_;
  uint8_t heldByte_ = 0;  // taken by the wait, not read yet
  bool held_ = false;
  DWORD waitTimeoutMs_ = 0;  // the read time-out the port has now; 0: the 100 ms of the open
  PortOpenError openError_;
};

}  // namespace

std::unique_ptr<SerialDevice> MakeSerialDevice() { return std::make_unique<Win32SerialDevice>(); }

std::string SerialDevicePath(const std::string& portName) {
  const int n = ComPortNumber(portName);
  if (n >= 10) return "\\\\.\\COM" + std::to_string(n);
  if (n > 0) return "COM" + std::to_string(n);
  return portName;
}

namespace {

constexpr std::string_view kDeviceNamespace = "\\\\.\\";

// The device's name without the namespace prefix, in upper case: the names
// of Windows devices do not tell case apart.
std::string DeviceKey(const std::string& portName) {
  std::string path = SerialDevicePath(portName);
  if (path.rfind(kDeviceNamespace, 0) == 0) path.erase(0, kDeviceNamespace.size());
  if (const int n = ComPortNumber(path); n > 0) return "COM" + std::to_string(n);
  for (char& c : path) c = char(std::toupper(static_cast<unsigned char>(c)));
  return path;
}

}  // namespace

std::string SerialDevicePathOfName(std::string_view name) {
  if (name.find_first_of("\\/:") != std::string_view::npos) return std::string(name);
  return std::string(kDeviceNamespace) + std::string(name);
}

bool SameSerialDevice(const std::string& a, const std::string& b) { return DeviceKey(a) == DeviceKey(b); }

}  // namespace orvanta
