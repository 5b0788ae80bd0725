#pragma once
// The program's side of a paced serial line for the benchmarks: a frame
// reaches the simulated controller when the line would have carried its last
// character at `baud` (10 bits a character). And how a run over such a line
// is reported against the line's own limit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "link/serial/serial_device.h"

namespace orvanta::bench {

class PacedDevice final : public SerialDevice {
 public:
  PacedDevice(std::unique_ptr<SerialDevice> inner, uint32_t baud) : inner_(std::move(inner)), baud_(baud) {}
  bool Open(const std::string& p, const SerialLineSettings& s) override { return inner_->Open(p, s); }
  void Close() override { inner_->Close(); }
  bool IsOpen() const override { return inner_->IsOpen(); }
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
  std::unique_ptr<SerialDevice> inner_;
  uint32_t baud_;
};

// A run's time and characters exchanged, against the time the line itself
// needs for them at `baud`: `line_ratio` is the run's time over that limit.
inline void ReportAgainstLine(benchmark::State& state, double seconds, double chars, uint32_t baud) {
  const double lineSeconds = chars * 10 / baud;
  state.SetIterationTime(seconds);
  state.counters["seconds"] = seconds;
  state.counters["chars"] = chars;
  state.counters["line_seconds_" + std::to_string(baud)] = lineSeconds;
  state.counters["line_ratio"] = seconds / lineSeconds;
}

}  // namespace orvanta::bench
