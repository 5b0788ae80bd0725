// Which names Windows can hold as file names, and what the user is told of a
// file that cannot be written. Pure rules: this file builds and runs on Linux
// and, cross-built, under Wine.
#include "fileio/windows_file_name.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "fileio/write_failure.h"

using namespace orvanta;

namespace {

// The field what is the character or device the message will name, spelled as in the input; it
// stays empty for faults that concern no single one, such as a control character or a trailing
// dot.
struct NameCase {
  const char* name;
  FileNameFault fault;
  const char* what;
};

TEST(WindowsFileNames, RefuseWhatWindowsCannotHold) {
  // The device is sought in the part before the first dot, with trailing spaces dropped:
  // Nul.tar.gz gives Nul and aux .log gives aux. COM10 and LPT pass because a port name needs
  // exactly one digit. Unlike in a profile name, a slash or backslash gets the same fault as the
  // other forbidden characters.
  const NameCase cases[] = {
      {"report.txt", FileNameFault::kNone, ""},
      {"Отчёт 12.03.csv", FileNameFault::kNone, ""},
      {".hidden", FileNameFault::kNone, ""},
      {"CONSOLE.txt", FileNameFault::kNone, ""},
      {"COM10", FileNameFault::kNone, ""},
      {"LPT", FileNameFault::kNone, ""},
      {"a<b", FileNameFault::kForbiddenCharacter, "<"},
      {"a>b", FileNameFault::kForbiddenCharacter, ">"},
      {"12:30.csv", FileNameFault::kForbiddenCharacter, ":"},
      {"\"q\"", FileNameFault::kForbiddenCharacter, "\""},
      {"a/b", FileNameFault::kForbiddenCharacter, "/"},
      {"a\\b", FileNameFault::kForbiddenCharacter, "\\"},
      {"a|b", FileNameFault::kForbiddenCharacter, "|"},
      {"why?", FileNameFault::kForbiddenCharacter, "?"},
      {"*.csv", FileNameFault::kForbiddenCharacter, "*"},
      {"tab\there", FileNameFault::kControlCharacter, ""},
      {"report.", FileNameFault::kTrailingDotOrSpace, ""},
      {"report ", FileNameFault::kTrailingDotOrSpace, ""},
      {"CON", FileNameFault::kDeviceName, "CON"},
      {"con.txt", FileNameFault::kDeviceName, "con"},
      {"Nul.tar.gz", FileNameFault::kDeviceName, "Nul"},
      {"PRN", FileNameFault::kDeviceName, "PRN"},
      {"aux .log", FileNameFault::kDeviceName, "aux"},
      {"COM1", FileNameFault::kDeviceName, "COM1"},
      {"com9.csv", FileNameFault::kDeviceName, "com9"},
      {"LPT1.txt", FileNameFault::kDeviceName, "LPT1"},
      {"lpt9", FileNameFault::kDeviceName, "lpt9"},
      {"CONOUT$", FileNameFault::kDeviceName, "CONOUT$"},
  };
  for (const NameCase& c : cases) {
    const FileNameCheck check = CheckWindowsFileName(c.name);
    EXPECT_EQ(check.fault, c.fault) << c.name;
    EXPECT_EQ(check.what, c.what) << c.name;
  }
}

// On Windows a file to write is checked by name; elsewhere every name a
// file system holds is the user's to choose.
TEST(WindowsFileNames, FilesToWriteAreCheckedOnWindowsOnly) {
  // Only the last part of the path is at fault here. The same path has to fail on Windows and pass
  // elsewhere, where a colon is an ordinary character in a file name.
  const std::filesystem::path path = std::filesystem::path("out") / "12:30.csv";
#ifdef _WIN32
  EXPECT_EQ(CheckNameOfFileToWrite(path).fault, FileNameFault::kForbiddenCharacter);
#else
  EXPECT_TRUE(CheckNameOfFileToWrite(path).ok());
#endif
  EXPECT_TRUE(CheckNameOfFileToWrite(std::filesystem::path("out") / "report.csv").ok());
}

TEST(WindowsFileNames, FaultsAreToldWithTheName) {
  // The text quotes the file name without its folder, x/con.txt as con.txt, and takes the device
  // or character from what.
  EXPECT_EQ(FileNameFaultText("x/con.txt", {FileNameFault::kDeviceName, "con"}),
            "Имя файла \"con.txt\" Windows отводит устройству con: записанное туда пропадёт.");
  EXPECT_EQ(FileNameFaultText("x/a?b", {FileNameFault::kForbiddenCharacter, "?"}),
            "В имени файла \"a?b\" есть символ \"?\", недопустимый в Windows.");
  EXPECT_EQ(FileNameFaultText("a.", {FileNameFault::kTrailingDotOrSpace, ""}),
            "Имя файла \"a.\" кончается точкой или пробелом: Windows их отбрасывает.");
  EXPECT_EQ(FileNameFaultText("a", {}), "");
}

// The error is an errno value; a zero gets the general phrase with nothing after it.
struct WriteErrorCase {
  int error;
  const char* cause;
};

TEST(FileWriteErrors, AreToldInTheUsersTermsWithThePath) {
  const WriteErrorCase cases[] = {
      {EACCES, "нет прав на запись в эту папку"}, {EPERM, "нет прав на запись в эту папку"},
      {EROFS, "диск или папка только для чтения"}, {ENOSPC, "на диске не хватает места"},
      {EFBIG, "на диске не хватает места"},        {ENOTDIR, "на месте папки в пути стоит файл"},
      {ENOENT, "папка не найдена"},                {EISDIR, "под этим именем уже есть папка"},
      {EINVAL, "имя файла недопустимо"},           {0, "ошибка записи"},
  };
  for (const WriteErrorCase& c : cases)
    EXPECT_EQ(DescribeFileWriteError(std::error_code(c.error, std::generic_category())), c.cause) << c.error;
  // EIO has no phrase of its own: the general one is followed by the system's message, whose
  // wording differs between platforms, so only the start is compared.
  const std::string other = DescribeFileWriteError(std::error_code(EIO, std::generic_category()));
  EXPECT_EQ(other.rfind("ошибка записи: ", 0), 0u) << other;
  const std::filesystem::path file = std::filesystem::path("data") / "orvanta.ini";
  // The line break between the two parts is the caller's choice, and the expected path comes from
  // string() because the separator differs between Linux and Windows.
  EXPECT_EQ(WriteFailureDetails(file, std::error_code(ENOSPC, std::generic_category()), "\r\n"),
            "Файл: " + file.string() + "\r\nОшибка: на диске не хватает места");
}

}  // namespace
