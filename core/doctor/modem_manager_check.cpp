// ModemManager opens new serial devices to ask them whether they are modems;
// while it does, the port is busy and the controller gets AT commands.
#include "doctor/process_table.h"
#include "doctor/service_checks.h"
#include "doctor/udev_rules.h"
#include "doctor/user_text_format.h"
#include "text/user_language.h"

namespace orvanta::doctor {

std::vector<Finding> CheckModemManager(const SystemView& view, const std::vector<UsbDevice>& adapters) {
  if (ProcessesNamed(view, "ModemManager").empty()) return {Fine(FormatUserText(OV_TEXT("ModemManager не запущен.")))};
  std::vector<Finding> findings;
  for (const UsbDevice& adapter : adapters) {
    if (UdevKeepsModemManagerAway(view, adapter.vendorId, adapter.productId)) continue;
    findings.push_back(Problem(
        FormatUserText(OV_TEXT("ModemManager запущен и может опрашивать USB-адаптер {}, занимая порт."),
                       {adapter.Label()}),
        FormatUserText(OV_TEXT("Добавьте в {} строку {}, выполните \"sudo udevadm control --reload\" и переподключите адаптер (или остановите ModemManager, если модем не нужен: \"sudo systemctl disable --now ModemManager\")."),
                       {kOwnUdevRulesFile, ModemManagerIgnoreRule(adapter.vendorId, adapter.productId)})));
  }
  if (findings.empty())
    findings.push_back(Fine(FormatUserText(OV_TEXT("ModemManager запущен, но USB-адаптеры портов не опрашивает."))));
  return findings;
}

}  // namespace orvanta::doctor
