/*
 * Carries bytes between a pseudo-terminal and a simulated controller. Start() opens the terminal
 * pair, a wake pipe and a link, then starts a thread in Run(), which collects the controller's
 * output, releases it at the paced speed and feeds received bytes back. The mutex guards the
 * controller and the stop flag; the output queue belongs to the thread alone. Stop() joins the
 * thread before it closes the descriptors the thread polls, and Start() may follow again.
 */
#include "sim/pty_host.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace orvanta::sim {
namespace {

// Pacing hands characters over in small groups: 16 characters take 2.8 ms
// at 57600 baud.
constexpr size_t kPacedChunk = 16;
constexpr size_t kReadChunk = 4096;

// A monotonic clock: setting the system time neither stalls nor rushes the paced output.
int64_t NowUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Resets the descriptor to -1, so cleanup paths and repeated Stop() calls can close it again
// without hitting a number since reused.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Reads errno, so it has to run before any cleanup call that may change it. Returning false lets
// callers fail in one statement.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

}  // namespace

// clock_ may refer to steady_, and the controller is given clock_, so these members must stay
// declared in this order.
PtyHost::PtyHost(const Options& options, const Clock* clock)
    : clock_(clock ? *clock : steady_),
      controller_(std::make_unique<Controller>(options, clock_)),
      pacer_(options.baud) {}

// rmdir removes only an empty directory, so Stop() has to unlink the terminal's link first.
PtyHost::~PtyHost() {
  Stop();
  if (!linkDirectory_.empty()) rmdir(linkDirectory_.c_str());
}

bool PtyHost::Link(const std::string& terminal, std::string* error) {
  if (linkDirectory_.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvanta-pty-XXXXXX";
    // Fills in the X characters in place, so afterwards `pattern` is the directory's real name. It
    // is made once and kept, which keeps the path the same over restarts.
    if (!mkdtemp(pattern.data())) return Fail(error, "mkdtemp " + pattern);
    linkDirectory_ = pattern;
    path_ = linkDirectory_ + "/tty";
  }
  unlink(path_.c_str());
  if (symlink(terminal.c_str(), path_.c_str()) != 0) return Fail(error, "symlink " + path_);
  return true;
}

bool PtyHost::Start(std::string* error) {
  if (thread_.joinable()) return true;
  // Close-on-exec: programs started meanwhile (a test's command-line runs)
  // must not keep this controller's line open.
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0) return Fail(error, "posix_openpt");
  if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
    Fail(error, "grantpt/unlockpt");
    CloseFd(master_);
    return false;
  }
  char name[128];
  if (ptsname_r(master_, name, sizeof name) != 0) {
    Fail(error, "ptsname");
    CloseFd(master_);
    return false;
  }
  // Holding this side open also keeps the master from reporting a hang-up whenever no program has
  // the port open.
  slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios tio{};
  if (slave_ < 0 || tcgetattr(slave_, &tio) != 0) {
    Fail(error, std::string("open ") + name);
    CloseFd(slave_);
    CloseFd(master_);
    return false;
  }
  // Raw 8N1: no echo, no line editing, no translation of CR or LF.
  cfmakeraw(&tio);
  tio.c_cflag |= CLOCAL | CREAD;
  cfsetispeed(&tio, B57600);
  cfsetospeed(&tio, B57600);
  if (tcsetattr(slave_, TCSANOW, &tio) != 0 || pipe2(wake_, O_CLOEXEC) != 0) {
    Fail(error, "tcsetattr/pipe");
    CloseFd(slave_);
    CloseFd(master_);
    return false;
  }
  if (!Link(name, error)) {
    CloseFd(wake_[0]);
    CloseFd(wake_[1]);
    CloseFd(slave_);
    CloseFd(master_);
    return false;
  }
  // Without this a write to a program that does not read would block Run(), and emptying the wake
  // pipe would hang once it ran dry.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  fcntl(wake_[0], F_SETFL, fcntl(wake_[0], F_GETFL) | O_NONBLOCK);
  terminal_ = name;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = false;
  }
  thread_ = std::thread([this] { Run(); });
  return true;
}

void PtyHost::Stop() {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    // The thread may be asleep in poll for up to a second; the byte in the pipe ends that at once.
    Wake();
    thread_.join();
  }
  CloseFd(wake_[0]);
  CloseFd(wake_[1]);
  CloseFd(slave_);
  CloseFd(master_);
  // The link goes before the pseudo-terminal's number can be given again.
  if (!path_.empty()) unlink(path_.c_str());
  terminal_.clear();
}

void PtyHost::Wake() {
  if (wake_[1] >= 0) {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = write(wake_[1], &c, 1);
  }
}

// Each pass takes output from the controller, releases and writes what is due, then sleeps until
// input, a wake-up or the next deadline. released + scheduled never exceeds pending.size(): the
// first `released` characters may be written, the next `scheduled` wait for their time.
void PtyHost::Run() {
  std::string pending;   // output not yet on the line
  size_t released = 0;   // of it, what may be written now
  size_t scheduled = 0;  // characters on the line whose time has not come yet
  int64_t scheduledDueUs = 0;
  uint8_t buffer[kReadChunk];

  for (;;) {
    int64_t dueMs = Controller::kNever;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) return;
      controller_->Tick();
      pending += controller_->TakeOutput();
      dueMs = controller_->NextDueMs();
    }

    // Release output: everything when unpaced, else group by group.
    const int64_t nowUs = NowUs();
    if (!pacer_.Paced()) {
      released = pending.size();
    } else {
      // At 57600 baud a group of 16 is due about 2778 µs after the one before; only then does it
      // become writable and the next group get its time.
      if (scheduled && nowUs >= scheduledDueUs) {
        released += scheduled;
        scheduled = 0;
      }
      if (!scheduled && released < pending.size()) {
        scheduled = std::min(kPacedChunk, pending.size() - released);
        scheduledDueUs = pacer_.Schedule(nowUs, scheduled);
      }
    }
    while (released > 0) {
      const ssize_t n = write(master_, pending.data(), released);
      if (n <= 0) break;  // the program is not reading: try again when writable
      pending.erase(0, size_t(n));
      released -= size_t(n);
    }

    // Wait for input, for the line, for the controller's next timer.
    int64_t timeoutUs = 1000000;
    if (scheduled) timeoutUs = std::min(timeoutUs, std::max<int64_t>(0, scheduledDueUs - NowUs()));
    if (dueMs != Controller::kNever)
      timeoutUs = std::min(timeoutUs, std::max<int64_t>(0, (dueMs - clock_.NowMs()) * 1000));
    // POLLOUT is asked for only with characters to write. An idle line is nearly always writable,
    // and poll would return at once on every pass.
    pollfd fds[2] = {{master_, short(POLLIN | (released ? POLLOUT : 0)), 0}, {wake_[0], POLLIN, 0}};
    // Rounds up to whole milliseconds: 2778 µs waits 3 ms, and 1 µs waits 1 ms instead of spinning
    // with a zero timeout.
    const int ready = poll(fds, 2, int((timeoutUs + 999) / 1000));
    if (ready < 0 && errno != EINTR) return;
    if (ready <= 0) continue;
    if (fds[1].revents & POLLIN) {
      while (read(wake_[0], buffer, sizeof buffer) > 0) {
      }
    }
    if (fds[0].revents & POLLIN) {
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        controller_->Receive(buffer, size_t(n));
      }
    } else if (fds[0].revents & (POLLHUP | POLLERR)) {
      // A hang-up stays set and makes poll return immediately, so this pause keeps the loop from
      // using a full processor.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
}

}  // namespace orvanta::sim
