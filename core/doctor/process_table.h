#pragma once
// The processes of a machine as /proc shows them: their names and the files
// they hold open. Only the processes this user may look into are seen (all
// of them for root).
#include <string>
#include <vector>

#include "doctor/system_view.h"

namespace orvanta::doctor {

struct ProcessInfo {
  long pid = 0;
  std::string name;  // /proc/PID/comm
};

// Every process, by pid.
std::vector<ProcessInfo> ListProcesses(const SystemView& view);
// The processes called `name` (exactly, as /proc/PID/comm has it).
std::vector<ProcessInfo> ProcessesNamed(const SystemView& view, const std::string& name);
// The processes with the machine's file `systemPath` (such as "/dev/ttyUSB0")
// open, by pid.
std::vector<ProcessInfo> ProcessesHolding(const SystemView& view, const std::string& systemPath);

}  // namespace orvanta::doctor
