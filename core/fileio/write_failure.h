#pragma once
// Why a file could not be written, in the user's terms: the folder is not
// writable, the disk is full, a file stands where the folder should be, ...
// with the path, so that the user knows what to mend.
#include <filesystem>
#include <string>
#include <system_error>

namespace orvanta {

// The cause of a failed write (an errno value in the generic category, as
// the atomic writer reports it), UTF-8 in the user's language.
std::string DescribeFileWriteError(const std::error_code& error);
// The same for a write of `path`: a name the system cannot hold is told as
// such (what is wrong in it), anything else as above.
std::string DescribeFileWriteError(const std::filesystem::path& path, const std::error_code& error);

// "Файл: <path>" and "Ошибка: <cause>" on two lines joined by `lineBreak`
// ("\r\n" in the texts of the original message boxes, "\n" elsewhere).
std::string WriteFailureDetails(const std::filesystem::path& path, const std::error_code& error,
                                const char* lineBreak = "\n");

}  // namespace orvanta
