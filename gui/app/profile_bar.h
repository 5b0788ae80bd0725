#pragma once
// The profile row above the pages: the state text ("Профиль считан из
// файла *"), the profile selector and the save and delete buttons, with the
// named profiles behind them. Switching profiles and ending the program ask
// about unsaved changes first; a "write to the controller?" answer writes
// through the configuration flow and goes on only when the write succeeded.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/profile_selector.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace orvanta {

class ProfileList;

}  // namespace orvanta

namespace orvanta::gui {

class ConfigurationFlow;
class SettingsStore;

class ProfileBar : public QWidget {
  Q_OBJECT
 public:
  ProfileBar(ConfigurationFlow& configuration, SettingsStore& settings, QWidget* parent = nullptr);
  ~ProfileBar() override;

  const ProfileSelector& Selector() const { return selector_; }
  // Fills the selector and shows the first profile (or the defaults).
  void ShowFirstProfile();
  // The settings file named the last profile: selected and shown.
  void SelectLastProfile(const std::string& name);
  bool ProfileExists(const std::string& name) const;
  std::optional<std::string> SelectedProfileName() const { return selector_.SelectedProfileName(); }

  void SaveProfile();
  void DeleteProfile();
  // A page changed a value.
  void MarkModified();
  // The pages hold what the controller holds now.
  void SetControllerState();
  // Allowed while no configuration exchange is under way.
  void SetSwitchingEnabled(bool enabled);

  // Asks about unsaved changes (`writeQuestion` when they came from the
  // controller). `proceed` runs once the changes are dealt with (at once, or
  // after a write that succeeded); `cancelled` after Cancel, or a save or
  // write that failed.
  void ConfirmLeavingChanges(const char* writeQuestion, std::function<void()> proceed,
                             std::function<void()> cancelled = {});

 private:
  void FillSelector();
  void SyncSelector();
  void SetFileState();
  void ShowProfile(int profile);
  bool SaveProfileUnder(const std::string& name);
  void OnProfileActivated(int entry);

  ConfigurationFlow& configuration_;
  SettingsStore& settings_;
  std::unique_ptr<ProfileList> profiles_;
  ProfileSelector selector_;
  QLabel* stateText_;
  QComboBox* combo_;
  QToolButton* saveButton_;
  QToolButton* deleteButton_;
  bool switchingEnabled_ = true;
};

}  // namespace orvanta::gui
