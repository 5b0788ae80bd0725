/*
 * Loads an archive into memory as pairs of name and content, which Names and Content then query
 * without opening the archive again. Libzip failures become non-fatal test failures, so the test
 * goes on with whatever entries could be read.
 */
#pragma once
// A ZIP file read back with libzip: its entries in archive order, each with
// its whole content.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testutil {

// The helpers speak the program's own names.
using namespace orvanta;
using ZipEntries = std::vector<std::pair<std::string, std::string>>;

inline ZipEntries ReadZip(const std::filesystem::path& path) {
  ZipEntries entries;
  int error = 0;
  // ZIP_CHECKCONS makes libzip check the archive's headers against each other, so an inconsistent
  // archive fails to open instead of being read leniently.
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  EXPECT_NE(archive, nullptr) << path << ": libzip error " << error;
  if (!archive) return entries;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t info;
    zip_stat_init(&info);
    EXPECT_EQ(zip_stat_index(archive, zip_uint64_t(i), 0, &info), 0);
    std::string content(size_t(info.size), '\0');
    zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
    EXPECT_NE(file, nullptr) << info.name;
    if (!file) continue;
    EXPECT_EQ(zip_fread(file, content.data(), content.size()), zip_int64_t(content.size())) << info.name;
    zip_fclose(file);
    entries.emplace_back(info.name, std::move(content));
  }
  zip_close(archive);
  return entries;
}

inline std::vector<std::string> Names(const ZipEntries& entries) {
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.first);
  return names;
}

// The first entry of that name wins. The reference points into `entries`, so the vector must
// outlive its use.
inline const std::string& Content(const ZipEntries& entries, const std::string& name) {
  // Static, so the reference returned for a missing name stays valid after the call.
  static const std::string none;
  for (const auto& entry : entries)
    if (entry.first == name) return entry.second;
  ADD_FAILURE() << "no " << name << " in the bundle";
  return none;
}

}  // namespace testutil
