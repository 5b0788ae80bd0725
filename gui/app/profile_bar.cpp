/*
 * Keeps the named profiles, the selection and the visible row in step. The ProfileSelector holds
 * the selected entry, the current profile and the pending changes; handlers change it first, and
 * SyncSelector then redraws the combo box, the state text and the delete button from it.
 * Configurations travel between the profile list and the pages through the ConfigurationFlow. Each
 * settings_.Save here comes after the selection is updated, because the store asks this bar for
 * the selected name while writing. Switching profiles passes through ConfirmLeavingChanges, which
 * continues only once pending changes are settled.
 */
#include "app/profile_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

#include "app/configuration_flow.h"
#include "app/profile_name_dialog.h"
#include "app/settings_store.h"
#include "app/shell_texts.h"
#include "profiles/profile_list.h"
#include "profiles/profile_name.h"
#include "widgets/core_text.h"
#include "widgets/cp1251_text.h"
#include "widgets/message_box.h"

namespace orvanta::gui {

using namespace texts;

namespace {
constexpr int kProfileIconSize = 16;

QToolButton* IconButton(QWidget* parent, const char* name, const char* icon) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(QIcon(QString::fromLatin1(icon)));
  button->setIconSize(QSize(kProfileIconSize, kProfileIconSize));
  return button;
}
}  // namespace

ProfileBar::ProfileBar(ConfigurationFlow& configuration, SettingsStore& settings, QWidget* parent)
    : QWidget(parent),
      configuration_(configuration),
      settings_(settings),
      profiles_(std::make_unique<ProfileList>(settings.DataDirectory(),
                                               [this](MessageIcon icon, const std::string& text) {
                                                 // The profile list reports its problems through this
                                                 // callback, so callers of SaveAll need only look at
                                                 // the result.
                                                 ShowMessage(this, icon, CoreText(text));
                                               })),
      stateText_(new QLabel(this)),
      combo_(new QComboBox(this)),
      saveButton_(IconButton(this, "saveProfile", ":/resources/app/profile_save.png")),
      deleteButton_(IconButton(this, "deleteProfile", ":/resources/app/profile_delete.png")) {
  stateText_->setObjectName(QStringLiteral("profileState"));
  stateText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Wide enough for the longer of the two state texts with its mark.
  stateText_->setMinimumWidth(
      stateText_->fontMetrics().horizontalAdvance(CoreText(kControllerStateText) + QStringLiteral(" *")) + 8);
  combo_->setObjectName(QStringLiteral("profileCombo"));
  combo_->setAccessibleName(tr("Профиль"));
  // The state beside the list is its visible label.
  stateText_->setBuddy(combo_);
  // Icon-only buttons: the tool tip is also what a screen reader says.
  saveButton_->setToolTip(tr("Сохранить профиль"));
  saveButton_->setAccessibleName(saveButton_->toolTip());
  deleteButton_->setToolTip(tr("Удалить профиль"));
  deleteButton_->setAccessibleName(deleteButton_->toolTip());
  combo_->setMinimumWidth(130);
  combo_->setMaxVisibleItems(12);
  connect(combo_, &QComboBox::activated, this, &ProfileBar::OnProfileActivated);
  connect(saveButton_, &QToolButton::clicked, this, &ProfileBar::SaveProfile);
  connect(deleteButton_, &QToolButton::clicked, this, &ProfileBar::DeleteProfile);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(stateText_);
  row->addWidget(combo_);
  row->addWidget(saveButton_);
  row->addWidget(deleteButton_);
  row->addStretch(1);
  setFocusProxy(combo_);

  // The store calls this at each write and gets the name selected at that moment. It captures the
  // bar, so the destructor has to take it away again.
  settings_.SetLastProfileSource([this] { return selector_.SelectedProfileName(); });
}

// With an empty source the store writes the name from its own values, so a save after the bar is
// gone does not reach into it. The store is held by reference and must outlive the bar.
ProfileBar::~ProfileBar() { settings_.SetLastProfileSource({}); }

// ------------------------------------------------------------- selector

