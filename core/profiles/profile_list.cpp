/*
 * Keeps the profiles of one directory in memory as two parallel vectors, names_ and records_,
 * where one index means one profile, and moves them between memory and disk. Load fills both
 * through Add and sets aside in skipped_ the profile files whose names are refused. Add, SetName
 * and SetRecord change memory alone; files are written when SaveAll runs, which Delete also calls
 * once its own file is gone. Failures to write or delete are told to the user through messages_.
 */
#include "profiles/profile_list.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "fileio/write_failure.h"
#include "profiles/profile_file.h"
#include "platform/native_file.h"
#include "platform/utf8_path.h"
#include "profiles/profile_name.h"
#include "text/user_language.h"

namespace orvanta {

namespace {

bool ValidIndex(int index, size_t count) { return index >= 0 && size_t(index) < count; }

}  // namespace

ProfileList::ProfileList(std::filesystem::path directory, orvanta::MessageSink messages,
                           ConfigDefaults defaults)
    : directory_(std::move(directory)), messages_(std::move(messages)), defaults_(std::move(defaults)) {
  Load();
}

void ProfileList::Load() {
  names_.clear();
  records_.clear();
  skipped_.clear();
  // The directory's own order is arbitrary on Linux; file-name order gives
  // the same list on every start.
  std::vector<std::pair<std::string, std::string>> entries;  // file name, profile name
  // With an error code, a directory that cannot be opened throws nothing: the loop ends at once
  // and the list stays empty. An error partway ends it too, and the entries found so far are kept.
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory_, error), end; !error && it != end; it.increment(error)) {
    const std::string fileName = orvanta::PathToUtf8(it->path().filename());
    if (!HasProfileExtension(fileName)) continue;
    std::string name;
    const ProfileNameCheck check = ExamineProfileFileName(fileName, &name);
    if (check.problem == ProfileNameProblem::kNone)
      entries.emplace_back(fileName, std::move(name));
    else
      skipped_.push_back({fileName, ProfileNameReason(check)});
  }
  // Pairs compare by file name first, byte by byte: "10.ovp" comes before "9.ovp" because '1' is
  // less than '9'.
  std::sort(entries.begin(), entries.end());
  std::sort(skipped_.begin(), skipped_.end(),
            [](const SkippedProfileFile& a, const SkippedProfileFile& b) { return a.fileName < b.fileName; });
  // A well-named file that ReadProfileFile refuses is passed over without an entry in skipped_.
  for (const auto& [fileName, name] : entries) {
    DeviceConfig record;
    if (orvanta::ReadProfileFile(directory_ / orvanta::PathFromUtf8(fileName), &record)) Add(name, record);
  }
}

bool ProfileList::SaveAll() {
  for (size_t i = 0; i < names_.size(); ++i) {
    const auto path = orvanta::ProfileFilePath(directory_, names_[i]);
    std::error_code error;
    // Without a path nothing is tried on disk: the outcome is kNotCreated, `error` stays clear and
    // the message names the directory.
    const orvanta::WriteOutcome outcome =
        path ? orvanta::WriteProfileFile(*path, records_[i], &error) : orvanta::WriteOutcome::kNotCreated;
    if (outcome == orvanta::WriteOutcome::kWritten) continue;
    // The text of the original program, then the file and the cause.
    const char* text = outcome == orvanta::WriteOutcome::kNotCreated ? kOpenFailedText : kWriteFailedText;
    orvanta::Tell(messages_, orvanta::MessageIcon::kError,
                  std::string(orvanta::text::UserText(text)) + "\r\n" +
                      orvanta::WriteFailureDetails(path.value_or(directory_), error, "\r\n"));
    // Profiles before this index are already written; those after it have not been tried.
    return false;
  }
  return true;
}

int ProfileList::Find(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return int(i);
  return -1;
}

// Does not look for an equal name in the list; Find returns the first of several. Both vectors
// must grow together, or names and records drift apart.
bool ProfileList::Add(std::string_view name, const DeviceConfig& record) {
  if (orvanta::CheckProfileName(name) != orvanta::ProfileNameProblem::kNone) return false;
  names_.emplace_back(name);
  records_.push_back(record);
  return true;
}

bool ProfileList::SetName(int index, std::string_view name) {
  if (!ValidIndex(index, names_.size()) || orvanta::CheckProfileName(name) != orvanta::ProfileNameProblem::kNone)
    return false;
  names_[size_t(index)] = std::string(name);
  return true;
}

void ProfileList::SetRecord(int index, const DeviceConfig& record) {
  if (ValidIndex(index, records_.size())) records_[size_t(index)] = record;
}

std::string ProfileList::NameAt(int index) const {
  return ValidIndex(index, names_.size()) ? names_[size_t(index)] : std::string();
}

DeviceConfig ProfileList::RecordAt(int index) const {
  return ValidIndex(index, records_.size()) ? records_[size_t(index)] : DefaultConfiguration(defaults_);
}

DeviceConfig ProfileList::FirstOrDefault() const { return RecordAt(0); }

DeviceConfig ProfileList::DefaultConfiguration(const ConfigDefaults& defaults) {
  DeviceConfig record{};
  // Bytes of 0xFF mark a phone number as absent, so zeroing the record is not enough for these
  // four fields.
  for (uint8_t* phone : {record.hangUpNumber, record.smsCenter, record.smsNumber1, record.smsNumber2})
    std::memset(phone, 0xFF, kPhoneFieldSize);
  if (!SetDefaults(&record, defaults)) SetDefaults(&record);
  return record;
}

int ProfileList::Delete(int index) {
  if (!ValidIndex(index, names_.size())) return -1;
  const auto path = orvanta::ProfileFilePath(directory_, names_[size_t(index)]);
  // A file that is already gone counts as deleted: the user wants it gone.
  int error = 0;
  if (path && !orvanta::platform::RemoveFile(*path, &error) && error != ENOENT) {
    orvanta::Tell(messages_, orvanta::MessageIcon::kNone,
                  orvanta::text::UserFormat(OV_TEXT("Не удалось удалить профиль.\r\nФайл: %s\r\nОшибка: %i"),
                                            orvanta::PathToUtf8(*path).c_str(), error));
    return index;
  }
  // The file goes first and the entry after it, so a failed removal leaves the profile listed.
  // Both erases must precede SaveAll, which would otherwise write the deleted file again.
  names_.erase(names_.begin() + index);
  records_.erase(records_.begin() + index);
  SaveAll();
  // With three profiles, deleting index 1 returns 1, now the former third; deleting index 2 leaves
  // Count() at 2, so 1 is returned.
  if (index == Count()) return index - 1;  // -1 when no profile is left
  return index;
}

std::string SkippedProfilesText(const std::vector<SkippedProfileFile>& skipped) {
  if (skipped.empty()) return {};
  std::string text = orvanta::text::UserText(
      OV_TEXT("Эти файлы в папке профилей не показаны в списке: их имена не годятся для профиля. Файлы оставлены "
              "как есть; переименуйте их, чтобы профили появились в списке."));
  for (const SkippedProfileFile& file : skipped)
    text += "\r\n" + file.fileName + ": " + file.reason;
  return text;
}

}  // namespace orvanta
