#include "link/serial/port_access.h"

#include <cstring>

#include "link/serial/serial_device.h"

#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>

namespace {

std::string GroupName(gid_t gid) {
  if (const group* g = ::getgrgid(gid)) return g->gr_name;
  return std::to_string(gid);
}

std::string Resolved(const std::string& path) {
  char real[PATH_MAX];
  return ::realpath(path.c_str(), real) ? std::string(real) : path;
}

// A process with the device open, found through /proc: only the processes
// this user may look into are seen (all of them for root).
void FindHolder(const std::string& device, PortAccessDiagnosis* d) {
  DIR* proc = ::opendir("/proc");
  if (!proc) return;
  const long self = long(::getpid());
  long other = 0, mine = 0;
  while (const dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    const std::string fdDir = std::string("/proc/") + entry->d_name + "/fd";
    DIR* fds = ::opendir(fdDir.c_str());
    if (!fds) continue;
    bool holds = false;
    while (const dirent* fd = ::readdir(fds)) {
      char target[PATH_MAX];
      const ssize_t n = ::readlink((fdDir + "/" + fd->d_name).c_str(), target, sizeof target - 1);
      if (n > 0 && device == std::string(target, size_t(n))) {
        holds = true;
        break;
      }
    }
    ::closedir(fds);
    if (holds) (pid == self ? mine : other) = pid;
    if (other) break;
  }
  ::closedir(proc);
  d->pid = other ? other : mine;
  if (d->pid) {
    std::ifstream comm("/proc/" + std::to_string(d->pid) + "/comm");
    std::getline(comm, d->process);
  }
}

}  // namespace

PortAccessDiagnosis DiagnosePortAccess(const std::string& portName) {
  PortAccessDiagnosis d;
  d.path = SerialDevicePath(portName);
  struct stat info {};
  if (::stat(d.path.c_str(), &info) != 0) {
    d.problem = errno == EACCES ? PortProblem::kPermission : PortProblem::kMissing;
    return d;
  }
  const int fd = ::open(d.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == EACCES || error == EPERM) {
      d.problem = PortProblem::kPermission;
      d.group = GroupName(info.st_gid);
    } else if (error == EBUSY) {
      d.problem = PortProblem::kBusy;
      FindHolder(Resolved(d.path), &d);
    } else if (error == ENOENT || error == ENXIO || error == ENODEV) {
      d.problem = PortProblem::kMissing;
    } else {
      d.problem = PortProblem::kOther;
      d.systemError = error;
    }
    return d;
  }
  // The program locks the ports it opens; a lock held elsewhere is a program
  // using the port (TIOCEXCL does not keep root out, the lock does).
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    d.problem = PortProblem::kBusy;
    FindHolder(Resolved(d.path), &d);
  }
  ::close(fd);
  return d;
}

#else

PortAccessDiagnosis DiagnosePortAccess(const std::string& portName) {
  PortAccessDiagnosis d;
  d.path = SerialDevicePath(portName);
  d.problem = PortProblem::kOther;
  return d;
}

#endif

std::string PortAccessReasonText(const PortAccessDiagnosis& d) {
  switch (d.problem) {
    case PortProblem::kNone: return {};
    case PortProblem::kMissing: return "Устройство " + d.path + " не найдено: контроллер не подключен или порт назван неверно.";
    case PortProblem::kPermission:
      if (d.group.empty()) return "Нет прав на открытие " + d.path + ".";
      return "Нет прав на открытие " + d.path + ": устройство принадлежит группе " + d.group +
             ". Добавьте себя в эту группу командой \"sudo usermod -aG " + d.group +
             " $USER\" и войдите в систему заново.";
    case PortProblem::kBusy:
      if (d.pid == 0) return "Порт " + d.path + " занят другой программой.";
      return "Порт " + d.path + " занят программой " + (d.process.empty() ? std::string("?") : d.process) +
             " (процесс " + std::to_string(d.pid) + ").";
    case PortProblem::kOther:
      return "Не удалось открыть " + d.path +
             (d.systemError ? std::string(": ") + std::strerror(d.systemError) : std::string()) + ".";
  }
  return {};
}

std::string PortOpenFailureReason(const std::string& portName) {
  return PortAccessReasonText(DiagnosePortAccess(portName));
}
