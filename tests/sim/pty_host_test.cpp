// The simulator on a real pseudo-terminal: in-process through PtyHost, and
// the orvanta-sim program.
#include "sim/pty_host.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "link/link.h"

using namespace orvanta;

// POSIX leaves this variable for the program to declare; the tests hand it to posix_spawn so that
// the simulator inherits this process's environment.
extern char** environ;

namespace {
using orvanta::sim::Options;
using orvanta::sim::PtyHost;

// Reads from `fd` into the link until `done`, or a minute passes.
template <class Done>
bool ReadUntil(int fd, LinkContext* link, Done done) {
  // The deadline is fixed once, so a trickle of bytes cannot extend it, and the steady clock
  // ignores changes to the system time.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the top, where the condition and the deadline
    // decide.
    if (poll(&p, 1, int(left.count())) <= 0) continue;
    uint8_t buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) ReceiveBytes(link, buffer, size_t(n));
    // One read may carry part of a frame or several frames, so pending ones are drained before
    // `done` is asked again.
    while (DispatchPending(link)) {
    }
  }
  return true;
}

// ASSERT_EQ needs a function returning void, and its failure leaves only this helper, not the
// calling test. A short write counts as a failure, since the rest is not sent later.
void Write(int fd, const LinkContext& link) {
  ASSERT_EQ(write(fd, link.frame.text, link.frame.length), ssize_t(link.frame.length));
}

