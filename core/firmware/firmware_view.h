#pragma once
// What the firmware update dialog shows of a firmware file and of the
// controller, and whether the file may be sent. Texts are UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>

#include "firmware/firmware_load.h"
#include "text/user_language.h"

namespace orvanta {

inline constexpr const char* kTextFileNotFound = OV_TEXT("Файл не найден");
inline constexpr const char* kTextFileError = OV_TEXT("Ошибка файла");
inline constexpr const char* kTextVersionUnknown = OV_TEXT("Невозможно определить версию");
inline constexpr const char* kTextOtherDevice = OV_TEXT("Прошивка для другого устройства");

struct FirmwareFileView {
  std::string fileText;     // the path as shown, or "Файл не найден"
  std::string versionText;  // the file's version text, "Невозможно определить версию" or empty
  std::string matchText;    // empty, "Ошибка файла" or "Прошивка для другого устройства"
  bool updatable = false;   // intact and for this controller: "Обновить ПО" may be pressed
};

// What a loaded file shows whatever controller it is meant for. Taken where
// the image is (under the session's lock), then made into the view for each
// controller version that comes in.
struct FirmwareFileFacts {
  std::string fileText;     // as FirmwareFileView::fileText
  std::string versionText;  // as FirmwareFileView::versionText
  std::string errorText;    // "Ошибка файла" for a file that cannot be sent, or empty
  bool intact = false;      // an image that passed its checks
  int kind = -1;            // of the version word, when intact
  uint8_t firmwareFirst = 0;  // the image's first version number, when intact
};

// A path of more than 20 characters is shown as ".." and its last 30
// characters (UTF-8 characters, not bytes).
std::string ShortFirmwarePath(const std::string& pathUtf8);

// The facts of the file at `pathUtf8` after loading it into `image` (`size`
// bytes loaded) with `load`.
FirmwareFileFacts ExamineFirmwareFile(const std::string& pathUtf8, FirmwareFileLoad load, const uint8_t* image,
                                      size_t size);
// The view of a file with `facts` for a controller whose first version
// number is `controllerFirst`.
FirmwareFileView ViewFirmwareFile(const FirmwareFileFacts& facts, uint8_t controllerFirst);
// Both at once.
FirmwareFileView DescribeFirmwareFile(const std::string& pathUtf8, FirmwareFileLoad load, const uint8_t* image,
                                      size_t size, uint8_t controllerFirst);

// "m%02d.%02d p%02d.%02d" and the receiver kind text.
std::string ControllerVersionText(const uint8_t version[4]);

}  // namespace orvanta
