// One controller's turn on the production line against the simulated
// controller paced to 57600 baud: identify, a whole 1023-block firmware
// update, the configuration read, written and read back, the ID and the new
// password proven by a second session, every step journalled. The port is
// given (no settling second, one status request finds the controller) and
// the controller restarts at once after the last firmware blocks, so what
// is measured is the run's own work.
// `line_ratio` is the turn's time over the time the line needs for the
// characters it exchanged (both directions, counted by the simulator over
// both of the unit's sessions, 10 bits a character).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "firmware/firmware_image.h"
#include "paced_device.h"
#include "profiles/profile_file.h"
#include "provisioning/chosen_ports.h"
#include "provisioning/provisioning_run.h"
#include "sim/pty_host.h"

using namespace orvanta;

namespace {
constexpr uint32_t kBaud = 57600;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
using namespace orvanta::provisioning;

struct ScratchDirectory {
  fs::path path;
  ScratchDirectory() {
    std::string pattern = (fs::temp_directory_path() / "orvanta-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

// The fleet's inputs: the simulator's factory configuration with two fields
// changed, and an image of another version than the simulator runs.
RunSettings FleetSettings(const fs::path& dir) {
  orvanta::sim::Options factory;
  factory.reports = 0;
  DeviceConfig config = orvanta::sim::PtyHost(factory).Inspect([](const auto& c) { return c.Config(); });
  config.serverPort = 31337;
  config.logDistance = 375;
  orvanta::WriteProfileFile(dir / "fleet.ovp", config);
  std::vector<uint8_t> image(1023 * 128);
  for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i * 29 + i / 1000);
  const std::vector<uint8_t> file = MakeFirmwareImage(0x070D0000u, 760000000u, image);
  orvanta::WriteFileAtomically(dir / "fleet.prg", file);

  RunSettings settings;
  std::string reason;
  settings.profile = *LoadFleetProfile(dir / "fleet.ovp", &reason);
  settings.firmware = LoadFleetFirmware(dir / "fleet.prg", &reason);
  settings.ids = IdRange{1040, 1049};
  settings.newPassword = "fleet-1";
  settings.makeDevice = [] { return std::make_unique<bench::PacedDevice>(MakeSerialDevice(), kBaud); };
  return settings;
}

void ProvisionUnit(benchmark::State& state, bool withFirmware) {
  for (auto _ : state) {
    ScratchDirectory dir;
    RunSettings settings = FleetSettings(dir.path);
    if (!settings.firmware) state.SkipWithError("no firmware file");
    if (!withFirmware) settings.firmware.reset();
    orvanta::sim::Options options;
    options.baud = kBaud;
    options.reports = 0;
    options.firmwareRestartDelayMs = 0;
    orvanta::sim::PtyHost host(options);
    host.Start();
    Journal journal(dir.path / "production.sqlite");
    settings.count = 1;
    ChosenPorts ports({host.DevicePath()}, StatusProbe(settings));
    RunEvents quiet;
    std::atomic<bool> stop{false};

    const auto start = Clock::now();
    const RunSummary summary = ProvisioningRun(settings, journal, ports, quiet).Run(stop);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!summary.AllSucceeded() || summary.units != 1) state.SkipWithError("the unit failed");
    const double chars = host.Inspect([](const auto& c) { return double(c.Count().bytesIn + c.Count().bytesOut); });
    bench::ReportAgainstLine(state, seconds, chars, kBaud);
    host.Stop();
  }
}

void BM_ProvisionUnitPaced57600(benchmark::State& s) { ProvisionUnit(s, true); }
// The same turn without the firmware file: configuration, ID and password
// only, where the program's own pauses weigh most.
void BM_ProvisionUnitNoFirmwarePaced57600(benchmark::State& s) { ProvisionUnit(s, false); }

BENCHMARK(BM_ProvisionUnitPaced57600)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProvisionUnitNoFirmwarePaced57600)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
}  // namespace
