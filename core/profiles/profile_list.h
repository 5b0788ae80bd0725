#pragma once
// The named profiles: configuration records kept as files in the data
// directory, read once at start and afterwards held in memory; every save
// or delete writes all files again. Names are Windows-1251 text, compared
// exactly; "---" is never a name.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "config/defaults.h"
#include "config/devcfg.h"
#include "fileio/user_message.h"
#include "text/user_language.h"

namespace orvanta {

// A file in the profile directory that looks like a profile ("*.ovp") but
// whose name the profile rule refuses: left on the disk as it is, and not
// listed.
struct SkippedProfileFile {
  std::string fileName;  // UTF-8
  std::string reason;    // UTF-8, the user's language
};

class ProfileList {
 public:
  // Stores the directory and loads every profile in it. `defaults` makes
  // the configuration used when there is no profile.
  explicit ProfileList(std::filesystem::path directory, orvanta::MessageSink messages = {},
                        ConfigDefaults defaults = {});

  // Forgets all profiles and reads the directory again: every regular file
  // "<name>.ovp" (lower case) of exactly 164 bytes whose name is a valid
  // profile name, in file-name order. The "*.ovp" files whose names the
  // rule refuses are kept in Skipped().
  void Load();
  const std::vector<SkippedProfileFile>& Skipped() const { return skipped_; }
  // Writes every profile's file, each atomically, in index order. Stops at
  // the first failure with the message of the failure and returns false.
  bool SaveAll();

  int Count() const { return int(names_.size()); }
  const std::filesystem::path& Directory() const { return directory_; }

  // Index of the profile with exactly this name, or -1.
  int Find(std::string_view name) const;
  // Appends; false (nothing changes) for a name that CheckProfileName refuses.
  bool Add(std::string_view name, const DeviceConfig& record);
  // Replace, only when index is a profile index (and, for the name, a valid one).
  bool SetName(int index, std::string_view name);
  void SetRecord(int index, const DeviceConfig& record);
  // The name, or the empty text outside 0..Count()-1.
  std::string NameAt(int index) const;
  // The record; the default configuration outside 0..Count()-1.
  DeviceConfig RecordAt(int index) const;
  // Profile 0, or the default configuration when there is none.
  DeviceConfig FirstOrDefault() const;
  // Deletes profile `index` and its file, then writes the remaining files
  // again. Returns the index to show next: -1 for no profile index (or no
  // profile left), `index` again when the file could not be deleted (with a
  // message; nothing removed), index - 1 after deleting the last profile.
  int Delete(int index);

  // The configuration for "no profile": the defaults routine on a record
  // whose other fields are zero and whose phone numbers are absent.
  static DeviceConfig DefaultConfiguration(const ConfigDefaults& defaults = {});

  static constexpr const char* kOpenFailedText = OV_TEXT("Ну удалось открыть файл для записи профиля!");
  static constexpr const char* kWriteFailedText = OV_TEXT("Не удалось записать информациюю о профиле в файл!");

 private:
  std::filesystem::path directory_;
  orvanta::MessageSink messages_;
  ConfigDefaults defaults_;
  std::vector<std::string> names_;
  std::vector<DeviceConfig> records_;
  std::vector<SkippedProfileFile> skipped_;
};

// What the user is told of skipped files (UTF-8, the user's language): that
// they are left as they are, and why each is not listed, one file a line.
// Empty when none was skipped.
std::string SkippedProfilesText(const std::vector<SkippedProfileFile>& skipped);

}  // namespace orvanta
