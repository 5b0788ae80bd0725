/*
 * Keeps the settings in memory and writes them back, remembering the content last written so that
 * repeated saves can be skipped.
 */
#include "app/settings_store.h"

namespace orvanta::gui {

SettingsStore::SettingsStore(std::filesystem::path dataDirectory, MessageSink messages)
    : dataDirectory_(std::move(dataDirectory)), messages_(std::move(messages)) {}

void SettingsStore::Read(const SettingsHooks& hooks) { ReadSettingsFile(dataDirectory_, values_, hooks, messages_); }

bool SettingsStore::Save(bool onlyIfChanged) {
  // A copy, so the profile name asked for goes into the file and leaves values_ alone.
  ProgramSettings settings = values_;
  if (lastProfile_) settings.lastProfile = lastProfile_();
  const std::string content = FormatSettings(settings);
  if (onlyIfChanged && content == written_) return true;
  const bool written = WriteSettingsFile(dataDirectory_, settings, messages_);
  // A failed write clears the record, so the next save with onlyIfChanged tries again instead of
  // taking the content for unchanged.
  written_ = written ? content : std::string();
  return written;
}

}  // namespace orvanta::gui
