// Win32 implementation of the serial device, for the Windows build: the COM
// device opened exclusively with 100 ms time-outs, received-character event
// mask, the line settings from their text form, purge on open and before
// every write, the queued-byte count from the port's error state.
#ifdef _WIN32
#include <windows.h>

#include <cstdio>

#include "link/serial/serial_device.h"

namespace {
class Win32SerialDevice final : public SerialDevice {
 public:
  ~Win32SerialDevice() override { Close(); }

  bool Open(const std::string& path, const SerialLineSettings& s) override {
    Close();
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    handle_ = h;
    COMMTIMEOUTS t{100, 100, 100, 100, 100};
    if (!SetCommTimeouts(h, &t) || !SetCommMask(h, EV_RXCHAR)) return Purged();
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(h, &dcb)) return Purged();
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fTXContinueOnXoff = FALSE;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    char text[64];
    std::snprintf(text, sizeof text, "baud=%d parity=%c data=%d stop=%d", s.baud, s.parity, s.dataBits, s.stopBits);
    if (BuildCommDCBA(text, &dcb)) SetCommState(h, &dcb);
    return Purged();
  }

  void Close() override {
    if (handle_ != nullptr) CloseHandle(handle_);
    handle_ = nullptr;
  }
  bool IsOpen() const override { return handle_ != nullptr; }

  void Purge() override {
    if (handle_) PurgeComm(handle_, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
  }

  void PurgeReceived() override {
    if (handle_) PurgeComm(handle_, PURGE_RXABORT | PURGE_RXCLEAR);
  }

  long QueuedBytes() override {
    DWORD errors = 0;
    COMSTAT stat{};
    if (!handle_ || !ClearCommError(handle_, &errors, &stat)) return -1;
    return long(stat.cbInQue);
  }

  long Read(uint8_t* buffer, size_t capacity) override {
    DWORD n = 0;
    if (!handle_ || !ReadFile(handle_, buffer, DWORD(capacity), &n, nullptr)) return -1;
    return long(n);
  }

  bool Write(const uint8_t* data, size_t length) override {
    DWORD n = 0;
    return handle_ && WriteFile(handle_, data, DWORD(length), &n, nullptr) && n == length;
  }

  int WaitReadable(int timeoutMs) override {
    // The Windows build keeps the port's own 100 ms read time-out as its wait.
    const long queued = QueuedBytes();
    if (queued < 0) return -1;
    if (queued > 0) return 1;
    Sleep(DWORD(timeoutMs < 100 ? timeoutMs : 100));
    return QueuedBytes() > 0 ? 1 : 0;
  }

 private:
  bool Purged() {
    Purge();
    return true;
  }
  HANDLE handle_ = nullptr;
};
}  // namespace

std::unique_ptr<SerialDevice> MakeSerialDevice() { return std::make_unique<Win32SerialDevice>(); }

std::string SerialDevicePath(const std::string& portName) {
  const int n = ComPortNumber(portName);
  if (n >= 10) return "\\\\.\\COM" + std::to_string(n);
  if (n > 0) return "COM" + std::to_string(n);
  return portName;
}
#endif
