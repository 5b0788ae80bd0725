/*
 * Refuses a bad name during parsing: the validator returns the fault's text, and CLI11 takes an
 * empty text as acceptance.
 */
#include "file_to_write.h"

#include "fileio/windows_file_name.h"
#include "platform/utf8_path.h"

namespace orvanta::cli {

CLI::Validator FileToWrite() {
  return CLI::Validator(
      [](std::string& text) {
        const std::filesystem::path path = PathFromUtf8(text);
        return FileNameFaultText(path, CheckNameOfFileToWrite(path));
      },
      "", "file to write");
}

}  // namespace orvanta::cli
