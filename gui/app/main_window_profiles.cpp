// The pages and the profile selector: loading and storing the six pages,
// saving, deleting and switching profiles, and the questions asked before
// unsaved changes would be lost.
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include "app/main_window.h"
#include "app/profile_name_dlg.h"
#include "app/shell_texts.h"
#include "profiles/profile_list.h"
#include "profiles/profile_name.h"
#include "widgets/core_text.h"
#include "widgets/cp1251_text.h"
#include "widgets/message_box.h"

using namespace orvanta::gui::texts;
using orvanta::MessageIcon;
using orvanta::PendingQuestion;
using orvanta::gui::MessageAnswer;
using orvanta::gui::MessageButtons;

// ---------------------------------------------------------------- pages

void COrvantaRSetupDlg::LoadPages(const OVDRV_DevCfg_t& config) {
  // Without a port object the pages load with ID 1, the same fallback StorePagesForSave uses, so
  // profiles can be shown and saved with no port.
  LoadAllPages(pages_, config, port_ ? port_->DeviceId() : 1);
}

bool COrvantaRSetupDlg::StorePagesForSave(OVDRV_DevCfg_t* config) {
  // The general page gives the controller ID back with the record.
  int id = port_ ? port_->DeviceId() : 1;
  const bool stored = StorePagesUntilFailure(pages_, *config, &id);
  // The ID starts as the port's own, so this changes nothing unless a page replaced it.
  if (port_) port_->SetDeviceId(id);
  return stored;
}

// Returns 0 when the pages stored; WriteOperation shows any other value in its message and sends
// nothing. Unlike the save path it needs port_ to exist.
int COrvantaRSetupDlg::StorePagesForWrite(OVDRV_DevCfg_t* config) {
  int id = port_->DeviceId();
  const int failedPages = StoreAllPages(pages_, *config, &id);
  port_->SetDeviceId(id);
  return failedPages;
}

// ------------------------------------------------------------- selector

void COrvantaRSetupDlg::FillSelector() {
  std::vector<std::string> names;
  for (int i = 0; i < profiles_->Count(); ++i) names.push_back(profiles_->NameAt(i));
  // The selector works from its own copy of the names, so this has to run after a profile is added
  // or deleted and before EntryOfProfile is asked for the new position.
  selector_.Fill(names);
  SyncSelector();
}

void COrvantaRSetupDlg::SyncSelector() {
  // Clearing, adding and selecting items make the combo box emit index changes. The blocker mutes
  // it until the function returns, so a rebuild is not taken for a choice by the user.
  const QSignalBlocker quiet(profileCombo_);
  profileCombo_->clear();
  for (const std::string& entry : selector_.Entries()) profileCombo_->addItem(orvanta::gui::FromCp1251(entry));
  profileCombo_->setCurrentIndex(selector_.SelectedEntry());
  stateText_->setText(orvanta::gui::CoreText(selector_.StateText()));
  deleteButton_->setEnabled(selector_.DeleteEnabled());
}

void COrvantaRSetupDlg::SetFileState() {
  selector_.SetFileState();
  SyncSelector();
}

void COrvantaRSetupDlg::SetControllerState() {
  selector_.SetControllerState();
  SyncSelector();
}

void COrvantaRSetupDlg::UM_PROFILE_CHANGED() {
  selector_.MarkModified();
  SyncSelector();
}

void COrvantaRSetupDlg::SelectLastProfile(const std::string& name) {
  const int index = profiles_->Find(name);
  // An unknown name leaves the selection, the pages and currentConfig_ as they were.
  if (index < 0) return;
  selector_.SelectEntry(selector_.EntryOfProfile(index));
  selector_.SetCurrentProfile(index);
  currentConfig_ = profiles_->RecordAt(index);
  LoadPages(currentConfig_);
  SetFileState();
}

// ------------------------------------------------------------- saving

bool COrvantaRSetupDlg::SaveProfileUnder(const std::string& name) {
  // The pages are stored into a copy, so a page that fails to store leaves currentConfig_
  // untouched.
  OVDRV_DevCfg_t config = currentConfig_;
  if (!StorePagesForSave(&config)) {
    ShowText(MessageIcon::kNone, kStoreFailed);
    return false;
  }
  currentConfig_ = config;
  const int index = profiles_->Find(name);
  if (index >= 0) {
    // An existing profile is overwritten at its index, so saving under a known name adds no second
    // entry.
    profiles_->SetName(index, name);
    profiles_->SetRecord(index, config);
  } else if (!profiles_->Add(name, config)) {
    orvanta::gui::ShowMessage(this, MessageIcon::kWarning,
                              orvanta::gui::CoreText(orvanta::ProfileNameProblemText(orvanta::CheckProfileName(name))));
    return false;
  }
  // A failed write has been reported; the list in memory keeps the profile
  // for the next save, and the caller keeps the selection and the mark.
  return profiles_->SaveAll();
}

