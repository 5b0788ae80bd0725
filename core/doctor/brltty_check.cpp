// brltty's udev rules hand common USB serial adapter chips to the Braille
// display daemon: the serial driver lets go of the adapter and its ttyUSB
// vanishes right after it appears.
#include <filesystem>

#include "doctor/process_table.h"
#include "doctor/service_checks.h"
#include "doctor/user_text_format.h"
#include "text/user_language.h"

namespace orvanta::doctor {
namespace {

// Any one of the paths is enough. They are looked up through view.In, and passing an error code
// makes a failed lookup count as "not there" instead of throwing.
bool BrlttyInstalled(const SystemView& view) {
  std::error_code ec;
  for (const char* file : {"/usr/lib/udev/rules.d/85-brltty.rules", "/lib/udev/rules.d/85-brltty.rules",
                           "/usr/bin/brltty", "/bin/brltty"})
    if (std::filesystem::exists(view.In(file), ec)) return true;
  return false;
}

}  // namespace

// Reports each serial adapter without a port, worded by the strength of the evidence: brltty has
// the device open, brltty is merely present, or there is no sign of it.
std::vector<Finding> CheckBrltty(const SystemView& view) {
  const std::vector<ProcessInfo> running = ProcessesNamed(view, "brltty");
  // A running process counts as installed even when none of the known files is found.
  const bool installed = !running.empty() || BrlttyInstalled(view);
  std::vector<Finding> findings;
  for (const UsbDevice& device : ListUsbDevices(view)) {
    // An adapter that has its tty is not reported, even while brltty is running.
    if (device.hasTty || !IsSerialAdapterChip(device.vendorId, device.productId)) continue;
    bool held = false;
    // Without a brltty process or a device node there is nothing to match. The holder's name is
    // compared because another program may have the node open.
    if (!running.empty() && !device.usbfsNode.empty())
      for (const ProcessInfo& holder : ProcessesHolding(view, device.usbfsNode)) held = held || holder.name == "brltty";
    if (held)
      findings.push_back(Problem(
          FormatUserText(OV_TEXT("brltty занял USB-адаптер {}: порта у адаптера нет."),
                         {device.Label()}),
          FormatUserText(OV_TEXT("Если дисплей Брайля не используется, удалите brltty командой \"sudo apt remove brltty\" и переподключите адаптер."))));
    else if (installed)
      findings.push_back(Problem(
          FormatUserText(OV_TEXT("USB-адаптер {} подключен без порта: его, по всей видимости, занял brltty."),
                         {device.Label()}),
          FormatUserText(OV_TEXT("Если дисплей Брайля не используется, удалите brltty командой \"sudo apt remove brltty\" и переподключите адаптер."))));
    else
      findings.push_back(Problem(
          FormatUserText(OV_TEXT("USB-адаптер {} подключен, но порта у него нет."),
                         {device.Label()}),
          FormatUserText(OV_TEXT("Переподключите адаптер; если порт не появится, посмотрите сообщения ядра командой \"sudo dmesg | tail\"."))));
  }
  // No adapter lacked its port, so one good finding is added and the result is not empty.
  if (findings.empty())
    findings.push_back(Fine(installed ? FormatUserText(OV_TEXT("brltty установлен, но USB-адаптеры не занимает."))
                                      : FormatUserText(OV_TEXT("brltty не установлен."))));
  return findings;
}

}  // namespace orvanta::doctor
