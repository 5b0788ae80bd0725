#pragma once
// A ZIP file read back with libzip, for the window tests: its entries in
// archive order with their whole contents; empty when it does not open or
// an entry cannot be read.
#include <zip.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvanta::gui::testing {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

inline std::optional<ZipEntries> ReadZip(const std::string& path) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive) return std::nullopt;
  ZipEntries entries;
  bool ok = true;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; ok && i < count; ++i) {
    zip_stat_t info;
    zip_stat_init(&info);
    ok = zip_stat_index(archive, zip_uint64_t(i), 0, &info) == 0;
    zip_file_t* file = ok ? zip_fopen_index(archive, zip_uint64_t(i), 0) : nullptr;
    if (!file) {
      ok = false;
      break;
    }
    std::string content(size_t(info.size), '\0');
    ok = zip_fread(file, content.data(), content.size()) == zip_int64_t(content.size());
    zip_fclose(file);
    entries.emplace_back(info.name, std::move(content));
  }
  zip_close(archive);
  if (!ok) return std::nullopt;
  return entries;
}

inline std::vector<std::string> Names(const ZipEntries& entries) {
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.first);
  return names;
}

// The content of `name`; empty when the archive has no such entry.
inline std::string Content(const ZipEntries& entries, const std::string& name) {
  for (const auto& entry : entries)
    if (entry.first == name) return entry.second;
  return {};
}

}  // namespace orvanta::gui::testing
