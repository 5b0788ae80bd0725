#pragma once
// A controller on the master side of a pseudo-terminal, for the engine tests:
// every frame the program writes is handed to a handler whose answer text is
// written back. Runs on a thread of its own.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class PtyPeer {
 public:
  using Handler = std::function<std::string(const std::string& frame)>;

  PtyPeer() {
    // Non-blocking: when the program closes its side, poll reports a hang-up
    // that a read must not wait out after the program has opened it again.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    grantpt(master_);
    unlockpt(master_);
    path_ = ptsname(master_);
    termios tio{};
    tcgetattr(master_, &tio);
    cfmakeraw(&tio);
    tcsetattr(master_, TCSANOW, &tio);
  }
  ~PtyPeer() {
    Stop();
    if (master_ >= 0) close(master_);
  }

  const std::string& Path() const { return path_; }

  void Start(Handler handler) {
    handler_ = std::move(handler);
    running_ = true;
    thread_ = std::thread([this] { Run(); });
  }
  void Stop() {
    running_ = false;
    if (thread_.joinable()) thread_.join();
  }
  // Writes text to the program at once (spontaneous frames, noise).
  void Send(const std::string& text) {
    std::lock_guard<std::mutex> hold(write_);
    size_t done = 0;
    for (int stalls = 0; done < text.size() && stalls < 200;) {
      const ssize_t n = write(master_, text.data() + done, text.size() - done);
      if (n > 0) {
        done += size_t(n);
        continue;
      }
      ++stalls;  // the buffer is full for a moment
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // Closes the master: the program sees its device go away.
  void HangUp() {
    Stop();
    close(master_);
    master_ = -1;
  }
  int Frames() const { return frames_.load(); }

 private:
  void Run() {
    std::string pending;
    char buf[4096];
    while (running_) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) {
        // Hang-up while the program reopens its side: look again shortly.
        if (!(p.revents & POLLIN)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      pending.append(buf, size_t(n));
      // A frame runs from its start character to the CR the program ends it with.
      for (size_t end; (end = pending.find('\r')) != std::string::npos;) {
        const std::string frame = pending.substr(0, end + 1);
        pending.erase(0, end + 1);
        ++frames_;
        const std::string reply = handler_(frame);
        if (!reply.empty()) Send(reply);
      }
    }
  }

  int master_ = -1;
  std::string path_;
  Handler handler_;
  std::atomic<bool> running_{false};
  std::atomic<int> frames_{0};
  std::mutex write_;
  std::thread thread_;
};
