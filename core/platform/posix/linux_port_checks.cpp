// The port check on Linux: sysfs for the ports and their USB adapters, the
// device files' modes for permission, /proc for processes, udev rules for
// ModemManager, and brltty's traces.
#include "platform/posix/linux_port_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "doctor/port_checks.h"
#include "doctor/port_holder_check.h"
#include "doctor/profile_privacy_check.h"
#include "doctor/service_checks.h"
#include "doctor/usb_devices.h"
#include "doctor/user_text_format.h"
#include "link/serial/serial_device.h"
#include "paths/data_directory.h"
#include "platform/posix/sysfs_serial_ports.h"
#include "text/user_language.h"

namespace orvanta {

namespace fs = std::filesystem;

}  // namespace orvanta

namespace orvanta::doctor {
namespace {

// The fields of the /etc/passwd or /etc/group line whose third field is `id`.
std::vector<std::string> DatabaseEntry(const SystemView& view, const char* file, unsigned id) {
  // A missing or unreadable file gives no lines and so an empty result, the same as an id that no
  // line carries. For "dialout:x:20:anna,ivan" and id 20 the fields are "dialout", "x", "20" and
  // "anna,ivan". The first matching line wins.
  std::ifstream in(view.In(file));
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, ':');) fields.push_back(field);
    // The id is compared as text. The size test comes first because a blank or short line has no
    // third field.
    if (fields.size() >= 3 && fields[2] == std::to_string(id)) return fields;
  }
  return {};
}

// Whether the user is a member of the group in the databases (listed in
// /etc/group or by primary group in /etc/passwd), whatever this session has.
bool ListedInGroup(const SystemView& view, unsigned gid, const std::vector<std::string>& group) {
  // The user is looked up by number to learn the name, since the member list of a group holds
  // names and not ids.
  const std::vector<std::string> user = DatabaseEntry(view, "/etc/passwd", view.uid);
  if (user.empty()) return false;
  // The fourth field of a passwd line is the primary group, and membership through it need not
  // appear in /etc/group.
  if (user.size() >= 4 && user[3] == std::to_string(gid)) return true;
  // Splitting drops an empty last field, so a group without members, such as "dialout:x:20:", has
  // three fields here and no member list to read.
  if (group.size() < 4) return false;
  std::istringstream members(group[3]);
  for (std::string member; std::getline(members, member, ',');)
    if (member == user[0]) return true;
  return false;
}

// Picks one class of mode bits as the kernel does: the owner's, else the group's, else the
// others'. The classes do not add up: an owner facing mode 0060 is refused even when also in the
// group. With mode 0660, group 20 and a user who has gid 20, the group bits decide and grant
// access. Both read and write are required, because the port is opened for both.
bool ModeGrantsReadWrite(const SystemView& view, const struct stat& info) {
  // Root passes whatever the mode says.
  if (view.uid == 0) return true;
  if (info.st_uid == view.uid) return (info.st_mode & 0600) == 0600;
  if (std::find(view.gids.begin(), view.gids.end(), unsigned(info.st_gid)) != view.gids.end())
    return (info.st_mode & 0060) == 0060;
  return (info.st_mode & 0006) == 0006;
}

// The ports present, one line each; a problem when there are none.
std::vector<Finding> CheckPortList(const SystemView& view, const std::vector<SerialPortInfo>& ports) {
  std::error_code ec;
  // A machine without sysfs would also give an empty port list, so it is told apart first: advice
  // to plug in a cable would mislead there.
  if (!fs::is_directory(view.In("/sys/class"), ec))
    return {Problem(FormatUserText(OV_TEXT("Каталог /sys недоступен: список портов получить нельзя.")),
                    FormatUserText(OV_TEXT("Запустите проверку на компьютере, к которому подключен контроллер, а не в контейнере без /sys.")))};
  if (ports.empty())
    return {Problem(FormatUserText(OV_TEXT("Последовательные порты не найдены.")),
                    FormatUserText(OV_TEXT("Подключите контроллер кабелем USB и проверьте снова.")))};
  std::vector<Finding> findings;
  for (const SerialPortInfo& port : ports) {
    // The ports were listed under the view's root, while the user must read the path as the
    // machine knows it.
    const std::string path = view.SystemPath(port.path).string();
    findings.push_back(Fine(port.description.empty()
                                ? FormatUserText(OV_TEXT("Найден порт {}."), {path})
                                : FormatUserText(OV_TEXT("Найден порт {}: {}."), {path, port.description})));
  }
  return findings;
}

