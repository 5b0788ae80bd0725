#pragma once
// The report exports without the moment they were written, for comparing two
// exports of the same reports made at different times.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "reports/dispatch_export.h"

namespace testutil {

// The text table after its first two lines (which carry the creation time).
inline std::string AfterTitle(const std::string& text) {
  const size_t first = text.find("\r\n");
  const size_t second = first == std::string::npos ? first : text.find("\r\n", first + 2);
  return second == std::string::npos ? std::string() : text.substr(second + 2);
}

// The dispatch file with the two current times of every record blanked.
inline std::string WithoutClock(std::string file) {
  for (size_t at = 0; at + orvanta::kDispatchRecordSize <= file.size();) {
    std::fill(file.begin() + ptrdiff_t(at + 16), file.begin() + ptrdiff_t(at + 32), '\0');
    uint32_t text = 0;
    std::memcpy(&text, file.data() + at + 76, 4);
    at += orvanta::kDispatchRecordSize + text;
  }
  return file;
}

}  // namespace testutil
