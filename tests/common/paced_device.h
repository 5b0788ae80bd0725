#pragma once
// The program's side of a paced serial line: a frame reaches the simulated
// controller when the line would have carried its last character at `baud`
// (10 bits a character). The benchmarks measure against it and the
// screenshots show the rates a technician will see.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "link/serial/serial_device.h"

namespace testutil {

class PacedDevice final : public orvanta::SerialDevice {
 public:
  PacedDevice(std::unique_ptr<orvanta::SerialDevice> inner, uint32_t baud) : inner_(std::move(inner)), baud_(baud) {}
  bool Open(const std::string& p, const orvanta::SerialLineSettings& s) override { return inner_->Open(p, s); }
  void Close() override { inner_->Close(); }
  bool IsOpen() const override { return inner_->IsOpen(); }
  orvanta::PortOpenError LastOpenError() const override { return inner_->LastOpenError(); }
  void Purge() override { inner_->Purge(); }
  void PurgeReceived() override { inner_->PurgeReceived(); }
  long QueuedBytes() override { return inner_->QueuedBytes(); }
  long Read(uint8_t* b, size_t n) override { return inner_->Read(b, n); }
  int WaitReadable(int ms) override { return inner_->WaitReadable(ms); }
  bool Write(const uint8_t* data, size_t length) override {
    std::this_thread::sleep_for(std::chrono::microseconds(int64_t(length) * 10'000'000 / baud_));
    return inner_->Write(data, length);
  }

 private:
  std::unique_ptr<orvanta::SerialDevice> inner_;
  uint32_t baud_;
};

}  // namespace testutil