// The machine path of the port the user named, links resolved; empty when
// there is no such device.
std::string ResolveChosenPort(const SystemView& view, const std::string& chosenPort) {
  // A bare name such as "ttyUSB0" becomes "/dev/ttyUSB0". A relative path with a slash, such as
  // "serial/by-id/x", is left as it is by both helpers and ends as not found.
  std::string path = SerialDevicePath(chosenPort);
  if (!fs::path(path).is_absolute()) path = SerialDevicePathOfName(path);
  if (!fs::path(path).is_absolute()) return {};
  std::error_code ec;
  // The canonical form needs an existing file, so a missing device shows up as an error here.
  // Resolving a link from /dev/serial/by-id gives the device node itself, which the later checks
  // then work on.
  const fs::path resolved = fs::canonical(view.In(path), ec);
  return ec ? std::string() : view.SystemPath(resolved).string();
}

}  // namespace

Finding CheckPortPermission(const SystemView& view, const std::string& devicePath, const PortAccessDiagnosis* opened) {
  struct stat info {};
  if (::stat(view.In(devicePath).c_str(), &info) != 0)
    return Problem(FormatUserText(OV_TEXT("Порт {} не найден."), {devicePath}),
                   FormatUserText(OV_TEXT("Подключите контроллер и проверьте имя порта.")));
  // With a real open at hand, any outcome but kPermission counts as permitted. A busy port
  // therefore passes here, and its holder is the subject of CheckPortHolder. Without one, the mode
  // bits decide.
  const bool allowed = opened ? opened->problem != PortProblem::kPermission : ModeGrantsReadWrite(view, info);
  if (allowed) return Fine(FormatUserText(OV_TEXT("Права на открытие {} есть."), {devicePath}));

  const std::vector<std::string> group = DatabaseEntry(view, "/etc/group", unsigned(info.st_gid));
  // A group with no entry in the database is shown by its number.
  const std::string groupName = group.empty() ? std::to_string(info.st_gid) : group[0];
  // This case comes before the membership ones: with a mode such as 0600, neither joining the
  // group nor a new login would open the device.
  if ((info.st_mode & 0060) != 0060)
    return Problem(FormatUserText(OV_TEXT("Нет прав на открытие {}: права устройства не дают его открыть ни группе, ни остальным."), {devicePath}),
                   FormatUserText(OV_TEXT("Проверьте права командой \"ls -l {}\": обычно порт принадлежит группе dialout с правами crw-rw----."), {devicePath}));
  // The databases already list the user, yet access was refused. A process keeps the groups it got
  // at login, so the advice is a new session rather than another usermod.
  if (ListedInGroup(view, unsigned(info.st_gid), group))
    return Problem(FormatUserText(OV_TEXT("Нет прав на открытие {} в этом сеансе: вы уже в группе {}, но вошли в систему до того, как были в неё добавлены."), {devicePath, groupName}),
                   FormatUserText(OV_TEXT("Выйдите из системы и войдите заново (или перезагрузите компьютер).")));
  return Problem(FormatUserText(OV_TEXT("Нет прав на открытие {}: устройство принадлежит группе {}, а вы в ней не состоите."), {devicePath, groupName}),
                 FormatUserText(OV_TEXT("Добавьте себя в группу командой \"sudo usermod -aG {} $USER\" и войдите в систему заново."), {groupName}));
}

