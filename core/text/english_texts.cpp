#include "text/english_texts.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orvanta::text {
namespace {
using namespace std::string_view_literals;

// Russian text, English text. Kept in one table so that a translator sees
// every text of the core in one place.
constexpr std::pair<std::string_view, std::string_view> kEnglishTexts[] = {
    {"Выбранный COM-порт не найден или занят."sv, "The selected COM port was not found or is busy."sv},
    // Port check
    {"ModemManager запущен и может опрашивать USB-адаптер {}, занимая порт."sv,
     "ModemManager is running and may probe the USB adapter {}, keeping the port busy."sv},
    {"ModemManager запущен, но USB-адаптеры портов не опрашивает."sv,
     "ModemManager is running but leaves the ports' USB adapters alone."sv},
    {"ModemManager не запущен."sv,
     "ModemManager is not running."sv},
    {"USB-адаптер {} подключен без порта: его, по всей видимости, занял brltty."sv,
     "The USB adapter {} is plugged in without a port: brltty has most likely claimed it."sv},
    {"USB-адаптер {} подключен, но порта у него нет."sv,
     "The USB adapter {} is plugged in but has no port."sv},
    {"brltty занял USB-адаптер {}: порта у адаптера нет."sv,
     "brltty has claimed the USB adapter {}: the adapter has no port."sv},
    {"brltty не установлен."sv,
     "brltty is not installed."sv},
    {"brltty установлен, но USB-адаптеры не занимает."sv,
     "brltty is installed but has claimed no USB adapter."sv},
    {"Выйдите из системы и войдите заново (или перезагрузите компьютер)."sv,
     "Log out and log in again (or restart the computer)."sv},
    {"Добавьте в {} строку {}, выполните \"sudo udevadm control --reload\" и переподключите адаптер (или остановите ModemManager, если модем не нужен: \"sudo systemctl disable --now ModemManager\")."sv,
     "Add to {} the line {}, run \"sudo udevadm control --reload\" and replug the adapter (or stop ModemManager if you need no modem: \"sudo systemctl disable --now ModemManager\")."sv},
    {"Добавьте себя в группу командой \"sudo usermod -aG {} $USER\" и войдите в систему заново."sv,
     "Join the group with \"sudo usermod -aG {} $USER\" and log in again."sv},
    {"Если дисплей Брайля не используется, удалите brltty командой \"sudo apt remove brltty\" и переподключите адаптер."sv,
     "If you use no Braille display, remove brltty with \"sudo apt remove brltty\" and replug the adapter."sv},
    {"Закройте программу, которая держит порт (терминал, второй экземпляр orvanta-setup), и проверьте снова."sv,
     "Close the program that holds the port (a terminal program, a second orvanta-setup) and check again."sv},
    {"Закройте эту программу (или завершите процесс командой \"kill {}\") и проверьте снова."sv,
     "Close that program (or end the process with \"kill {}\") and check again."sv},
    {"Запустите проверку на компьютере, к которому подключен контроллер, а не в контейнере без /sys."sv,
     "Run the check on the computer the controller is plugged into, not in a container without /sys."sv},
    {"Каталог /sys недоступен: список портов получить нельзя."sv,
     "The /sys directory is not available: the ports cannot be listed."sv},
    {"Найден порт {}."sv,
     "Found the port {}."sv},
    {"Найден порт {}: {}."sv,
     "Found the port {}: {}."sv},
    {"Нет прав на открытие {} в этом сеансе: вы уже в группе {}, но вошли в систему до того, как были в неё добавлены."sv,
     "No permission to open {} in this session: you are in the group {} already but logged in before you were added."sv},
    {"Нет прав на открытие {}: права устройства не дают его открыть ни группе, ни остальным."sv,
     "No permission to open {}: the device's mode lets neither its group nor others open it."sv},
    {"Нет прав на открытие {}: устройство принадлежит группе {}, а вы в ней не состоите."sv,
     "No permission to open {}: the device belongs to the group {}, which you are not in."sv},
    {"Остальные проверки (права доступа, ModemManager, brltty) нужны только в Linux."sv,
     "The other checks (permission, ModemManager, brltty) are needed on Linux only."sv},
    {"Переподключите адаптер и проверьте его в диспетчере устройств."sv,
     "Replug the adapter and look at it in the Device Manager."sv},
    {"Переподключите адаптер; если порт не появится, посмотрите сообщения ядра командой \"sudo dmesg | tail\"."sv,
     "Replug the adapter; if no port appears, read the kernel's messages with \"sudo dmesg | tail\"."sv},
    {"Подключите контроллер и проверьте имя порта."sv,
     "Plug in the controller and check the port's name."sv},
    {"Подключите контроллер кабелем USB и проверьте снова."sv,
     "Plug in the controller with its USB cable and check again."sv},
    {"Порт {} занят другой программой."sv,
     "The port {} is held by another program."sv},
    {"Порт {} занят программой {} (процесс {})."sv,
     "The port {} is held by the program {} (process {})."sv},
    {"Порт {} не занят другими программами."sv,
     "No other program holds the port {}."sv},
    {"Порт {} не найден."sv,
     "The port {} was not found."sv},
    {"Порт {} не открывается."sv,
     "The port {} cannot be opened."sv},
    {"Порт {} открывается."sv,
     "The port {} opens."sv},
    {"Порт {} открыт этой программой."sv,
     "The port {} is open in this program."sv},
    {"Последовательные порты не найдены."sv,
     "No serial ports were found."sv},
    {"Права на открытие {} есть."sv,
     "You may open {}."sv},
    {"Проверьте права командой \"ls -l {}\": обычно порт принадлежит группе dialout с правами crw-rw----."sv,
     "Check the mode with \"ls -l {}\": a port usually belongs to the group dialout with crw-rw----."sv},
};
}  // namespace

const std::string_view* FindEnglishText(std::string_view russian) {
  const auto* found = std::find_if(std::begin(kEnglishTexts), std::end(kEnglishTexts),
                                   [&](const auto& entry) { return entry.first == russian; });
  return found == std::end(kEnglishTexts) ? nullptr : &found->second;
}

}  // namespace orvanta::text