void ProfileBar::ShowFirstProfile() {
  FillSelector();
  // Files the list leaves out are told once, without holding the start up.
  if (!profiles_->Skipped().empty())
    ShowNotice(window(), MessageIcon::kWarning, CoreText(SkippedProfilesText(profiles_->Skipped())));
  // The first profile (or the defaults) is shown before the settings file
  // may name another.
  configuration_.Show(profiles_->FirstOrDefault());
  // Index 0 is set even when the list is empty and the defaults are shown.
  selector_.SetCurrentProfile(0);
  SetFileState();
}

void ProfileBar::FillSelector() {
  std::vector<std::string> names;
  for (int i = 0; i < profiles_->Count(); ++i) names.push_back(profiles_->NameAt(i));
  selector_.Fill(names);
  SyncSelector();
}

void ProfileBar::SyncSelector() {
  // Clearing and refilling move the current index; the blocker keeps those moves from going out as
  // signals.
  const QSignalBlocker quiet(combo_);
  combo_->clear();
  for (const std::string& entry : selector_.Entries()) combo_->addItem(FromCp1251(entry));
  combo_->setCurrentIndex(selector_.SelectedEntry());
  stateText_->setText(CoreText(selector_.StateText()));
  // Heard with the list: whose profile it is and the mark of unsaved changes.
  combo_->setAccessibleDescription(stateText_->text());
  // Both conditions must hold. Every sync sets this again, so a refill while switching is off
  // cannot bring the button back.
  deleteButton_->setEnabled(switchingEnabled_ && selector_.DeleteEnabled());
}

void ProfileBar::SetSwitchingEnabled(bool enabled) {
  switchingEnabled_ = enabled;
  combo_->setEnabled(enabled);
  saveButton_->setEnabled(enabled);
  // The delete button is left to the sync, since it also depends on the selection.
  SyncSelector();
}

void ProfileBar::SetFileState() {
  selector_.SetFileState();
  SyncSelector();
}

void ProfileBar::SetControllerState() {
  selector_.SetControllerState();
  SyncSelector();
}

void ProfileBar::MarkModified() {
  selector_.MarkModified();
  SyncSelector();
}

bool ProfileBar::ProfileExists(const std::string& name) const { return profiles_->Find(name) >= 0; }

// Leaves the combo box and the state text alone; callers follow with SetFileState, which redraws
// the row.
void ProfileBar::ShowProfile(int profile) {
  selector_.SetCurrentProfile(profile);
  configuration_.Show(profiles_->RecordAt(profile));
}

void ProfileBar::SelectLastProfile(const std::string& name) {
  const int index = profiles_->Find(name);
  // A name the list does not know leaves the selection and the pages as they were.
  if (index < 0) return;
  selector_.SelectEntry(selector_.EntryOfProfile(index));
  ShowProfile(index);
  SetFileState();
}

// -------------------------------------------------------------- saving

bool ProfileBar::SaveProfileUnder(const std::string& name) {
  // Works on a copy, so pages that cannot be stored leave the current configuration untouched.
  DeviceConfig config = configuration_.Current();
  if (!configuration_.StorePagesForSave(&config)) {
    ShowMessage(window(), MessageIcon::kNone, Q(kStoreFailed));
    return false;
  }
  configuration_.SetCurrent(config);
  // A name already in the list has its record replaced without a question; otherwise a profile is
  // added, and Add may refuse the name.
  const int index = profiles_->Find(name);
  if (index >= 0) {
    profiles_->SetName(index, name);
    profiles_->SetRecord(index, config);
  } else if (!profiles_->Add(name, config)) {
    ShowMessage(window(), MessageIcon::kWarning, CoreText(ProfileNameProblemText(ExamineProfileName(name))));
    return false;
  }
  // A failed write has been reported; the list in memory keeps the profile
  // for the next save, and the caller keeps the selection and the mark.
  return profiles_->SaveAll();
}

