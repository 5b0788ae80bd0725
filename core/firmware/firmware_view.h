#pragma once
// What the firmware update dialog shows of a firmware file and of the
// controller, and whether the file may be sent. Texts are UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>

#include "firmware/firmware_load.h"
#include "text/user_language.h"

inline constexpr const char* OVDRV_TEXT_FILE_NOT_FOUND = OV_TEXT("Файл не найден");
inline constexpr const char* OVDRV_TEXT_FILE_ERROR = OV_TEXT("Ошибка файла");
inline constexpr const char* OVDRV_TEXT_VERSION_UNKNOWN = OV_TEXT("Невозможно определить версию");
inline constexpr const char* OVDRV_TEXT_OTHER_DEVICE = OV_TEXT("Прошивка для другого устройства");

struct FirmwareFileView {
  std::string fileText;     // the path as shown, or "Файл не найден"
  std::string versionText;  // the file's version text, "Невозможно определить версию" or empty
  std::string matchText;    // empty, "Ошибка файла" or "Прошивка для другого устройства"
  bool updatable = false;   // intact and for this controller: "Обновить ПО" may be pressed
};

// A path of more than 20 characters is shown as ".." and its last 30
// characters (UTF-8 characters, not bytes).
std::string ShortFirmwarePath(const std::string& pathUtf8);

// The view of the file at `pathUtf8` after loading it into `image` (`size`
// bytes loaded) with `load`, for a controller whose first version number is
// `controllerFirst`.
FirmwareFileView DescribeFirmwareFile(const std::string& pathUtf8, FirmwareFileLoad load, const uint8_t* image,
                                      size_t size, uint8_t controllerFirst);

// "m%02d.%02d p%02d.%02d" and the receiver kind text.
std::string ControllerVersionText(const uint8_t version[4]);
