#pragma once
// The main window's profile selector without the window: its entries (the
// profile names, with "---" on top while the pages show the configuration
// read from the controller), the selected entry, the current profile, the
// unsaved-changes mark and the state text, and which question to ask before
// the shown configuration would be replaced. Names are Windows-1251 bytes;
// texts for the user are UTF-8.
#include <optional>
#include <string>
#include <vector>
#include "text/user_language.h"

namespace orvanta {

enum class ProfileState { kFile, kController };

// What to ask before the shown configuration is left with unsaved changes.
enum class PendingQuestion {
  kNone,             // nothing changed (or no entries at all)
  kSaveProfile,      // the pages show a profile: save it?
  kWriteController,  // the pages show the controller's configuration: write it?
};

class ProfileSelector {
 public:
  // Empties the selector (the "---" entry too) and adds every name; no entry
  // is selected afterwards.
  void Fill(const std::vector<std::string>& names);

  const std::vector<std::string>& Entries() const { return entries_; }
  int EntryCount() const { return int(entries_.size()); }
  bool HasControllerEntry() const { return controllerEntry_; }
  int SelectedEntry() const { return selected_; }
  // -1 selects nothing; an index outside the entries is ignored.
  void SelectEntry(int entry);

  // Entries and profile indexes differ by one while "---" is on top.
  int EntryOfProfile(int profile) const;
  int ProfileOfEntry(int entry) const;  // -1 for "---" or no entry

  int CurrentProfile() const { return currentProfile_; }
  void SetCurrentProfile(int profile) { currentProfile_ = profile; }

  ProfileState State() const { return state_; }
  bool Modified() const { return modified_; }
  // Deleting needs a profile shown unchanged: never with no profile at all.
  bool DeleteEnabled() const { return deleteEnabled_ && EntryCount() > (controllerEntry_ ? 1 : 0); }
  // "Профиль считан из файла" / "...из контроллера", with " *" while modified.
  std::string StateText() const;

  // The pages show a profile (or the defaults): unmarked, delete enabled.
  void SetFileState();
  // The pages show the controller's configuration: "---" on top and
  // selected, unmarked, delete disabled.
  void SetControllerState();
  // A page changed a value: delete disabled and, unless the selector is
  // empty, the mark set.
  void MarkModified();

  // The question before the pages are replaced or the program ends.
  PendingQuestion PendingChanges() const;
  // The profile the save question names: the current profile's name.
  std::string CurrentProfileName() const;
  // The name recorded as the last profile: the selected entry unless none
  // or "---" is selected.
  std::optional<std::string> SelectedProfileName() const;
  // The name the save dialog starts with (empty for none or "---").
  std::string SaveDialogName() const;

  // The user picked `entry`: the profile to load, taking "---" away from the
  // top when a profile was chosen under it; -1 when there is nothing to load
  // (no entry, or "---" itself).
  int TakeUserSelection(int entry);

 private:
  std::vector<std::string> entries_;
  bool controllerEntry_ = false;
  int selected_ = -1;
  int currentProfile_ = 0;
  ProfileState state_ = ProfileState::kFile;
  bool modified_ = false;
  bool deleteEnabled_ = true;
};

// The questions and texts of the selector (UTF-8; names are Windows-1251 and
// shown with ProfileNameToUtf8).
std::string SaveProfileQuestion(const std::string& profileName);
inline constexpr const char* kWriteBeforeSwitchQuestion =
    OV_TEXT("Вы не сохранили изменения в профиле? Записать изменения в контроллер?");
inline constexpr const char* kWriteBeforeExitQuestion =
    OV_TEXT("Изменения в профиле не были записаны в контроллер.\r\nзаписать изменения в контроллер?");
std::string DeleteProfileQuestion(const std::string& profileName);
inline constexpr const char* kFileStateText = OV_TEXT("Профиль считан из файла");
inline constexpr const char* kControllerStateText = OV_TEXT("Профиль считан из контроллера");

}  // namespace orvanta