void COrvantaRSetupDlg::SaveProfile() {
  CProfileNameDlg dialog(orvanta::gui::FromCp1251(selector_.SaveDialogName()), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::string name = dialog.Name();
  // Only a good save changes the selection.
  if (!SaveProfileUnder(name)) return;
  // A new profile has no entry until the selector is refilled, and its index is known only from
  // the list, hence fill, find, select.
  FillSelector();
  const int index = profiles_->Find(name);
  selector_.SelectEntry(selector_.EntryOfProfile(index));
  selector_.SetCurrentProfile(index);
  WriteSettings();
  SetFileState();
}

void COrvantaRSetupDlg::DeleteProfile() {
  // With an empty list there is no name to ask about and no record to delete.
  if (profiles_->Count() == 0) return;
  const int current = selector_.CurrentProfile();
  const std::string name = profiles_->NameAt(current);
  if (orvanta::gui::ShowMessage(this, MessageIcon::kQuestion,
                                orvanta::gui::CoreText(orvanta::DeleteProfileQuestion(name)),
                                MessageButtons::YesNo) != MessageAnswer::Yes)
    return;
  // Success is judged by the count, since a negative result also occurs when no profile is left to
  // select: 3 before and 3 after means nothing was deleted, 2 after means it is gone.
  const int before = profiles_->Count();
  const int next = profiles_->Delete(current);
  // The file could not be deleted: the list, the pages and their edits stay.
  if (profiles_->Count() == before) return;
  FillSelector();
  if (next < 0) {
    currentConfig_ = profiles_->FirstOrDefault();
    selector_.SetCurrentProfile(0);
  } else {
    selector_.SelectEntry(selector_.EntryOfProfile(next));
    selector_.SetCurrentProfile(next);
    currentConfig_ = profiles_->RecordAt(next);
  }
  // No question about unsaved changes is asked here: edits made to the deleted profile are
  // replaced along with it.
  LoadPages(currentConfig_);
  SetFileState();
  WriteSettings();
}

// ---------------------------------------------------------- switching

bool COrvantaRSetupDlg::ConfirmLeavingChanges(const char* writeQuestion) {
  // True tells the caller it may replace the pages or close. No gives true without saving, Cancel
  // gives false, and Yes gives the result of the save or write.
  MessageAnswer answer = MessageAnswer::No;
  switch (selector_.PendingChanges()) {
    case PendingQuestion::kNone:
      return true;
    case PendingQuestion::kSaveProfile: {
      const std::string name = selector_.CurrentProfileName();
      answer = orvanta::gui::ShowMessage(this, MessageIcon::kQuestion,
                                         orvanta::gui::CoreText(orvanta::SaveProfileQuestion(name)),
                                         MessageButtons::YesNoCancel);
      return answer == MessageAnswer::No || (answer == MessageAnswer::Yes && SaveProfileUnder(name));
    }
    case PendingQuestion::kWriteController:
      answer = orvanta::gui::ShowMessage(this, MessageIcon::kQuestion, orvanta::gui::CoreText(writeQuestion),
                                         MessageButtons::YesNoCancel);
      // WriteOperation runs only on Yes. It returns false when a page cannot be stored or the
      // controller does not take the data, which keeps the caller from going on.
      return answer == MessageAnswer::No || (answer == MessageAnswer::Yes && WriteOperation());
  }
  return false;
}

void COrvantaRSetupDlg::OnProfileActivated(int entry) {
  if (entry == selector_.SelectedEntry()) return;  // nothing changes
  // Cancel, or a save or write that failed: the previous entry, the pages
  // and their mark stay.
  if (!ConfirmLeavingChanges(orvanta::kWriteBeforeSwitchQuestion)) {
    // The combo box already shows the entry the user picked; rebuilding it from the selector puts
    // the previous one back.
    SyncSelector();
    return;
  }
  // Combo entries and profile indexes are numbered separately, so the entry is translated first. A
  // negative result means there is no profile to load, and the pages stay.
  const int profile = selector_.TakeUserSelection(entry);
  if (profile < 0) {
    SyncSelector();
    return;
  }
  selector_.SetCurrentProfile(profile);
  // Read only after the question, because a Yes there may have just changed the records through
  // SaveProfileUnder.
  currentConfig_ = profiles_->RecordAt(profile);
  LoadPages(currentConfig_);
  WriteSettings();
  SetFileState();
}

// ---------------------------------------------------------------- exit

void COrvantaRSetupDlg::closeEvent(QCloseEvent* event) {
  // No exit in the middle of an exchange; the window stays until it is over.
  if (exchangesRunning_ > 0) {
    event->ignore();
    return;
  }
  if (!ConfirmLeavingChanges(orvanta::kWriteBeforeExitQuestion)) {
    event->ignore();
    return;
  }
  // Set before the poll stops, because ResumePoll checks it and so cannot start the poll again on
  // a port about to close. It is set after the question, as a Yes may still write through the open
  // port.
  closing_ = true;
  PausePoll();
  // PausePoll has waited for the poll thread to end, so it no longer uses the port when it closes.
  port_->Close();
  event->accept();
}
