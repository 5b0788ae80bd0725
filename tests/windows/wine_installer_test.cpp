// The desktop program's delivery for Windows under Wine: the installer
// installs silently into Program Files with its Start-menu entry and its
// "Apps & features" entry, the installed program answers --version and opens
// its window, keeps its data in %APPDATA%\orvanta-setup, and the silent
// uninstall removes the program and keeps that data; the portable ZIP keeps
// its data beside itself. Skipped when the build made no installer.
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "config/devcfg.h"
#include "version/version.h"
#include "windows/window_checks_fixture.h"
#include "windows/wine_environment.h"

namespace {

namespace fs = std::filesystem;
using testutil::CliResult;
using wine::WaitFor;
using wine::WineEnvironment;
using wine::WinePath;
using wine::WithLf;

const std::string kUninstallKey = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Orvanta-Setup";

// Every file under `root`, as paths relative to it.
std::set<fs::path> FilesUnder(const fs::path& root) {
  std::set<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root));
  return files;
}

// Whether `program` has a top-level window titled `title` on `display`.
bool HasWindow(const std::string& display, const std::string& title, const std::string& program) {
  const std::string command = "xwininfo -root -tree -display " + display + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return false;
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  ::pclose(pipe);
  return text.find("\"" + title + "\": (\"" + program + "\"") != std::string::npos;
}

