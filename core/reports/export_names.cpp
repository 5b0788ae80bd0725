/*
 * Builds default file names and save-dialog filters for the text and dispatch exports. The
 * dispatch name holds no month or year, so it can recur in a later month.
 */
#include "reports/export_names.h"

#include <cstdio>
#include "text/user_language.h"

namespace orvanta {

std::filesystem::path TextExportFileName(const std::filesystem::path& directory, const ControllerTime& localNow,
                                         int controllerId) {
  char name[64];
  // The cast gives %X the unsigned argument it requires: ID 255 on 5 March 2024 gives
  // Reports-20240305-FF.txt.
  std::snprintf(name, sizeof name, "Reports-%02d%02d%02d-%X.txt", localNow.year, localNow.month, localNow.day,
                unsigned(controllerId));
  return directory / name;
}

std::filesystem::path DispatchExportFileName(const std::filesystem::path& directory, const ControllerTime& localNow,
                                             int controllerId) {
  char name[64];
  std::snprintf(name, sizeof name, "%02d%02d%02d%02d.%03i", localNow.day, localNow.hour, localNow.minute,
                localNow.second, controllerId);
  return directory / name;
}

std::string TextExportFilter() { return text::UserText(OV_TEXT("Текстовые документы (*.txt)|*.txt|Все файлы|*.*||")); }

std::string DispatchExportFilter(int controllerId) {
  // Both conversions take the ID with the padding DispatchExportFileName uses, so ID 7 gives *.007
  // in label and pattern alike.
  return text::UserFormat(OV_TEXT("Формат кельмарк (*.%03i)|*.%03i|Все файлы|*.*||"), controllerId, controllerId);
}

}  // namespace orvanta
