#pragma once
// The operating system's serial port, reduced to what the link needs: open
// with fixed line settings, purge, queued-byte count, read, write, and a wait
// for received bytes. One implementation per platform.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "link/serial/port_problem.h"

namespace orvanta {

struct SerialLineSettings {
  int baud = 57600;
  char parity = 'N';  // N, E, O
  int dataBits = 8;
  int stopBits = 1;
};

class SerialDevice {
 public:
  virtual ~SerialDevice() = default;

  // Opens the device exclusively. Configuration failures after a successful
  // open are not errors: the port stays open (what the program always did).
  virtual bool Open(const std::string& path, const SerialLineSettings& settings) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Why the last Open failed: no such port, busy, no permission, no serial
  // port, or another error; kNone after one that succeeded.
  virtual PortOpenError LastOpenError() const = 0;

  // Drops everything queued in both directions.
  virtual void Purge() = 0;
  // Drops what was received and not read yet. Bytes written and still on
  // their way out stay: they may be the answer to a challenge.
  virtual void PurgeReceived() = 0;
  // Bytes waiting to be read, or -1 when the port failed (device gone).
  virtual long QueuedBytes() = 0;
  // Reads at most `capacity` bytes without blocking; -1 on failure.
  virtual long Read(uint8_t* buffer, size_t capacity) = 0;
  // Writes all bytes; false when the write fails or stays short.
  virtual bool Write(const uint8_t* data, size_t length) = 0;
  // Blocks until bytes can be read, the port fails, or `timeoutMs` passes.
  // Returns 1 readable, 0 timed out, -1 failure.
  virtual int WaitReadable(int timeoutMs) = 0;
};

// The device of this platform.
std::unique_ptr<SerialDevice> MakeSerialDevice();

// Device path of a port name: "COMn" is the n-th serial port of the
// platform (on Linux /dev/ttyS(n-1)); anything else is a path as given.
std::string SerialDevicePath(const std::string& portName);

// The number n of a "COMn" name (case-insensitive), or 0 for a device path.
int ComPortNumber(const std::string& portName);

// The device a bare device name means, as a user types it: on Linux
// "ttyUSB0" -> "/dev/ttyUSB0", on Windows "CNCA0" -> "\\.\CNCA0" (the
// device namespace; a bare name would be a file in the current folder). A
// name that is a path already stays as given.
std::string SerialDevicePathOfName(std::string_view name);

// Whether two port names lead to the same device: on Linux through links
// ("/dev/ttyUSB0" and its /dev/serial/by-id link; "COM1" and "/dev/ttyS0"),
// on Windows "COM3", "com3" and "\\.\COM3".
bool SameSerialDevice(const std::string& a, const std::string& b);

}  // namespace orvanta
