#pragma once
// orvanta-cli with a conversation: its standard input and output are pipes
// the test holds, so a test can wait for a line the program prints, answer
// it, or kill the program in the middle.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/run_cli.h"

namespace testutil {

class CliProcess {
 public:
  CliProcess(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    const std::vector<std::string> env = RussianLocaleUnless(environment);
    const std::string cli = std::string(ORVANTA_BINARY_DIR) + "/cli/orvanta-cli";
    std::vector<char*> argv{const_cast<char*>(cli.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) {
      bool replaced = false;
      for (const auto& entry : env) replaced = replaced || std::strncmp(*e, entry.c_str(), entry.find('=') + 1) == 0;
      if (!replaced) entries.emplace_back(*e);
    }
    entries.insert(entries.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (auto& e : entries) envp.push_back(e.data());
    envp.push_back(nullptr);
    int in[2], out[2];
    EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    EXPECT_EQ(posix_spawn(&pid_, cli.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    stdin_ = in[1];
    stdout_ = out[0];
  }
  ~CliProcess() {
    if (stdin_ >= 0) ::close(stdin_);
    if (pid_ > 0) Kill();
    ::close(stdout_);
  }

  // Reads until a line containing `text` has arrived (true) or the program
  // has closed its output (false). Everything read stays in Output(). A
  // program silent for a minute is taken as stuck (false), so that a test
  // fails rather than hangs.
  bool WaitFor(const std::string& text) {
    for (;;) {
      if (output_.find(text, scanned_) != std::string::npos) {
        scanned_ = output_.find(text, scanned_) + text.size();
        return true;
      }
      pollfd ready{stdout_, POLLIN, 0};
      if (::poll(&ready, 1, kStuckMs) == 0) return false;
      char buffer[4096];
      const ssize_t n = ::read(stdout_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      output_.append(buffer, size_t(n));
    }
  }
  void Say(const std::string& line) {
    const std::string text = line + "\n";
    EXPECT_EQ(::write(stdin_, text.data(), text.size()), ssize_t(text.size()));
  }
  void CloseInput() {
    ::close(stdin_);
    stdin_ = -1;
  }
  // The exit status once the program has ended by itself.
  int Wait() {
    while (WaitFor("\x01never")) {
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void Kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
  }
  const std::string& Output() const { return output_; }

 private:
  static constexpr int kStuckMs = 60000;
  pid_t pid_ = 0;
  int stdin_ = -1, stdout_ = -1;
  std::string output_;
  size_t scanned_ = 0;
};

}  // namespace testutil