void ProfileBar::SaveProfile() {
  ProfileNameDialog dialog(FromCp1251(selector_.SaveDialogName()), window());
  if (dialog.exec() != QDialog::Accepted) return;
  const std::string name = dialog.Name();
  // Only a good save changes the selection.
  if (!SaveProfileUnder(name)) return;
  // The list may have grown, so the entries are rebuilt before the profile's index is looked up
  // and turned into an entry.
  FillSelector();
  const int index = profiles_->Find(name);
  selector_.SelectEntry(selector_.EntryOfProfile(index));
  selector_.SetCurrentProfile(index);
  settings_.Save();
  SetFileState();
}

void ProfileBar::DeleteProfile() {
  if (profiles_->Count() == 0) return;
  const int current = selector_.CurrentProfile();
  const std::string name = profiles_->NameAt(current);
  if (ShowMessage(window(), MessageIcon::kQuestion, CoreText(DeleteProfileQuestion(name)), MessageButtons::YesNo) !=
      MessageAnswer::Yes)
    return;
  // The count tells whether Delete worked: 3 before and 2 after goes on, still 3 means nothing was
  // removed.
  const int before = profiles_->Count();
  const int next = profiles_->Delete(current);
  // The file could not be deleted: the list, the pages and their edits stay.
  if (profiles_->Count() == before) return;
  // Must come before EntryOfProfile, so that the index in next is turned into an entry of the
  // shortened list.
  FillSelector();
  // A negative index means there is no profile to move to, so the pages get what FirstOrDefault
  // gives.
  if (next < 0) {
    selector_.SetCurrentProfile(0);
    configuration_.Show(profiles_->FirstOrDefault());
  } else {
    selector_.SelectEntry(selector_.EntryOfProfile(next));
    ShowProfile(next);
  }
  SetFileState();
  settings_.Save();
}

// ----------------------------------------------------------- switching

void ProfileBar::ConfirmLeavingChanges(const char* writeQuestion, std::function<void()> proceed,
                                       std::function<void()> cancelled) {
  // The cancelled callback may be left out, and calling an empty std::function would throw; the
  // wrapper makes cancelling possible in every branch.
  const auto cancel = [cancelled] {
    if (cancelled) cancelled();
  };
  MessageAnswer answer = MessageAnswer::No;
  switch (selector_.PendingChanges()) {
    case PendingQuestion::kNone:
      proceed();
      return;
    case PendingQuestion::kSaveProfile: {
      const std::string name = selector_.CurrentProfileName();
      answer = ShowMessage(window(), MessageIcon::kQuestion, CoreText(SaveProfileQuestion(name)),
                           MessageButtons::YesNoCancel);
      // No drops the changes and goes on. Yes goes on only if the save succeeded; a failed save
      // counts as Cancel, so the edits are not lost.
      if (answer == MessageAnswer::No || (answer == MessageAnswer::Yes && SaveProfileUnder(name)))
        proceed();
      else
        cancel();
      return;
    }
    case PendingQuestion::kWriteController:
      answer = ShowMessage(window(), MessageIcon::kQuestion, CoreText(writeQuestion), MessageButtons::YesNoCancel);
      if (answer == MessageAnswer::No) {
        proceed();
      } else if (answer == MessageAnswer::Yes) {
        // Both callbacks are captured by value, because the result of the write may arrive after
        // this function has returned.
        configuration_.Write([proceed, cancel](bool written) { written ? proceed() : cancel(); });
      } else {
        cancel();
      }
      return;
  }
}

// By now the combo box shows the new entry while selector_ still holds the old one. With entry 2
// selected and entry 4 picked, Cancel leaves the selector at 2 and SyncSelector puts the box back
// to 2.
void ProfileBar::OnProfileActivated(int entry) {
  if (entry == selector_.SelectedEntry()) return;  // nothing changes
  // Cancel, or a save or write that failed: the previous entry, the pages
  // and their mark stay.
  ConfirmLeavingChanges(
      kWriteBeforeSwitchQuestion,
      [this, entry] {
        // The selector takes the new entry only here, after the question. A negative result means
        // the entry brings no profile to show, so the pages stay and only the row is redrawn.
        const int profile = selector_.TakeUserSelection(entry);
        if (profile < 0) {
          SyncSelector();
          return;
        }
        ShowProfile(profile);
        settings_.Save();
        SetFileState();
      },
      [this] { SyncSelector(); });
}

}  // namespace orvanta::gui
