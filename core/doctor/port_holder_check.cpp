/*
 * Looks for the holder of a port in two places, in order: the processes found through /proc, then
 * the outcome of an open made by the caller. The first place that shows a holder decides. A match
 * on this program's own pid yields a good finding, not a problem.
 */
#include "doctor/port_holder_check.h"

#include <algorithm>

#include "doctor/process_table.h"
#include "doctor/user_text_format.h"
#include "text/user_language.h"

namespace orvanta::doctor {
namespace {

// An unreadable process name arrives here empty and is shown as "?"; the pid still identifies the
// holder.
Finding HeldBy(const std::string& devicePath, long pid, const std::string& name) {
  const std::string pidText = std::to_string(pid);
  return Problem(FormatUserText(OV_TEXT("Порт {} занят программой {} (процесс {})."),
                                {devicePath, name.empty() ? std::string("?") : name, pidText}),
                 FormatUserText(OV_TEXT("Закройте эту программу (или завершите процесс командой \"kill {}\") и проверьте снова."),
                                {pidText}));
}

}  // namespace

Finding CheckPortHolder(const SystemView& view, const std::string& devicePath, const PortAccessDiagnosis* opened) {
  const std::vector<ProcessInfo> holders = ProcessesHolding(view, devicePath);
  // A foreign holder is looked for first, so it is reported even when this program has the port
  // open too. The list is in pid order, so the lowest foreign pid is named.
  const auto other = std::find_if(holders.begin(), holders.end(),
                                  [&](const ProcessInfo& holder) { return holder.pid != view.selfPid; });
  if (other != holders.end()) return HeldBy(devicePath, other->pid, other->name);
  if (!holders.empty()) return Fine(FormatUserText(OV_TEXT("Порт {} открыт этой программой."), {devicePath}));
  if (opened && opened->problem == PortProblem::kBusy) {
    // A pid of 0 means the holder is unknown. Without the second test, a view whose selfPid kept
    // its default 0 would take an unknown holder for this program.
    if (opened->pid == view.selfPid && opened->pid != 0)
      return Fine(FormatUserText(OV_TEXT("Порт {} открыт этой программой."), {devicePath}));
    if (opened->pid != 0) return HeldBy(devicePath, opened->pid, opened->process);
    return Problem(FormatUserText(OV_TEXT("Порт {} занят другой программой."), {devicePath}),
                   FormatUserText(OV_TEXT("Закройте программу, которая держит порт (терминал, второй экземпляр orvanta-setup), и проверьте снова.")));
  }
  return Fine(FormatUserText(OV_TEXT("Порт {} не занят другими программами."), {devicePath}));
}

}  // namespace orvanta::doctor