TEST(PtyHost, AnswersThroughThePseudoTerminalInRawMode) {
  Options options;
  options.reports = 300;
  options.noise = true;
  PtyHost host(options);
  std::string error;
  ASSERT_TRUE(host.Start(&error)) << error;
  ASSERT_FALSE(host.DevicePath().empty());

  // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling terminal.
  const int fd = open(host.DevicePath().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  termios tio{};
  ASSERT_EQ(tcgetattr(fd, &tio), 0);
  // Echo would return the host's own output to it as input, and canonical mode would hold bytes
  // back until a newline. The input and output flags below would change or swallow bytes of a
  // frame.
  EXPECT_FALSE(tio.c_lflag & (ECHO | ICANON));
  EXPECT_FALSE(tio.c_iflag & (ICRNL | INLCR | IXON));
  EXPECT_FALSE(tio.c_oflag & OPOST);

  auto link = std::make_unique<LinkContext>();
  KeyTable keys{};
  MakeKey("", keys.passwordKey);
  InitLink(link.get(), &keys);
  link->currentId = 4;

  BuildRequest(link.get(), kMaskStatus);
  Write(fd, *link);
  // The first status request is met by a challenge. The answer gets no reply of its own, so the
  // status request is repeated straight after it.
  ASSERT_TRUE(ReadUntil(fd, link.get(), [&] { return (link->replyFlags & kFlagChallenge) != 0; }));
  BuildRequest(link.get(), kMaskAnswer);
  Write(fd, *link);
  // Cleared before the repeat, so that the wait below ends on a flag set by a new reply.
  link->replyFlags = 0;
  BuildRequest(link.get(), kMaskStatus);
  Write(fd, *link);
  ASSERT_TRUE(ReadUntil(fd, link.get(), [&] { return (link->replyFlags & kMaskStatus) != 0; }));

  // The program closes and reopens the port; the line stays raw.
  close(fd);
  // No challenge is handled after reopening: the wait below is for the status itself, so the
  // authorisation must outlast the closed port.
  const int again = open(host.DevicePath().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(again, 0);
  ASSERT_EQ(tcgetattr(again, &tio), 0);
  EXPECT_FALSE(tio.c_lflag & ECHO);
  // Without this the flag from the previous reply would end the wait before anything was read.
  link->replyFlags = 0;
  BuildRequest(link.get(), kMaskStatus);
  Write(again, *link);
  ASSERT_TRUE(ReadUntil(again, link.get(), [&] { return (link->replyFlags & kMaskStatus) != 0; }));
  close(again);

  const auto counts = host.Inspect([](const orvanta::sim::Controller& c) { return c.Count(); });
  // Three status requests and one answer were written; the expected two match the status requests
  // that got a status back, one before and one after reopening.
  EXPECT_EQ(counts.requests, 2u);
  EXPECT_EQ(counts.replies, 2u);
  EXPECT_EQ(link->rx.status.writePointer,
            host.Inspect([](const orvanta::sim::Controller& c) { return c.Reports().WritePointer(); }));
  host.Stop();
}

// Stopped, the host's port leads nowhere, so a program polling it cannot open
// the pseudo-terminal that the system hands to the next host with the freed
// number; started again, the host is found under the same name.
TEST(PtyHost, PortLeadsNowhereWhileStoppedAndKeepsItsNameOnRestart) {
  PtyHost host(Options{});
  ASSERT_TRUE(host.Start());
  const std::string port = host.DevicePath();
  // The device path is a symbolic link, and the terminal path is its present target.
  EXPECT_EQ(std::filesystem::read_symlink(port).string(), host.TerminalPath());
  EXPECT_EQ(host.TerminalPath().rfind("/dev/pts/", 0), 0u) << host.TerminalPath();

  host.Stop();
  EXPECT_EQ(host.DevicePath(), port);
  EXPECT_TRUE(host.TerminalPath().empty());
  // Cleared so that the ENOENT checked below can only come from this open.
  errno = 0;
  EXPECT_LT(open(port.c_str(), O_RDWR | O_NOCTTY), 0);
  EXPECT_EQ(errno, ENOENT);
  PtyHost next(Options{});  // may well get the freed number
  ASSERT_TRUE(next.Start());
  // The second host must use a name of its own. If it took over the first one's, the open below
  // would succeed and reach the wrong controller.
  EXPECT_NE(next.DevicePath(), port);
  EXPECT_LT(open(port.c_str(), O_RDWR | O_NOCTTY), 0);

  ASSERT_TRUE(host.Start());
  EXPECT_EQ(host.DevicePath(), port);
  const int fd = open(port.c_str(), O_RDWR | O_NOCTTY);
  EXPECT_GE(fd, 0);
  // EXPECT_GE lets the test go on after a failed open, hence the check before closing.
  if (fd >= 0) close(fd);
}

TEST(OrvantaSim, PrintsItsDeviceKeepsALinkAndRemovesItOnTerm) {
  const std::string program = std::string(ORVANTA_BINARY_DIR) + "/sim/orvanta-sim";
  const std::string link = testing::TempDir() + "orvanta-sim-test-link";
  // Clears a link left by an interrupted run; a missing one is no error here.
  std::filesystem::remove(link);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe's write end, and its copy of the read end is
  // closed.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  // posix_spawn wants mutable, null-terminated strings, so the arguments live in this array, which
  // must outlast the call.
  std::string args[] = {program, "--reports", "200", "--live-interval", "0", "--link", link};
  char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(),
                  args[4].data(), args[5].data(), args[6].data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, read returns 0 if the child exits without printing,
  // instead of leaving the loop below to wait.
  close(out[1]);

  std::string line;
  char c;
  // The line is read a byte at a time, with up to 20 seconds for each, and the loop also ends at
  // end of file.
  pollfd p{out[0], POLLIN, 0};
  while (line.find('\n') == std::string::npos && poll(&p, 1, 20000) > 0 && read(out[0], &c, 1) == 1) line += c;
  close(out[0]);
  ASSERT_FALSE(line.empty());
  line.pop_back();
  EXPECT_EQ(line.rfind("/dev/pts/", 0), 0u) << line;
  EXPECT_EQ(std::filesystem::read_symlink(link).string(), line);

  // The program has to catch the signal and leave with status 0; death by the signal itself would
  // make WIFEXITED false.
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // symlink_status looks at the link itself. Following it would report a leftover link as gone
  // once its terminal had vanished.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

// An IMEI the status record cannot carry is refused before the controller
// starts: digits only, at most 16 of them.
TEST(OrvantaSim, RefusesAnImeiTheStatusCannotCarry) {
  const std::string program = std::string(ORVANTA_BINARY_DIR) + "/sim/orvanta-sim";
  // Each value breaks one rule: a letter within an allowed length, 17 digits, no digits at all,
  // and a sign.
  for (std::string imei : {"35678901234567a", "12345678901234567", "", "-1"}) {
    std::string args[] = {program, "--imei", imei};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // A simulator that took it would run until stopped.
    int status = 0;
    // waitpid with WNOHANG returns 0 while the child runs, so this polls every 10 ms for about a
    // minute. Past that the child is stopped and reaped, so none is left behind.
    for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; waited += 10) {
      if (waited >= 60000) {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "orvanta-sim accepted --imei " << imei;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Refusal means an ordinary exit with a non-zero status; a crash does not pass.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << imei;
  }
}

}  // namespace
