/*
 * Keeps one list of names in which "---" may take index 0, and translates between list entries and
 * profile indexes so that callers need not know about the shift. controllerEntry_ is the one
 * record of that shift: Fill, SetControllerState and TakeUserSelection change it together with
 * entries_, and PendingChanges chooses its question by it. PendingChanges therefore has to be
 * asked before TakeUserSelection: once that has removed "---", unsaved controller changes would
 * count as profile changes.
 */
#include "shell/profile_selector.h"

#include "profiles/profile_name.h"
#include "text/user_language.h"

namespace orvanta {

void ProfileSelector::Fill(const std::vector<std::string>& names) {
  entries_ = names;
  controllerEntry_ = false;
  selected_ = -1;
}

void ProfileSelector::SelectEntry(int entry) {
  if (entry < -1 || entry >= EntryCount()) return;
  selected_ = entry;
}

// With "---" on top, profile 2 is entry 3; without it, entry 2. A profile past the end of the list
// gives -1.
int ProfileSelector::EntryOfProfile(int profile) const {
  if (profile < 0) return -1;
  const int entry = controllerEntry_ ? profile + 1 : profile;
  return entry < EntryCount() ? entry : -1;
}

int ProfileSelector::ProfileOfEntry(int entry) const {
  if (entry < 0 || entry >= EntryCount()) return -1;
  if (!controllerEntry_) return entry;
  return entry == 0 ? -1 : entry - 1;
}

std::string ProfileSelector::StateText() const {
  std::string text = orvanta::text::UserText(state_ == ProfileState::kFile ? kFileStateText : kControllerStateText);
  if (modified_) text += " *";
  return text;
}

void ProfileSelector::SetFileState() {
  state_ = ProfileState::kFile;
  modified_ = false;
  deleteEnabled_ = true;
}

void ProfileSelector::SetControllerState() {
  state_ = ProfileState::kController;
  modified_ = false;
  // A second read from the controller finds "---" already there and must not add another, or every
  // index would be off by two.
  if (!controllerEntry_) {
    entries_.insert(entries_.begin(), std::string(kControllerEntry));
    controllerEntry_ = true;
  }
  selected_ = 0;
  deleteEnabled_ = false;
}

void ProfileSelector::MarkModified() {
  deleteEnabled_ = false;
  if (entries_.empty()) return;
  modified_ = true;
}

PendingQuestion ProfileSelector::PendingChanges() const {
  if (entries_.empty() || !modified_) return PendingQuestion::kNone;
  return controllerEntry_ ? PendingQuestion::kWriteController : PendingQuestion::kSaveProfile;
}

std::string ProfileSelector::CurrentProfileName() const {
  const int entry = EntryOfProfile(currentProfile_);
  return entry < 0 ? std::string() : entries_[size_t(entry)];
}

std::optional<std::string> ProfileSelector::SelectedProfileName() const {
  if (ProfileOfEntry(selected_) < 0) return std::nullopt;
  return entries_[size_t(selected_)];
}

std::string ProfileSelector::SaveDialogName() const { return SelectedProfileName().value_or(std::string()); }

int ProfileSelector::TakeUserSelection(int entry) {
  if (entry < 0 || entry >= EntryCount()) return -1;
  selected_ = entry;
  if (!controllerEntry_) return entry;
  if (entry == 0) return -1;
  // Removing the top entry moves the others up by one: a pick of entry 3 becomes selected entry 2,
  // which is also the profile index returned. The state and the unsaved mark stay until
  // SetFileState or SetControllerState is called.
  entries_.erase(entries_.begin());
  controllerEntry_ = false;
  selected_ = entry - 1;
  return selected_;
}

std::string SaveProfileQuestion(const std::string& profileName) {
  const std::string name = ProfileNameToUtf8(profileName);
  return text::UserFormat(OV_TEXT("Изменения в профиле \"%s\" не сохранены.\r\nСохранить изменения в профиль \"%s\"?"),
                          name.c_str(), name.c_str());
}

std::string DeleteProfileQuestion(const std::string& profileName) {
  return text::UserFormat(OV_TEXT("Вы уверены, что хотите удалить профиль \"%s\""),
                          ProfileNameToUtf8(profileName).c_str());
}

}  // namespace orvanta
