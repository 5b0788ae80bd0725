// The profile selector's states and decisions, without a window.
#include <gtest/gtest.h>

#include "shell/profile_selector.h"

using namespace orvanta;

namespace {
// Without the "---" entry a name's entry number equals its profile number: "alpha" is 0, "beta" is
// 1, "gamma" is 2.
const std::vector<std::string> kNames = {"alpha", "beta", "gamma"};
}

TEST(ProfileSelector, NothingToDeleteWithoutProfiles) {
  ProfileSelector s;
  s.Fill({});
  s.SetFileState();
  EXPECT_FALSE(s.DeleteEnabled());
  s.SetControllerState();  // "---" alone is no profile either
  s.SetFileState();
  EXPECT_FALSE(s.DeleteEnabled());
  s.Fill({"alpha"});
  s.SetFileState();
  EXPECT_TRUE(s.DeleteEnabled());
}

TEST(ProfileSelector, FileAndControllerStates) {
  ProfileSelector s;
  s.Fill(kNames);
  // Fill alone selects nothing, and -1 stands for no selection.
  EXPECT_EQ(s.SelectedEntry(), -1);
  s.SetFileState();
  EXPECT_EQ(s.StateText(), "Профиль считан из файла");
  EXPECT_TRUE(s.DeleteEnabled());

  s.SetControllerState();
  EXPECT_EQ(s.Entries(), (std::vector<std::string>{"---", "alpha", "beta", "gamma"}));
  EXPECT_EQ(s.SelectedEntry(), 0);
  EXPECT_EQ(s.StateText(), "Профиль считан из контроллера");
  EXPECT_FALSE(s.DeleteEnabled());
  EXPECT_FALSE(s.SelectedProfileName());  // "---" is no profile
  // "---" at entry 0 pushes the names down by one, so entry 2 is profile 1, "beta", and the
  // reverse lookup adds the one back.
  EXPECT_EQ(s.ProfileOfEntry(2), 1);
  EXPECT_EQ(s.EntryOfProfile(1), 2);

  s.SetControllerState();  // a second read does not add a second "---"
  EXPECT_EQ(s.EntryCount(), 4);
}

TEST(ProfileSelector, ChangesMarkAndAskTheRightQuestion) {
  ProfileSelector s;
  s.Fill(kNames);
  s.SetCurrentProfile(1);
  s.SelectEntry(1);
  s.SetFileState();
  EXPECT_EQ(s.PendingChanges(), PendingQuestion::kNone);
  s.MarkModified();
  EXPECT_EQ(s.StateText(), "Профиль считан из файла *");
  EXPECT_FALSE(s.DeleteEnabled());
  EXPECT_EQ(s.PendingChanges(), PendingQuestion::kSaveProfile);
  EXPECT_EQ(s.CurrentProfileName(), "beta");

  // Changing the state drops the mark, so the question falls back to kNone. The next mark then
  // asks about the controller rather than the profile, because the question depends on where the
  // shown profile came from.
  s.SetControllerState();
  EXPECT_EQ(s.PendingChanges(), PendingQuestion::kNone);
  s.MarkModified();
  EXPECT_EQ(s.StateText(), "Профиль считан из контроллера *");
  EXPECT_EQ(s.PendingChanges(), PendingQuestion::kWriteController);
}

TEST(ProfileSelector, EmptySelectorIsNeverMarked) {
  ProfileSelector s;
  s.Fill({});
  s.SetFileState();
  // With no names filled in the mark is ignored altogether: no flag, no star in the text and no
  // question.
  s.MarkModified();
  EXPECT_FALSE(s.Modified());
  EXPECT_EQ(s.StateText(), "Профиль считан из файла");
  EXPECT_EQ(s.PendingChanges(), PendingQuestion::kNone);
  EXPECT_FALSE(s.DeleteEnabled());
}

TEST(ProfileSelector, WithoutSelectionTheQuestionNamesTheShownProfile) {
  // Started without a last profile: profile 0 is shown, nothing selected.
  ProfileSelector s;
  s.Fill(kNames);
  s.SetFileState();
  s.MarkModified();
  // The two names have different sources. CurrentProfileName follows the current profile, 0 here,
  // while SaveDialogName needs a selected entry and stays empty without one.
  EXPECT_EQ(s.SelectedEntry(), -1);
  EXPECT_EQ(s.CurrentProfileName(), "alpha");
  EXPECT_EQ(s.SaveDialogName(), "");
}

TEST(ProfileSelector, ChoosingAProfileUnderTheControllerEntry) {
  ProfileSelector s;
  s.Fill(kNames);
  s.SetControllerState();
  EXPECT_EQ(s.TakeUserSelection(0), -1);  // "---" itself: nothing to load
  EXPECT_EQ(s.EntryCount(), 4);
  // Entry 3 less the "---" is profile 2. Taking it removes "---", so the same name is then
  // selected as entry 2.
  EXPECT_EQ(s.TakeUserSelection(3), 2);   // "gamma"
  EXPECT_FALSE(s.HasControllerEntry());
  EXPECT_EQ(s.Entries(), kNames);
  EXPECT_EQ(s.SelectedEntry(), 2);
  EXPECT_EQ(s.SelectedProfileName(), std::optional<std::string>("gamma"));
  // Only entries 0 to 2 are left, so 7 is out of range and yields -1, just as "---" did.
  EXPECT_EQ(s.TakeUserSelection(7), -1);
}

TEST(ProfileSelector, QuestionTexts) {
  EXPECT_EQ(SaveProfileQuestion("beta"),
            "Изменения в профиле \"beta\" не сохранены.\r\nСохранить изменения в профиль \"beta\"?");
  EXPECT_EQ(DeleteProfileQuestion("beta"), "Вы уверены, что хотите удалить профиль \"beta\"");
  EXPECT_EQ(SaveProfileQuestion("\xcf\xf0\xee\xf4\xe8\xeb\xfc"),  // Windows-1251 "Профиль"
            "Изменения в профиле \"Профиль\" не сохранены.\r\nСохранить изменения в профиль \"Профиль\"?");
}