class WindowsDelivery : public testing::Test {
 protected:
  void SetUp() override {
    if (std::string(ORVANTA_WINDOWS_INSTALLER).empty()) GTEST_SKIP() << "no Windows installer was built";
  }
  static const WineEnvironment& Wine() { return *WineEnvironment::instance; }
  static fs::path InstallFolder() { return Wine().DriveC() / "Program Files" / "Orvanta-Setup"; }
  static fs::path AppDataFolder() {
    const passwd* user = ::getpwuid(::getuid());  // Wine names the Windows user after the Linux one
    return Wine().DriveC() / "users" / (user ? user->pw_name : "") / "AppData" / "Roaming" / "orvanta-setup";
  }
  static fs::path StartMenuEntry() {
    return Wine().DriveC() / "ProgramData" / "Microsoft" / "Windows" / "Start Menu" / "Programs" / "Orvanta-Setup.lnk";
  }
  // The profiles a copy of orvanta-cli.exe offers: those of its data directory.
  static std::string ProfilesOf(const fs::path& folder) {
    const CliResult listed = Wine().RunWindows((folder / "orvanta-cli.exe").string(), {"profiles"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    return WithLf(listed.out);
  }
  static void WriteProfile(const fs::path& file) {
    fs::create_directories(file.parent_path());
    const orvanta::DeviceConfig record{};
    testutil::WriteAll(file, std::string(reinterpret_cast<const char*>(&record), sizeof record));
  }
};

TEST_F(WindowsDelivery, InstallsRunsAndUninstallsKeepingTheUsersData) {
  const CliResult installed = Wine().RunWindows(ORVANTA_WINDOWS_INSTALLER, {"/S"});
  ASSERT_EQ(installed.status, 0) << installed.err;

  // Exactly the deployment folder, and the uninstaller.
  std::set<fs::path> expected = FilesUnder(ORVANTA_WINDOWS_FOLDER);
  expected.insert("uninstall.exe");
  EXPECT_EQ(FilesUnder(InstallFolder()), expected);
  EXPECT_TRUE(fs::exists(StartMenuEntry()));
  EXPECT_FALSE(fs::exists(Wine().DriveC() / "users" / "Public" / "Desktop" / "Orvanta-Setup.lnk"));

  const CliResult entry = Wine().RunWindows("reg", {"query", kUninstallKey});
  ASSERT_EQ(entry.status, 0) << entry.err;
  const std::string folder = "C:\\Program Files\\Orvanta-Setup";
  for (const std::string& value : std::vector<std::string>{
           "DisplayName    REG_SZ    Orvanta-Setup", "DisplayVersion    REG_SZ    " + std::string(orvanta::kVersion),
        "Publisher    REG_SZ    Orvanta-Setup developers", "DisplayIcon    REG_SZ    " + folder + "\\orvanta-setup.exe,0",
        "UninstallString    REG_SZ    \"" + folder + "\\uninstall.exe\"",
        "QuietUninstallString    REG_SZ    \"" + folder + "\\uninstall.exe\" /S", "EstimatedSize    REG_DWORD    0x"}) {
    EXPECT_NE(entry.out.find(value), std::string::npos) << value << "\n" << entry.out;
  }

  const CliResult version = Wine().RunWindows((InstallFolder() / "orvanta-setup.exe").string(), {"--version"});
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(WithLf(version.out), orvanta::VersionText("orvanta-setup") + "\n");

  // The window opens on a display of its own; the program, installed, writes
  // its settings into the user's folder although Program Files is writable
  // under Wine.
  {
    ASSERT_FALSE(Wine().Display().empty()) << "Xvfb did not start";
    const pid_t program = Wine().StartWindows((InstallFolder() / "orvanta-setup.exe").string(),
                                              {"--port", "COM7", "--lang", "en"});
    ASSERT_GT(program, 0);
    EXPECT_TRUE(WaitFor([&] { return HasWindow(Wine().Display(), "Orvanta-Setup", "orvanta-setup.exe"); }))
        << testutil::ReadAll(Wine().Dir() / "started.err");
    EXPECT_TRUE(WaitFor([&] { return fs::exists(AppDataFolder() / "orvanta.ini"); }));
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
  }
  EXPECT_FALSE(fs::exists(InstallFolder() / "orvanta.ini"));
  WriteProfile(AppDataFolder() / "парк.ovp");
  EXPECT_NE(ProfilesOf(InstallFolder()).find("парк\n"), std::string::npos);

  const CliResult uninstalled = Wine().RunWindows((InstallFolder() / "uninstall.exe").string(), {"/S"});
  EXPECT_EQ(uninstalled.status, 0) << uninstalled.err;
  // The uninstaller goes on from a copy of itself after uninstall.exe has
  // returned; its last step removes the "Apps & features" entry, so the rest
  // is looked at once that has gone.
  EXPECT_TRUE(WaitFor([&] { return Wine().RunWindows("reg", {"query", kUninstallKey}).status != 0; }));
  EXPECT_FALSE(fs::exists(InstallFolder()));
  EXPECT_FALSE(fs::exists(StartMenuEntry()));
  EXPECT_TRUE(fs::exists(AppDataFolder() / "orvanta.ini"));
  EXPECT_TRUE(fs::exists(AppDataFolder() / "парк.ovp"));
}

// Installed again over itself, with the desktop shortcut asked for: the
// version before is removed by its own uninstaller first, so the folder is
// again exactly the deployment folder; the uninstall removes the shortcut too.
TEST_F(WindowsDelivery, InstallsOverItselfWithTheDesktopShortcutAskedFor) {
  const fs::path desktopShortcut = Wine().DriveC() / "users" / "Public" / "Desktop" / "Orvanta-Setup.lnk";
  ASSERT_EQ(Wine().RunWindows(ORVANTA_WINDOWS_INSTALLER, {"/S"}).status, 0);
  EXPECT_FALSE(fs::exists(desktopShortcut));
  testutil::WriteAll(InstallFolder() / "platforms" / "qleftover.dll", "an older version's file");
  ASSERT_EQ(Wine().RunWindows(ORVANTA_WINDOWS_INSTALLER, {"/S", "/DESKTOPSHORTCUT"}).status, 0);
  EXPECT_TRUE(fs::exists(desktopShortcut));
  EXPECT_TRUE(fs::exists(StartMenuEntry()));
  std::set<fs::path> expected = FilesUnder(ORVANTA_WINDOWS_FOLDER);
  expected.insert("uninstall.exe");
  expected.insert(fs::path("platforms") / "qleftover.dll");  // not the installer's: never removed
  EXPECT_EQ(FilesUnder(InstallFolder()), expected);
  EXPECT_EQ(Wine().RunWindows((InstallFolder() / "uninstall.exe").string(), {"/S"}).status, 0);
  EXPECT_TRUE(WaitFor([&] { return Wine().RunWindows("reg", {"query", kUninstallKey}).status != 0; }));
  EXPECT_FALSE(fs::exists(desktopShortcut));
  EXPECT_FALSE(fs::exists(InstallFolder() / "uninstall.exe"));
  EXPECT_TRUE(fs::exists(InstallFolder() / "platforms" / "qleftover.dll"));
  fs::remove_all(InstallFolder());
}

// The ZIP's copy, marked portable, keeps its data in its own folder; the
// same copy without the mark uses the user's folder as an installed one.
TEST_F(WindowsDelivery, ThePortableCopyKeepsItsDataBesideItself) {
  const fs::path unpacked = Wine().Dir() / "портативная";
  fs::create_directories(unpacked);
  ASSERT_EQ(std::system(("cd '" + unpacked.string() + "' && cmake -E tar xf '" + ORVANTA_WINDOWS_ZIP + "'").c_str()), 0);
  const fs::path copy = unpacked / fs::path(ORVANTA_WINDOWS_FOLDER).filename();
  ASSERT_TRUE(fs::is_regular_file(copy / "orvanta-setup.portable"));
  std::set<fs::path> expected = FilesUnder(ORVANTA_WINDOWS_FOLDER);
  expected.insert("orvanta-setup.portable");
  EXPECT_EQ(FilesUnder(copy), expected);

  WriteProfile(copy / "переносной.ovp");
  WriteProfile(AppDataFolder() / "в профиле пользователя.ovp");
  EXPECT_EQ(ProfilesOf(copy), "переносной\n");
  fs::remove(copy / "orvanta-setup.portable");
  EXPECT_NE(ProfilesOf(copy).find("в профиле пользователя\n"), std::string::npos);
  fs::remove(AppDataFolder() / "в профиле пользователя.ovp");
}

}  // namespace
