#pragma once
// One connection to a controller: the serial channel with its transaction
// engine, the link context and the keys it opens challenges with, the
// firmware image buffer the engine sends blocks from, and the rule for which
// exchanges may be tried again. Every front end (the command line, the
// desktop program, the tests and the benchmarks) talks to a controller
// through one of these; nobody assembles the link by hand.
//
// The exchanges themselves are the operations of controller/operations.h on
// Engine(); the session adds the retry rule: an exchange whose request may
// safely reach the controller twice is tried up to kAttempts times, one with
// a physical effect is sent once.
//
// Every exchange of the session is kept in its exchange log (Log()), with
// the attempt the retry rule was at.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "exchange_log/exchange_log.h"
#include "firmware/firmware_buffer.h"
#include "firmware/firmware_load.h"
#include "link/link.h"
#include "link/serial/serial_device.h"
#include "link/serial/link_engine.h"
#include "session/held_messages.h"

namespace orvanta {

class ControllerSession {
 public:
  // Attempts of an exchange that is safe to repeat.
  static constexpr int kAttempts = 3;
  // The ID requests carry until a controller names its own.
  static constexpr uint16_t kDefaultControllerId = 4;

  struct Options {
    std::string password;  // Windows-1251 bytes; empty: the controller has none
    uint16_t controllerId = kDefaultControllerId;
    // The line; null takes the system's serial device. Tests and benchmarks
    // give a paced or faulty one.
    std::unique_ptr<SerialDevice> device;
  };

  ControllerSession();
  explicit ControllerSession(Options options);
  ~ControllerSession();
  ControllerSession(const ControllerSession&) = delete;
  ControllerSession& operator=(const ControllerSession&) = delete;

  // --- The channel ---
  // Opens `port` ("COMn" or a device path; empty reopens the current one).
  bool Open(const std::string& port);
  void Close();
  bool IsOpen() const { return engine_->IsOpen(); }
  // Why the last open failed (kNone after one that succeeded); any thread.
  PortOpenError LastOpenError() const { return engine_->LastOpenError(); }
  const std::string& PortName() const { return engine_->PortName(); }

  // The channel and its transaction engine, for the operations.
  LinkEngine& Engine() { return *engine_; }
  // Holds the engine for a sequence of exchanges that must not be split.
  std::unique_lock<std::recursive_mutex> Lock() { return engine_->Lock(); }

  // The front end that hears the engine's notices, messages and password
  // prompts (null: nobody). Messages pass through the session, which holds
  // them back while an exchange may still be repeated.
  void SetObserver(LinkObserver* observer) { messages_.SetTarget(observer); }
  // The message-holding relay between the engine and the front end.
  HeldMessages& Messages() { return messages_; }

  // --- Access ---
  // Replaces the password key (Windows-1251; empty: no password).
  void SetPassword(const std::string& password) { engine_->SetPassword(password); }
  int ControllerId() const { return engine_->DeviceId(); }
  void SetControllerId(int id) { engine_->SetDeviceId(id); }

  // --- The firmware image ---
  const FirmwareBuffer& Firmware() const { return firmware_; }
  // Loads `path` into the buffer (cleared first, whatever the outcome) and
  // lets the engine send from it.
  FirmwareFileLoadResult LoadFirmware(const std::filesystem::path& path);
  // Fills the buffer through `fill` under the engine's lock, then lets the
  // engine send from it (a file loaded elsewhere, an image a test made).
  void ReplaceFirmware(const std::function<void(FirmwareBuffer&)>& fill);

  // --- The retry rule ---
  // Runs an exchange whose request may safely reach the controller twice, up
  // to kAttempts times while the controller does not answer (never again
  // after an authorization failure). The engine's messages of an attempt
  // that is repeated are not shown. The engine is held over all attempts.
  // Returns the last result.
  int Repeatable(const std::function<int()>& exchange);
  // Runs an exchange with a physical effect: sent once.
  int Once(const std::function<int()>& exchange) { return exchange(); }

  // --- The exchange log ---
  // The session's last exchanges; safe to read from any thread.
  ExchangeLog& Log() { return log_; }
  const ExchangeLog& Log() const { return log_; }

  // Characters written to and read from the line since the session began.
  uint64_t BytesSent() const { return engine_->BytesSent(); }
  uint64_t BytesReceived() const { return engine_->BytesReceived(); }

 private:
  std::unique_ptr<LinkContext> link_;
  KeyTable keys_{};
  FirmwareBuffer firmware_;
  HeldMessages messages_;
  ExchangeLog log_;  // outlives the engine, which records into it
  std::unique_ptr<LinkEngine> engine_;
};

}  // namespace orvanta
