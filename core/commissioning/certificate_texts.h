/*
 * Holds the Russian source texts of the certificate as constants with static lifetime, so they can
 * be passed around as plain pointers. They are inline, so several source files can include the
 * header and share one definition of each. OV_TEXT only marks a text here; turning it into the
 * chosen language is left to whoever prints it.
 */
#pragma once
// The words of a commissioning certificate, marked for the English table:
// the certificate is written in the language chosen for it, whatever the
// program's own.
#include "text/user_language.h"

namespace orvanta::commissioning::certificate_texts {

inline constexpr const char* kTitle = OV_TEXT("Сертификат ввода в эксплуатацию");
inline constexpr const char* kSubtitle = OV_TEXT("Проверка установки контроллера «Орванта» на транспортном средстве");
inline constexpr const char* kRun = OV_TEXT("Проверка");
inline constexpr const char* kStarted = OV_TEXT("Начата");
inline constexpr const char* kFinished = OV_TEXT("Завершена");
// Lower case, since it reads as a value beside a label, unlike the full sentence in kUnfinished.
inline constexpr const char* kNotFinished = OV_TEXT("не завершена");
inline constexpr const char* kVehicle = OV_TEXT("Транспортное средство");
inline constexpr const char* kPlate = OV_TEXT("Госномер");
// Not marked for translation: the abbreviation is the same in both languages.
inline constexpr const char* kVin = "VIN";
inline constexpr const char* kMakeModel = OV_TEXT("Марка и модель");
inline constexpr const char* kOdometer = OV_TEXT("Пробег, км");
inline constexpr const char* kCustomer = OV_TEXT("Заказчик");
inline constexpr const char* kTechnician = OV_TEXT("Монтажник");
inline constexpr const char* kNotes = OV_TEXT("Примечания");
inline constexpr const char* kController = OV_TEXT("Контроллер");
inline constexpr const char* kFirmware = OV_TEXT("Версия ПО");
inline constexpr const char* kReceiver = OV_TEXT("Приемник");
inline constexpr const char* kChecksum = OV_TEXT("Контрольная сумма конфигурации (MD5)");
inline constexpr const char* kProfile = OV_TEXT("Профиль");
inline constexpr const char* kNoProfile = OV_TEXT("не сравнивалась с профилем");
inline constexpr const char* kSteps = OV_TEXT("Проверки");
inline constexpr const char* kStep = OV_TEXT("Шаг");
inline constexpr const char* kResult = OV_TEXT("Результат");
inline constexpr const char* kValues = OV_TEXT("Измерено");
// This and the next two are whole sentences for the three overall outcomes: passed, failed, and
// not carried through.
inline constexpr const char* kAllPassed = OV_TEXT("Все проверки пройдены.");
inline constexpr const char* kSomeFailed = OV_TEXT("Не все проверки пройдены.");
inline constexpr const char* kUnfinished = OV_TEXT("Проверка не завершена.");
inline constexpr const char* kSignatureTechnician = OV_TEXT("Монтажник (подпись, расшифровка)");
inline constexpr const char* kSignatureCustomer = OV_TEXT("Заказчик (подпись, расшифровка)");
inline constexpr const char* kDate = OV_TEXT("Дата");
// The %s takes the page number as text and has to survive translation, or the number has no place
// to go.
inline constexpr const char* kPage = OV_TEXT("Стр. %s");
inline constexpr const char* kQrCaption = OV_TEXT("IMEI и номер проверки");

}  // namespace orvanta::commissioning::certificate_texts
