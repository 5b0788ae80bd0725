// The program against the simulated controller on a pseudo-terminal:
// downloading the whole report memory and updating a 1023-block firmware.
// Each run reports its time, the characters exchanged, and the time the line
// itself needs for them at 57600 baud (both directions, 10 bits a character);
// `line_ratio` is the run's time over that physical limit.
//
//   bench_link_transfer --benchmark_filter=Unpaced   the event-driven wait
//                                                   against the 100 ms polling
//   bench_link_transfer --benchmark_filter=Paced     against the line's limit
//   bench_link_transfer --benchmark_filter=Exchange  one status exchange
//
// Unpaced downloads also report `pure_transfer_ratio`: the run's time over the
// time the pseudo-terminal alone needs to carry the same characters, measured
// once by pumping raw bytes through a pseudo-terminal of its own.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "firmware/firmware_image.h"
#include "paced_device.h"
#include "firmware/firmware_update.h"
#include "link/serial/link_engine.h"
#include "session/controller_session.h"
#include "reports/report_download.h"
#include "sim/pty_host.h"

using namespace orvanta;

namespace {
constexpr uint32_t kBaud = 57600;
using Clock = std::chrono::steady_clock;

using bench::PacedDevice;

// A simulated controller and the program's channel to it.
struct Bench {
  std::unique_ptr<orvanta::sim::PtyHost> host;
  std::unique_ptr<orvanta::ControllerSession> session;
  LinkEngine* port = nullptr;

  Bench(uint32_t baud, LinkEngine::WaitMode mode) {
    orvanta::sim::Options options;
    options.baud = baud;
    options.firmwareRestartDelayMs = 100;
    host = std::make_unique<orvanta::sim::PtyHost>(options);
    host->Start();
    orvanta::ControllerSession::Options sessionOptions;
    if (baud) sessionOptions.device = std::make_unique<PacedDevice>(MakeSerialDevice(), baud);
    session = std::make_unique<orvanta::ControllerSession>(std::move(sessionOptions));
    port = &session->Engine();
    port->SetWaitMode(mode);
    session->Open(host->DevicePath());
  }
};

// Characters a second a raw pseudo-terminal carries from master to slave in
// frame-sized writes, with a reader draining the slave as the program does.
double PtyCharsPerSecond() {
  static const double rate = [] {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return 0.0;
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    if (slave < 0) return 0.0;
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    constexpr size_t kTotal = 8u << 20;
    const auto start = Clock::now();
    std::thread writer([master] {
      std::vector<uint8_t> chunk(2048, 'A');
      for (size_t sent = 0; sent < kTotal;) {
        const ssize_t n = write(master, chunk.data(), chunk.size());
        if (n <= 0) return;
        sent += size_t(n);
      }
    });
    std::vector<uint8_t> buffer(4096);
    size_t received = 0;
    while (received < kTotal) {
      const ssize_t n = read(slave, buffer.data(), buffer.size());
      if (n <= 0) break;
      received += size_t(n);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    writer.join();
    close(slave);
    close(master);
    return double(received) / seconds;
  }();
  return rate;
}

void Download(benchmark::State& state, uint32_t baud, LinkEngine::WaitMode mode) {
  for (auto _ : state) {
    Bench b(baud, mode);
    size_t received = 0;
    ReportDownloadSink sink;
    sink.onBlock = [&](const ReportPoint*, size_t n) { received += n; };
    ReportDownload download(*b.session, sink);
    const auto start = Clock::now();
    const bool ok = download.DownloadReports(ReportDownload::kMostReportsAsked);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!ok || received != size_t(ReportDownload::kMostReportsAsked)) state.SkipWithError("download failed");
    const double chars = double(b.port->BytesSent() + b.port->BytesReceived());
    bench::ReportAgainstLine(state, seconds, chars, kBaud);
    state.counters["reports"] = double(received);
    if (baud == 0 && PtyCharsPerSecond() > 0) {
      const double pureSeconds = chars / PtyCharsPerSecond();
      state.counters["pure_transfer_seconds"] = pureSeconds;
      state.counters["pure_transfer_ratio"] = seconds / pureSeconds;
    }
  }
}

void BM_DownloadUnpacedEventWait(benchmark::State& s) { Download(s, 0, LinkEngine::WaitMode::Event); }
void BM_DownloadUnpacedPoll100ms(benchmark::State& s) { Download(s, 0, LinkEngine::WaitMode::Poll100ms); }
void BM_DownloadPaced57600(benchmark::State& s) { Download(s, kBaud, LinkEngine::WaitMode::Event); }

// One status request and its reply against the unpaced simulator, after the
// session is authorized: the whole round trip, the controller's own work
// included, so it bounds the program's overhead per exchange from above.
void BM_StatusExchangeUnpaced(benchmark::State& state) {
  Bench b(0, LinkEngine::WaitMode::Event);
  if (b.port->Transact(1000, kMaskStatus, false, false) <= 0) state.SkipWithError("no session");
  for (auto _ : state) {
    if (b.port->Transact(1000, kMaskStatus, false, false) <= 0) state.SkipWithError("exchange failed");
  }
}

void BM_FirmwarePaced57600(benchmark::State& state) {
  std::vector<uint8_t> image(1023 * 128);
  for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i * 29 + i / 1000);
  const std::vector<uint8_t> file = MakeFirmwareImage(0x07120400u, 760000000u, image);
  for (auto _ : state) {
    Bench b(kBaud, LinkEngine::WaitMode::Event);
    b.session->ReplaceFirmware([&](FirmwareBuffer& buffer) {
      std::copy(file.begin(), file.end(), buffer.bytes.begin());
      buffer.loaded = file.size();
    });
    FirmwareUpdate update(*b.port);
    FirmwareUpdate::Options options;
    auto start = Clock::now();
    double seconds = 0;
    uint64_t sent = 0, received = 0;
    // Measured up to the acknowledgement of the last blocks; the controller's
    // restart that follows is not transfer time.
    options.restarting = [&] {
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
      sent = b.port->BytesSent();
      received = b.port->BytesReceived();
    };
    if (update.Run(options) != FirmwareUpdateOutcome::Done) state.SkipWithError("update failed");
    bench::ReportAgainstLine(state, seconds, double(sent + received), kBaud);
  }
}

BENCHMARK(BM_DownloadUnpacedEventWait)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownloadUnpacedPoll100ms)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownloadPaced57600)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatusExchangeUnpaced)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FirmwarePaced57600)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
