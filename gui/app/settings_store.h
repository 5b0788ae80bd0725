#pragma once
// The program's settings as the windows share them: the values read from
// "orvanta.ini" at start, changed by whichever part of the window owns a
// setting, and written back whole. The selected profile's name is asked for
// at each write, since the profile selector owns it.
#include <QObject>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "fileio/user_message.h"
#include "settings/settings_file.h"

namespace orvanta::gui {

class SettingsStore {
 public:
  SettingsStore(std::filesystem::path dataDirectory, MessageSink messages);

  const std::filesystem::path& DataDirectory() const { return dataDirectory_; }
  ProgramSettings& Values() { return values_; }
  const ProgramSettings& Values() const { return values_; }

  // Reads the file (see ReadSettingsFile); the hooks run as its lines apply.
  void Read(const SettingsHooks& hooks);
  // Where the selected profile's name comes from at each write.
  void SetLastProfileSource(std::function<std::optional<std::string>()> source) { lastProfile_ = std::move(source); }

  // Rewrites the file; `onlyIfChanged` skips a write that would give the
  // file the content it already has (a port that stays unusable is reported
  // at every retry, several times a second). A failure is told once until a
  // write succeeds again; the values stay as they are in memory.
  bool Save(bool onlyIfChanged = false);

 private:
  std::filesystem::path dataDirectory_;
  MessageSink messages_;
  ProgramSettings values_;
  std::function<std::optional<std::string>()> lastProfile_;
  std::string written_;  // the content last written
  bool failureTold_ = false;
};

}  // namespace orvanta::gui
