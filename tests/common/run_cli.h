#pragma once
// orvanta-cli as a user's script runs it: no shell between, stdin from
// /dev/null (never a terminal), stdout and stderr collected apart.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace testutil {

struct CliResult {
  int status = -1;  // the exit status, -1 if the program did not run or exit
  std::string out;
  std::string err;
};

// Reads both pipes to their end together, so a program filling one of them
// cannot stall while the other is read.
inline void ReadBoth(int outFd, std::string& out, int errFd, std::string& err) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* texts[2] = {&out, &err};
  char buf[4096];
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        texts[i]->append(buf, size_t(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
      }
    }
  }
  for (const pollfd& p : fds)
    if (p.fd >= 0) ::close(p.fd);
}

// The messages the tests compare are Russian, whatever this machine's
// locale: the program runs in a Russian locale unless `environment` names
// another (an empty LC_ALL or LC_MESSAGES counts as unset).
inline std::vector<std::string> RussianLocaleUnless(const std::vector<std::string>& environment) {
  std::vector<std::string> entries;
  for (const char* fallback : {"LC_ALL=", "LC_MESSAGES=", "LANG=ru_RU.UTF-8"}) {
    const size_t nameEnd = std::strchr(fallback, '=') - fallback + 1;
    bool named = false;
    for (const auto& entry : environment) named = named || entry.compare(0, nameEnd, fallback, nameEnd) == 0;
    if (!named) entries.emplace_back(fallback);
  }
  entries.insert(entries.end(), environment.begin(), environment.end());
  return entries;
}

// Runs the command line with `args`, in this process's environment with the
// "NAME=value" entries of `environment` added or replacing their namesakes
// (and a Russian locale, see above).
inline CliResult RunCli(const std::vector<std::string>& args, const std::vector<std::string>& givenEnvironment = {}) {
  const std::vector<std::string> environment = RussianLocaleUnless(givenEnvironment);
  const std::string cli = std::string(ORVANTA_BINARY_DIR) + "/cli/orvanta-cli";
  std::vector<char*> argv{const_cast<char*>(cli.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) {
    bool replaced = false;
    for (const auto& entry : environment) {
      const size_t nameEnd = entry.find('=');
      replaced = replaced || (nameEnd != std::string::npos && std::strncmp(*e, entry.c_str(), nameEnd + 1) == 0);
    }
    if (!replaced) envp.push_back(*e);
  }
  for (const auto& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);

  int out[2], err[2];
  EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
  EXPECT_EQ(::pipe2(err, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, cli.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  CliResult result;
  ReadBoth(out[0], result.out, err[0], result.err);
  int status = 0;
  if (spawned == 0) ::waitpid(pid, &status, 0);
  result.status = spawned == 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace testutil
