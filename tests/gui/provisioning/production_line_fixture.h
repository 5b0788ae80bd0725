#pragma once
// A production line for the window tests: simulated controllers that are
// plugged in one after another through a scripted port source (the run's
// seam), a fleet profile saved in a fresh data directory, and the link
// service the main window would hand the window.
#include <QByteArray>
#include <QTemporaryDir>
#include <atomic>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "common/gui_test_support.h"
#include "config/wire_blocks.h"
#include "profiles/profile_file.h"
#include "provisioning/port_source.h"
#include "provisioning/run_settings.h"
#include "sim/controller.h"
#include "sim/pty_host.h"

namespace orvanta::gui::testing {

// Each NextPort plugs the next controller in (starts its host) and hands
// out its port; WaitGone pulls it out again. Called on the run's thread.
class ScriptedPorts final : public provisioning::PortSource {
 public:
  explicit ScriptedPorts(std::vector<orvanta::sim::PtyHost*> plugs) : plugs_(plugs.begin(), plugs.end()) {}
  std::optional<std::string> NextPort(const std::atomic<bool>& stop) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stop.load() || plugs_.empty()) return std::nullopt;
    current_ = plugs_.front();
    plugs_.pop_front();
    if (!current_->Start()) return std::nullopt;
    return current_->DevicePath();
  }
  bool WaitGone(const std::string&, const std::atomic<bool>&) override {
    std::lock_guard<std::mutex> lock(mutex_);
    current_->Stop();
    return true;
  }
  size_t NotPlugged() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return plugs_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::deque<orvanta::sim::PtyHost*> plugs_;
  orvanta::sim::PtyHost* current_ = nullptr;
};

// The simulator's factory configuration with the server port and the
// logging distance changed: a fresh unit differs from it in two fields.
inline DeviceConfig FleetConfig() {
  static const DeviceConfig fleet = [] {
    orvanta::sim::Options options;
    options.reports = 0;
    orvanta::sim::PtyHost factory{options};
    DeviceConfig config = factory.Inspect([](const orvanta::sim::Controller& c) { return c.Config(); });
    config.serverPort = 31337;
    config.logDistance = 375;
    return config;
  }();
  return fleet;
}

// 164 random bytes (always the same ones): a profile's size, with values no
// page offers (a navigation system 3 among them).
inline QByteArray RandomProfileBytes() {
  std::mt19937 random(2);
  QByteArray bytes(int(sizeof(DeviceConfig)), '\0');
  for (char& byte : bytes) byte = char(random());
  return bytes;
}

class ProductionLine {
 public:
  ProductionLine() { WriteProfileFile(DataDirectory() / "fleet.ovp", FleetConfig()); }

  std::filesystem::path DataDirectory() const { return std::filesystem::path(dir_.path().toStdString()); }

  // A unit with this IMEI, not yet plugged in.
  orvanta::sim::PtyHost& Unit(const std::string& imei, orvanta::sim::Options options = {}) {
    options.imei = imei;
    options.reports = 100;
    hosts_.push_back(std::make_unique<orvanta::sim::PtyHost>(options));
    return *hosts_.back();
  }
  // Hands the units to a run in this order. The line keeps the source, so
  // a test can look at it after the run has let go of it.
  std::function<std::unique_ptr<provisioning::PortSource>(const provisioning::RunSettings&)> Plug(
      std::vector<orvanta::sim::PtyHost*> units) {
    ports_ = std::make_shared<ScriptedPorts>(units);
    return [ports = ports_](const provisioning::RunSettings&) { return std::make_unique<Shared>(ports); };
  }
  const ScriptedPorts* Ports() const { return ports_.get(); }

  // The link service of the "main window": a controller of its own.
  LinkService& MainLink() {
    if (!main_) {
      main_ = std::make_unique<SimulatedController>();
      if (!main_->Start()) qFatal("%s", main_->Error().c_str());
    }
    return main_->Link();
  }

  static bool HoldsFleetConfig(orvanta::sim::PtyHost& host) {
    const DeviceConfig held = host.Inspect([](const orvanta::sim::Controller& c) { return c.Config(); });
    const DeviceConfig a = AsCarriedByTheWire(held), b = AsCarriedByTheWire(FleetConfig());
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
  static uint16_t IdOf(orvanta::sim::PtyHost& host) {
    return host.Inspect([](const orvanta::sim::Controller& c) { return c.Id(); });
  }
  // Requests that change a controller which reached it.
  static uint32_t ChangingRequests(orvanta::sim::PtyHost& host) {
    const auto items = host.Inspect([](const orvanta::sim::Controller& c) { return c.Count().itemsByCode; });
    return items[kCodeWriteNetwork] + items[kCodeWriteEvents] + items[kCodeWriteServer] +
           items[kCodeSetId] + items[kCodeSetKey] + items[kCodeFirmwareBlocks];
  }

 private:
  QTemporaryDir dir_;
  std::vector<std::unique_ptr<orvanta::sim::PtyHost>> hosts_;
  // What the run is handed: the line's source.
  class Shared final : public provisioning::PortSource {
   public:
    explicit Shared(std::shared_ptr<ScriptedPorts> ports) : ports_(std::move(ports)) {}
    std::optional<std::string> NextPort(const std::atomic<bool>& stop) override { return ports_->NextPort(stop); }
    bool WaitGone(const std::string& port, const std::atomic<bool>& stop) override {
      return ports_->WaitGone(port, stop);
    }

   private:
    std::shared_ptr<ScriptedPorts> ports_;
  };

  std::shared_ptr<ScriptedPorts> ports_;
  std::unique_ptr<SimulatedController> main_;
};

}  // namespace orvanta::gui::testing
