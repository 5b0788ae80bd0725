/*
 * Feeds command lines from a FIFO to the simulated controller. Start prepares the FIFO and a
 * wake-up pipe, then launches a thread that sleeps in poll on both; each complete line is applied
 * inside the host's Modify. Stop writes a byte to the pipe, joins the thread and only then closes
 * the descriptors, so the thread never polls a closed one.
 */
#include "sim/control_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "sim/control_commands.h"
#include "sim/pty_host.h"

namespace orvanta::sim {

ControlChannel::~ControlChannel() { Stop(); }

bool ControlChannel::Start(const std::string& path, std::string* error) {
  struct stat info {};
  // lstat looks at the path itself, so a symbolic link is refused even when it leads to a FIFO.
  if (lstat(path.c_str(), &info) == 0) {
    if (!S_ISFIFO(info.st_mode)) {
      *error = path + " exists and is not a FIFO";
      return false;
    }
  } else if (mkfifo(path.c_str(), 0600) != 0) {
    *error = "cannot make the FIFO " + path + ": " + std::strerror(errno);
    return false;
  } else {
    made_ = true;
  }
  // Opened for writing too, so that the last writer closing is no end of file.
  fd_ = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0 || pipe2(wake_, O_CLOEXEC) != 0) {
    *error = "cannot open " + path + ": " + std::strerror(errno);
    Stop();
    return false;
  }
  path_ = path;
  thread_ = std::thread([this] { Run(); });
  return true;
}

void ControlChannel::Stop() {
  if (thread_.joinable()) {
    const char stop = 1;
    [[maybe_unused]] const ssize_t n = write(wake_[1], &stop, 1);
    thread_.join();
  }
  // Resetting each descriptor to -1 lets a second Stop, such as the destructor's, find nothing
  // left to close.
  for (int* fd : {&fd_, &wake_[0], &wake_[1]}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
  if (made_) unlink(path_.c_str());
  made_ = false;
}

void ControlChannel::Run() {
  std::string pending;
  char buffer[1024];
  for (;;) {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents) return;
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n <= 0) continue;
    pending.append(buffer, size_t(n));
    // One read may bring several lines or part of one: "plug\nres" applies "plug" and keeps "res"
    // for the next read.
    for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
      std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const auto problem = host_.Modify([&](Controller& c) { return ApplyControlCommand(line, c); });
      if (problem) std::cerr << "orvanta-sim: control: " << *problem << "\n";
    }
    // A line without its end that grows without bound is no command.
    if (pending.size() > 4096) pending.clear();
  }
}

}  // namespace orvanta::sim