// The port list is read once and serves the port findings, the default choice of devices and the
// search for USB adapters. A chosen port narrows only the permission and holder checks; the list
// and the adapters still cover every port found.
std::vector<Finding> RunLinuxPortChecks(const SystemView& view, const std::string& chosenPort) {
  const std::vector<SerialPortInfo> ports = ListSerialPorts(view.In("/sys/class/tty"), view.In("/dev"));
  std::vector<Finding> findings = CheckPortList(view, ports);

  std::vector<std::string> examined;
  if (chosenPort.empty()) {
    for (const SerialPortInfo& port : ports) examined.push_back(view.SystemPath(port.path).string());
  } else if (std::string device = ResolveChosenPort(view, chosenPort); !device.empty()) {
    examined.push_back(std::move(device));
  } else {
    // The checks after this one still run, as they do not depend on the chosen device.
    findings.push_back(Problem(FormatUserText(OV_TEXT("Порт {} не найден."), {chosenPort}),
                               FormatUserText(OV_TEXT("Подключите контроллер и проверьте имя порта."))));
  }
  for (const std::string& device : examined) {
    // One open per device serves both checks below, so they judge the same attempt. It stays empty
    // when the view has no tryOpen, and the checks then get null.
    std::optional<PortAccessDiagnosis> opened;
    if (view.tryOpen) opened = view.tryOpen(device);
    // A file or a console named as the port: permissions and holders do not matter.
    if (opened && opened->problem == PortProblem::kNotSerial) {
      findings.push_back(Problem(FormatUserText(OV_TEXT("{} — не последовательный порт."), {device}),
                                 FormatUserText(OV_TEXT("Выберите порт контроллера: /dev/ttyUSB0, /dev/ttyACM0 или "
                                                        "ссылку из /dev/serial/by-id."))));
      continue;
    }
    findings.push_back(CheckPortPermission(view, device, opened ? &*opened : nullptr));
    findings.push_back(CheckPortHolder(view, device, opened ? &*opened : nullptr));
  }

  // The USB adapters of the ports, each once (one adapter may have several ports).
  std::vector<UsbDevice> adapters;
  for (const SerialPortInfo& port : ports) {
    // The sysfs lookup goes by the bare tty name, "ttyUSB0" for "/dev/ttyUSB0". An adapter with
    // ports ttyUSB0 and ttyUSB1 is found twice with the same directory and kept once.
    auto adapter = UsbDeviceOfTty(view, fs::path(port.path).filename().string());
    if (adapter && std::none_of(adapters.begin(), adapters.end(), [&](const auto& a) { return a.dir == adapter->dir; }))
      adapters.push_back(std::move(*adapter));
  }
  for (Finding& finding : CheckModemManager(view, adapters)) findings.push_back(std::move(finding));
  for (Finding& finding : CheckBrltty(view)) findings.push_back(std::move(finding));
  if (!view.dataDirectory.empty())
    if (auto privacy = CheckProfilePrivacy(view.In(view.dataDirectory), view.dataDirectory))
      findings.push_back(std::move(*privacy));
  return findings;
}

SystemView CurrentSystemView() {
  SystemView view;
  view.root = "/";
  // The effective ids are taken because the kernel checks those when a file is opened.
  view.uid = unsigned(::geteuid());
  // POSIX leaves open whether getgroups includes the effective group, so it is added separately. A
  // duplicate does no harm to a list that is only searched.
  view.gids.push_back(unsigned(::getegid()));
  const int count = ::getgroups(0, nullptr);
  if (count > 0) {
    std::vector<gid_t> groups(size_t(count), 0);
    // On failure the result is -1 and the loop adds nothing, leaving the effective group alone in
    // the list.
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) view.gids.push_back(unsigned(groups[size_t(i)]));
  }
  view.selfPid = long(::getpid());
  // This really opens the port and closes it again, so a check on the running machine touches each
  // examined device.
  view.tryOpen = [](const std::string& devicePath) { return DiagnosePortAccess(devicePath); };
  view.dataDirectory = DataDirectory();
  return view;
}

std::vector<Finding> RunPortChecks(const std::string& chosenPort) {
  return RunLinuxPortChecks(CurrentSystemView(), chosenPort);
}

}  // namespace orvanta::doctor
