#pragma once
// What the main-window tests share: answering the program's own modal
// dialogs from inside their event loops, a data directory with profiles, and
// the window built on it.
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "common/modal_answers.h"
#include "common/temp_dir.h"
#include "config/devcfg.h"
#include "profiles/profile_file.h"
#include "profiles/profile_list.h"

namespace orvanta::gui::testing {

// A record that differs from the defaults in a few fields the pages show.
inline DeviceConfig DistinctRecord(uint16_t port, const char* apn) {
  DeviceConfig record = ProfileList::DefaultConfiguration();
  record.serverIp = 0xC0A80A14;  // 192.168.10.20
  record.serverPort = port;
  std::memset(record.apn, 0, sizeof record.apn);
  std::memcpy(record.apn, apn, std::strlen(apn));
  return record;
}

inline bool SameRecord(const DeviceConfig& a, const DeviceConfig& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A data directory for one test, with profile files written into it.
class DataDirectory {
 public:
  const std::filesystem::path& Path() const { return dir_.path(); }
  std::filesystem::path ProfilePath(const std::string& name) const { return Path() / (name + ".ovp"); }
  void AddProfile(const std::string& name, const DeviceConfig& record) const {
    WriteProfileFile(ProfilePath(name), record);
  }
  DeviceConfig ReadProfile(const std::string& name) const {
    DeviceConfig record{};
    ReadProfileFile(ProfilePath(name), &record);
    return record;
  }
  void WriteSettings(const std::string& text) const {
    std::ofstream(Path() / "orvanta.ini", std::ios::binary) << text;
  }
  std::string ReadSettings() const {
    std::ifstream in(Path() / "orvanta.ini", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  testutil::TempDir dir_;
};

// The window on `data` and `port`, shown.
inline std::unique_ptr<MainWindow> ShowMainWindow(const DataDirectory& data, const std::string& port,
                                                         bool connectAtStart) {
  StartOptions options;
  options.dataDirectory = data.Path();
  options.port = port;
  options.connectAtStart = connectAtStart;
  auto window = std::make_unique<MainWindow>(options);
  window->show();
  return window;
}

}  // namespace orvanta::gui::testing
