#include "reports/export_file.h"

#include "fileio/atomic_file.h"
#include "fileio/write_failure.h"
#include "text/user_language.h"

namespace orvanta {

ExportResult WriteExportFile(const std::filesystem::path& path, std::string_view content,
                             const MessageSink& messages) {
  std::error_code error;
  const WriteOutcome outcome =
      WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size()), &error);
  if (outcome == WriteOutcome::kWritten) return ExportResult::kWritten;
  Tell(messages, MessageIcon::kError,
       std::string(text::UserText(kExportWriteErrorText)) + "\n" + WriteFailureDetails(path, error));
  return outcome == WriteOutcome::kNotCreated ? ExportResult::kNotCreated : ExportResult::kWriteFailed;
}

}  // namespace orvanta
