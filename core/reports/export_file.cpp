/*
 * Writes an export's bytes through WriteFileAtomically and translates its outcome, telling the
 * user only of a failed write.
 */
#include "reports/export_file.h"

#include "fileio/atomic_file.h"
#include "text/user_language.h"

namespace orvanta {

ExportResult WriteExportFile(const std::filesystem::path& path, std::string_view content,
                             const MessageSink& messages) {
  switch (WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size()))) {
    case WriteOutcome::kWritten:
      return ExportResult::kWritten;
    // Returned without a message, so a caller that wants to report it must check the result.
    case WriteOutcome::kNotCreated:
      return ExportResult::kNotCreated;
    case WriteOutcome::kWriteFailed:
      // Leaves the switch for the shared error path below.
      break;
  }
  Tell(messages, MessageIcon::kError, text::UserText(kExportWriteErrorText));
  return ExportResult::kWriteFailed;
}

}  // namespace orvanta
