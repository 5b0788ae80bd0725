// Serial ports of a Windows machine: the values of the registry's
// HARDWARE\DEVICEMAP\SERIALCOMM key, device name -> "COMn".
#include <windows.h>

#include <algorithm>

#include "link/serial/port_list.h"
#include "link/serial/serial_device.h"
#include "platform/win32/wide_text.h"

namespace orvanta {

std::vector<SerialPortInfo> ListSerialPorts() {
  std::vector<SerialPortInfo> ports;
  HKEY key = nullptr;
  // The key may not exist while no port is present, so a failed open gives an empty list, not an
  // error.
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return ports;
  for (DWORD index = 0;; ++index) {
    wchar_t name[256];
    wchar_t data[256];
    // Both lengths are set anew on each pass, because the call overwrites them with the sizes it
    // returned.
    DWORD nameLength = DWORD(std::size(name));
    // Registry text may come without a terminating zero, so one character is held back: at most
    // 510 of the 512 bytes are filled, and the zero lands at index 255 or lower.
    DWORD dataBytes = sizeof data - sizeof(wchar_t);
    DWORD type = 0;
    const LONG r = RegEnumValueW(key, index, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data),
                                 &dataBytes);
    if (r == ERROR_NO_MORE_ITEMS) break;
    if (r != ERROR_SUCCESS || type != REG_SZ) continue;
    data[dataBytes / sizeof(wchar_t)] = L'\0';
    SerialPortInfo info;
    info.path = orvanta::platform::Utf8FromWide(data);              // "COM3"
    info.description = orvanta::platform::Utf8FromWide(std::wstring_view(name, nameLength));  // "\Device\VCP0"
    if (ComPortNumber(info.path) > 0) ports.push_back(std::move(info));
  }
  RegCloseKey(key);
  // Sorted by number, since text order would put COM10 before COM2.
  std::sort(ports.begin(), ports.end(),
            [](const auto& a, const auto& b) { return ComPortNumber(a.path) < ComPortNumber(b.path); });
  return ports;
}

}  // namespace orvanta
