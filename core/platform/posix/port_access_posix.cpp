// Why a port cannot be opened on Linux: the open the serial device makes,
// the group owning the device, and the process holding it found in the
// process table.
#include "link/serial/port_access.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "doctor/process_table.h"
#include "link/serial/serial_device.h"
#include "platform/posix/exclusive_port.h"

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

PortAccessDiagnosis ExplainPortOpenError(const std::string& portName, const PortOpenError& error) {
  PortAccessDiagnosis d;
  d.path = SerialDevicePath(portName);
  d.problem = error.problem;
  switch (error.problem) {
    case PortProblem::kPermission:
      if (struct stat info {}; ::stat(d.path.c_str(), &info) == 0) d.group = GroupName(info.st_gid);
      break;
    case PortProblem::kBusy: FindHolder(Resolved(d.path), &d); break;
    case PortProblem::kOther: d.systemError = error.systemError; break;
    case PortProblem::kNone:
    case PortProblem::kMissing:
    case PortProblem::kNotSerial: break;
  }
  return d;
}

PortAccessDiagnosis DiagnosePortAccess(const std::string& portName) {
  PortOpenError error;
  platform::ClosePort(platform::OpenPortExclusively(SerialDevicePath(portName), &error));
  return ExplainPortOpenError(portName, error);
}

}  // namespace orvanta
