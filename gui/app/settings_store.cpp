#include "app/settings_store.h"

namespace orvanta::gui {

SettingsStore::SettingsStore(std::filesystem::path dataDirectory, MessageSink messages)
    : dataDirectory_(std::move(dataDirectory)), messages_(std::move(messages)) {}

void SettingsStore::Read(const SettingsHooks& hooks) { ReadSettingsFile(dataDirectory_, values_, hooks, messages_); }

bool SettingsStore::Save(bool onlyIfChanged) {
  ProgramSettings settings = values_;
  if (lastProfile_) settings.lastProfile = lastProfile_();
  const std::string content = FormatSettings(settings);
  if (onlyIfChanged && content == written_) return true;
  // A failure is told once until a write succeeds again: the port state is
  // saved at every retry of a lost port.
  const MessageSink once = [this](MessageIcon icon, const std::string& text) {
    if (failureTold_) return;
    failureTold_ = true;
    Tell(messages_, icon, text);
  };
  const bool written = WriteSettingsFile(dataDirectory_, settings, once);
  if (written) failureTold_ = false;
  written_ = written ? content : std::string();
  return written;
}

}  // namespace orvanta::gui
