#include "windows/wine_environment.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace wine {
namespace {

// Starts `program` with `environment` over this process's own, stdin from
// /dev/null and its output going to `out` and `err`. The process id, or -1.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::string>& environment, const std::string& out, const std::string& err) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const auto& mine : environment)
      replaced = replaced || entry.compare(0, mine.find('=') + 1, mine, 0, mine.find('=') + 1) == 0;
    if (!replaced) entries.push_back(entry);
  }
  entries.insert(entries.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (auto& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

// Runs `program` with its output going to files, and waits for the program
// alone: Wine's own helper processes inherit the output and outlive the
// program, so reading pipes to their end could wait as long as they live.
CliResult RunToFiles(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& environment, const fs::path& outputDir) {
  const std::string out = (outputDir / "stdout").string(), err = (outputDir / "stderr").string();
  const pid_t pid = Spawn(program, args, environment, out, err);
  CliResult result;
  int status = 0;
  if (pid > 0) ::waitpid(pid, &status, 0);
  result.status = pid > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = testutil::ReadAll(out);
  result.err = testutil::ReadAll(err);
  return result;
}

// `base` with each NAME=value of `extra` in place of base's NAME, or added.
std::vector<std::string> Merged(std::vector<std::string> base, const std::vector<std::string>& extra) {
  for (const std::string& entry : extra) {
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (std::string& mine : base)
      if (mine.compare(0, name.size(), name) == 0) {
        mine = entry;
        replaced = true;
      }
    if (!replaced) base.push_back(entry);
  }
  return base;
}

// A program of this machine: Wine's loader of 64-bit programs and its server
// (in /usr/lib/wine on Debian), or another one on the PATH.
std::string FindWineProgram(const char* name) {
  std::vector<fs::path> places{"/usr/lib/wine", "/usr/bin"};
  if (const char* path = std::getenv("PATH")) {
    std::string list = path;
    for (size_t start = 0, end; start <= list.size(); start = end + 1) {
      end = list.find(':', start);
      if (end == std::string::npos) end = list.size();
      if (end > start) places.emplace_back(list.substr(start, end - start));
    }
  }
  for (const fs::path& dir : places)
    if (fs::exists(dir / name)) return (dir / name).string();
  return {};
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  // ORVANTA_XVFB_DISPLAYS=FIRST-LAST keeps to those numbers (a machine whose
  // users share out the displays); else Xvfb takes the first free one.
  const char* range = std::getenv("ORVANTA_XVFB_DISPLAYS");
  int first = -1, last = -1;
  if (range && std::sscanf(range, "%d-%d", &first, &last) == 2 && first >= 0 && first <= last) {
    for (int number = first; number <= last && name_.empty(); ++number) Start(":" + std::to_string(number));
  } else {
    Start("");
  }
}

void VirtualDisplay::Start(const std::string& display) {
  int fds[2];
  if (::pipe(fds) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  std::vector<std::string> args{"Xvfb", "-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp"};
  if (!display.empty()) args.insert(args.begin() + 1, display);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::string number;
  char c;
  // The number arrives once the server is ready; a taken display ends it.
  while (pid_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(fds[0]);
  if (!number.empty()) {
    name_ = ":" + number;
  } else if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
}

std::string WinePath(const fs::path& path) {
  std::string text = "Z:" + path.string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

std::string WithLf(std::string text) {
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

void WineEnvironment::SetUp() {
  wine_ = FindWineProgram("wine64");
  server_ = FindWineProgram("wineserver");
  ASSERT_FALSE(wine_.empty()) << "wine64 is not installed";
  ASSERT_FALSE(server_.empty()) << "wineserver is not installed";
  display_ = std::make_unique<VirtualDisplay>();
  // Wine's server keeps its socket folder under TMPDIR: inside the run's
  // folder, it goes with it.
  fs::create_directories(dir_ / "tmp");
  environment_ = {"WINEPREFIX=" + (dir_ / "prefix").string(), "TMPDIR=" + (dir_ / "tmp").string(), "WINEDEBUG=-all",
                  // No Mono or Gecko installer: the programs need neither.
                  "WINEDLLOVERRIDES=mscoree,mshtml=", "DISPLAY=" + display_->Name(), "WAYLAND_DISPLAY=", "TZ=UTC",
                  // Wine reads the command line in the locale's character set.
                  "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  for (const auto& [port, link] : {std::pair{"COM7", ComLink()}, std::pair{"COM8", SecondComLink()}}) {
    const CliResult reg = Run(wine_, {"reg", "add", "HKLM\\Software\\Wine\\Ports", "/v", port, "/d",
                                      link.string(), "/f"});
    ASSERT_EQ(reg.status, 0) << reg.out << reg.err;
  }
  // Qt's default font on Windows is Tahoma, which a new prefix does not see
  // among Wine's own fonts; without a window manager Wine would wait for one
  // whenever a window hides (Managed=N).
  std::error_code ignored;
  for (const auto& font : fs::directory_iterator("/usr/share/wine/fonts", ignored))
    if (font.path().extension() == ".ttf")
      fs::copy_file(font.path(), DriveC() / "windows" / "Fonts" / font.path().filename(),
                    fs::copy_options::skip_existing, ignored);
  const CliResult unmanaged = Run(wine_, {"reg", "add", "HKCU\\Software\\Wine\\X11 Driver", "/v", "Managed", "/d",
                                          "N", "/f"});
  ASSERT_EQ(unmanaged.status, 0) << unmanaged.out << unmanaged.err;
  // The device links are made when the server starts; a persistent server
  // then serves every program of the run without starting again.
  Run(server_, {"-k"});
  Run(server_, {"-w"});
  // The server opens the devices. Without CAP_SYS_ADMIN, like any program
  // on a technician's PC, a port that another program marked exclusive is
  // refused to it, so that a test can hold a COM port busy.
  const std::string setpriv = FindWineProgram("setpriv");
  if (setpriv.empty() || Run(setpriv, {"--bounding-set=-sys_admin", server_, "-p"}).status != 0) Run(server_, {"-p"});
}

void WineEnvironment::TearDown() {
  Run(server_, {"-k"});  // before the display goes, or Wine complains of a broken X connection
  display_.reset();
}

CliResult WineEnvironment::Run(const std::string& program, const std::vector<std::string>& args,
                               const std::vector<std::string>& extraEnvironment) const {
  return RunToFiles(program, args, Merged(environment_, extraEnvironment), dir_.path());
}

CliResult WineEnvironment::RunWindows(const std::string& program, const std::vector<std::string>& args,
                                      const std::vector<std::string>& extraEnvironment) const {
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  return Run(wine_, all, extraEnvironment);
}

pid_t WineEnvironment::StartWindows(const std::string& program, const std::vector<std::string>& args,
                                    const std::vector<std::string>& extraEnvironment,
                                    const std::string& outputName) const {
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  return Spawn(wine_, all, Merged(environment_, extraEnvironment), (dir_ / (outputName + ".out")).string(),
               (dir_ / (outputName + ".err")).string());
}

pid_t WineEnvironment::Start(const std::string& program, const std::vector<std::string>& args,
                             const std::vector<std::string>& extraEnvironment, const std::string& outputName) const {
  return Spawn(program, args, extraEnvironment, (dir_ / (outputName + ".out")).string(),
               (dir_ / (outputName + ".err")).string());
}

void WineEnvironment::PointCom7At(const fs::path& device) const {
  std::error_code ignored;
  fs::remove(ComLink(), ignored);
  fs::create_symlink(device, ComLink());
}

CliResult WineEnvironment::RunWindowsCli(const std::vector<std::string>& args,
                                         const std::vector<std::string>& environment) const {
  // Russian messages, as the Linux program's (tests/common/run_cli.h),
  // whatever language the Wine prefix reports.
  std::vector<std::string> all{"--lang", "ru"};
  all.insert(all.end(), args.begin(), args.end());
  return RunWindows(ORVANTA_WINDOWS_CLI, all, environment);
}

WineEnvironment* const WineEnvironment::instance =
    static_cast<WineEnvironment*>(testing::AddGlobalTestEnvironment(new WineEnvironment));

}  // namespace wine
