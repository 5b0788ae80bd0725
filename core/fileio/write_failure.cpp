#include "fileio/write_failure.h"

#include <cerrno>
#include <cstring>

#include "fileio/windows_file_name.h"
#include "platform/utf8_path.h"
#include "text/user_language.h"

namespace orvanta {

std::string DescribeFileWriteError(const std::error_code& error) {
  using text::UserFormat;
  using text::UserText;
  switch (error.value()) {
    case EACCES:
    case EPERM: return UserText(OV_TEXT("нет прав на запись в эту папку"));
    case EROFS: return UserText(OV_TEXT("диск или папка только для чтения"));
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return UserText(OV_TEXT("на диске не хватает места"));
    case ENOTDIR: return UserText(OV_TEXT("на месте папки в пути стоит файл"));
    case ENOENT: return UserText(OV_TEXT("папка не найдена"));
    case EISDIR: return UserText(OV_TEXT("под этим именем уже есть папка"));
    case EINVAL: return UserText(OV_TEXT("имя файла недопустимо"));
    case 0: return UserText(OV_TEXT("ошибка записи"));
    default: return UserFormat(OV_TEXT("ошибка записи: %s"), std::strerror(error.value()));
  }
}

std::string DescribeFileWriteError(const std::filesystem::path& path, const std::error_code& error) {
  if (const FileNameCheck name = CheckNameOfFileToWrite(path); !name.ok()) return FileNameFaultText(path, name);
  return DescribeFileWriteError(error);
}

std::string WriteFailureDetails(const std::filesystem::path& path, const std::error_code& error,
                                const char* lineBreak) {
  return text::UserFormat(OV_TEXT("Файл: %s"), PathToUtf8(path).c_str()) + lineBreak +
         text::UserFormat(OV_TEXT("Ошибка: %s"), DescribeFileWriteError(path, error).c_str());
}

}  // namespace orvanta
