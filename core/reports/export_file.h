#pragma once
// Writing an export file: all or nothing, through a temporary file that is
// renamed over the target only when complete.
#include <filesystem>
#include <string_view>

#include "fileio/user_message.h"
#include "text/user_language.h"

namespace orvanta {

enum class ExportResult { kWritten, kNotCreated, kWriteFailed };

inline constexpr const char* kExportWriteErrorText = OV_TEXT("Ошибка записи файла на диск.");

// A file that cannot be created or written shows "Ошибка записи файла на
// диск." (error icon) with the file and the cause, and leaves any earlier
// file of that name as it was.
ExportResult WriteExportFile(const std::filesystem::path& path, std::string_view content,
                             const MessageSink& messages = {});

}  // namespace orvanta
