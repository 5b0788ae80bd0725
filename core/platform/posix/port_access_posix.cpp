// Why a port cannot be opened on Linux: stat and open of the device, the
// group owning it, and the process holding it found in the process table.
#include "link/serial/port_access.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "doctor/process_table.h"
#include "link/serial/serial_device.h"

namespace orvanta {

namespace {

std::string GroupName(gid_t gid) {
  if (const group* g = ::getgrgid(gid)) return g->gr_name;
  return std::to_string(gid);
}

std::string Resolved(const std::string& path) {
  char real[PATH_MAX];
  return ::realpath(path.c_str(), real) ? std::string(real) : path;
}

// A process with the device open (another one rather than this one), found
// through the process table: only the processes this user may look into are
// seen (all of them for root).
void FindHolder(const std::string& device, PortAccessDiagnosis* d) {
  const long self = long(::getpid());
  const std::vector<orvanta::doctor::ProcessInfo> holders = orvanta::doctor::ProcessesHolding({}, device);
  if (holders.empty()) return;
  const auto other = std::find_if(holders.begin(), holders.end(), [&](const auto& p) { return p.pid != self; });
  const orvanta::doctor::ProcessInfo& holder = other != holders.end() ? *other : holders.front();
  d->pid = holder.pid;
  d->process = holder.name;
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

}  // namespace orvanta
