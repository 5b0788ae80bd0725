#pragma once
// A production line in a test: simulated controllers plugged in one after
// another through a scripted port source, a fleet profile made from the
// simulator's factory configuration with a few fields changed, and a
// journal in a fresh directory.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "common/temp_dir.h"
#include "config/wire_blocks.h"
#include "profiles/profile_file.h"
#include "provisioning/journal.h"
#include "provisioning/provisioning_run.h"
#include "sim/pty_host.h"

namespace testutil {

// The helpers speak the program's own names.
using namespace orvanta;
using namespace orvanta::provisioning;

// Each NextPort plugs the next controller in (starts its host) and hands
// its port; WaitGone unplugs it (stops the host), whose state survives to
// be plugged in again.
class ScriptedPorts final : public PortSource {
 public:
  explicit ScriptedPorts(std::vector<orvanta::sim::PtyHost*> plugs) : plugs_(plugs.begin(), plugs.end()) {}
  std::optional<std::string> NextPort(const std::atomic<bool>& stop) override {
    if (stop.load() || plugs_.empty()) return std::nullopt;
    current_ = plugs_.front();
    plugs_.pop_front();
    std::string error;
    EXPECT_TRUE(current_->Start(&error)) << error;
    return current_->DevicePath();
  }
  bool WaitGone(const std::string&, const std::atomic<bool>&) override {
    current_->Stop();
    return true;
  }
  size_t NotPlugged() const { return plugs_.size(); }

 private:
  std::deque<orvanta::sim::PtyHost*> plugs_;
  orvanta::sim::PtyHost* current_ = nullptr;
};

struct RecordedStep {
  Step step;
  StepResult result;
  std::string detail;
};

class RecordingEvents final : public RunEvents {
 public:
  std::vector<std::vector<RecordedStep>> steps{{}};  // per unit
  std::vector<UnitOutcome> outcomes;
  std::vector<std::string> gone;  // ControllerGone's ports
  std::function<void(Step, const Phrase&)> onStage;
  std::function<void(const std::string&)> onDisconnect;
  std::function<void(const std::string&)> onGone;

  void DisconnectController(const std::string& port) override {
    if (onDisconnect) onDisconnect(port);
  }
  void ControllerGone(const std::string& port) override {
    gone.push_back(port);
    if (onGone) onGone(port);
  }

  void StepStage(Step step, const Phrase& stage) override {
    if (onStage) onStage(step, stage);
  }
  void StepEnded(Step step, StepResult result, const Phrase& detail) override {
    steps.back().push_back({step, result, detail.Russian()});
  }
  void UnitEnded(const UnitOutcome& outcome) override {
    outcomes.push_back(outcome);
    steps.emplace_back();
  }
};

// The simulator's factory configuration with the server and the logging
// distance changed: every fresh unit differs from it in two fields.
inline DeviceConfig FleetConfig() {
  static const DeviceConfig fleet = [] {
    orvanta::sim::Options options;
    options.reports = 0;
    orvanta::sim::PtyHost factory{options};
    DeviceConfig config = factory.Inspect([](const auto& c) { return c.Config(); });
    config.serverPort = 31337;
    config.logDistance = 375;
    return config;
  }();
  return fleet;
}

// A file of 164 random bytes (always the same ones): the size of a profile,
// with values no page offers (a navigation system 3 among them).
inline std::string RandomProfileBytes() {
  std::mt19937 random(2);
  std::string bytes(sizeof(DeviceConfig), '\0');
  for (char& byte : bytes) byte = char(random());
  return bytes;
}

class ProductionLine : public testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<Journal> journal;
  RunSettings settings;
  RecordingEvents events;
  std::vector<std::unique_ptr<orvanta::sim::PtyHost>> hosts;
  std::atomic<bool> stop{false};

  void SetUp() override {
    journal = std::make_unique<Journal>(dir / "production.sqlite");
    const auto path = dir / "fleet.ovp";
    ASSERT_EQ(orvanta::WriteProfileFile(path, FleetConfig()), orvanta::WriteOutcome::kWritten);
    std::string reason;
    const auto profile = LoadFleetProfile(path, &reason);
    ASSERT_TRUE(profile) << reason;
    settings.profile = *profile;
    settings.ids = IdRange{1040, 1049};
  }

  // A unit, not yet plugged in.
  orvanta::sim::PtyHost& Unit(const std::string& imei, orvanta::sim::Options options = {}) {
    options.imei = imei;
    options.reports = 100;
    options.firmwareRestartDelayMs = 100;
    hosts.push_back(std::make_unique<orvanta::sim::PtyHost>(options));
    return *hosts.back();
  }

  RunSummary Run(const std::vector<orvanta::sim::PtyHost*>& plugs, ScriptedPorts** ports = nullptr) {
    ports_ = std::make_unique<ScriptedPorts>(plugs);
    if (ports) *ports = ports_.get();
    return ProvisioningRun(settings, *journal, *ports_, events).Run(stop);
  }

  template <class F>
  static auto Sim(orvanta::sim::PtyHost& host, F&& f) {
    return host.Inspect(std::forward<F>(f));
  }
  // Whether the unit holds the fleet's configuration, as far as the wire carries it.
  static bool HoldsFleetConfig(orvanta::sim::PtyHost& host) {
    const DeviceConfig held = Sim(host, [](const auto& c) { return c.Config(); });
    const DeviceConfig a = AsCarriedByTheWire(held), b = AsCarriedByTheWire(FleetConfig());
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
  static uint16_t IdOf(orvanta::sim::PtyHost& host) {
    return Sim(host, [](const auto& c) { return c.Id(); });
  }
  // The journal's steps of `unit` (its row) as "step:result".
  std::vector<std::string> JournalSteps(int64_t unit) const {
    std::vector<std::string> steps;
    for (const JournalLine& line : journal->Lines())
      if (line.unit.row == unit) steps.push_back(line.step + ":" + line.result);
    return steps;
  }

 private:
  std::unique_ptr<ScriptedPorts> ports_;
};

}  // namespace testutil
