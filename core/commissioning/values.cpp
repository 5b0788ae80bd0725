/*
 * Makes the values that steps measure and turns them into labelled text in a chosen language. The
 * small constructors store each value as text at once, with a flag telling whether it is a word to
 * translate, so rounding is settled when the value is made and the language only when it is shown.
 * For display, the key leads to a label and unit in a fixed table, and a list of values is joined
 * into one line. The key therefore ties together the maker, the table and any later search.
 */
#include "commissioning/values.h"

#include <cstdio>

namespace orvanta::commissioning {
namespace {

struct ValueInfo {
  const char* key;
  const char* label;  // marked Russian
  const char* unit;   // marked Russian, or ""
};

// The keys here must match those given to the constructors below. A key without a row is still
// shown, but under its raw key and with no unit. A value without a unit needs "", not null,
// because ShownValue reads the first character.
constexpr ValueInfo kValues[] = {
    {"imei", "IMEI", ""},
    {"controller_id", "ID", ""},
    {"firmware", OV_TEXT("Версия ПО"), ""},
    {"receiver", OV_TEXT("Приемник"), ""},
    {"config_checksum", OV_TEXT("Контрольная сумма конфигурации"), ""},
    {"profile", OV_TEXT("Профиль"), ""},
    {"differences", OV_TEXT("Отличия от профиля"), ""},
    {"supply_v", OV_TEXT("Внешнее питание"), OV_TEXT("В")},
    {"battery_v", OV_TEXT("Аккумулятор"), OV_TEXT("В")},
    {"charging", OV_TEXT("Заряд"), ""},
    {"receiver_power", OV_TEXT("Питание приемника"), ""},
    {"receiver_config", OV_TEXT("Конфигурация приемника"), ""},
    {"antenna", OV_TEXT("Антенна"), ""},
    {"fix", OV_TEXT("Решение"), ""},
    {"latitude", OV_TEXT("Широта"), ""},
    {"longitude", OV_TEXT("Долгота"), ""},
    {"altitude_m", OV_TEXT("Высота"), OV_TEXT("м")},
    {"fix_after_s", OV_TEXT("Решение получено через"), OV_TEXT("с")},
    {"sim", OV_TEXT("SIM-карта"), ""},
    {"registration", OV_TEXT("Регистрация"), ""},
    {"signal_dbm", OV_TEXT("Уровень сигнала"), OV_TEXT("дБм")},
    {"tcp", OV_TEXT("TCP/IP GPRS"), ""},
    {"gprs_suspension_left_s", OV_TEXT("До конца приостановки GPRS программой"), OV_TEXT("с")},
    {"flash", "FLASH", ""},
    {"fram", "FRAM", ""},
    {"write_pointer_start", OV_TEXT("Указатель записи в начале"), ""},
    {"write_pointer", OV_TEXT("Указатель записи"), ""},
    {"seen_on", OV_TEXT("Включение замечено"), ""},
    {"seen_off", OV_TEXT("Выключение замечено"), ""},
    {"seen_active", OV_TEXT("Активное состояние замечено"), ""},
    {"seen_inactive", OV_TEXT("Пассивное состояние замечено"), ""},
    {"counter_start", OV_TEXT("Счетчик в начале"), ""},
    {"counter", OV_TEXT("Счетчик"), ""},
    {"seen_pulses", OV_TEXT("Импульсы замечены"), ""},
    {"seen_motion", OV_TEXT("Движение замечено"), ""},
    {"switched", OV_TEXT("Включение и выключение"), ""},
    {"load_reacted", OV_TEXT("Нагрузка сработала"), ""},
    {"left_as", OV_TEXT("Оставлен"), ""},
    {"raw", OV_TEXT("Код АЦП"), ""},
    {"volts", OV_TEXT("Напряжение"), OV_TEXT("В")},
    {"sensor", OV_TEXT("Датчик"), ""},
    {"reading", OV_TEXT("Показание N"), ""},
    {"table_points", OV_TEXT("Точек в тарировочной таблице"), ""},
    {"plate", OV_TEXT("Госномер"), ""},
    {"vin", "VIN", ""},
};

// Compares the text of the keys, not their addresses, and returns null for an unknown key, which
// both callers handle.
const ValueInfo* InfoOf(const std::string& key) {
  for (const ValueInfo& info : kValues)
    if (key == info.key) return &info;
  return nullptr;
}

}  // namespace

std::string ValueLabel(const std::string& key, text::Language language) {
  const ValueInfo* info = InfoOf(key);
  return info ? text::TextIn(language, info->label) : key;
}

std::string ShownValue(const Measured& value, text::Language language) {
  const ValueInfo* info = InfoOf(value.key);
  std::string shown = ValueLabel(value.key, language) + ": ";
  shown += value.word ? text::TextIn(language, value.value) : value.value;
  if (info && *info->unit) shown += std::string(" ") + text::TextIn(language, info->unit);
  return shown;
}

std::string ShownValues(const MeasuredValues& values, text::Language language) {
  std::string line;
  for (const Measured& value : values) {
    // The separator goes before each value except the first, so an empty list gives an empty
    // string.
    if (!line.empty()) line += "; ";
    line += ShownValue(value, language);
  }
  return line;
}

// The value is rounded here for good: 13.8372 with 2 decimals is kept as "13.84", and later
// readers get only that text. The decimal mark follows the C locale in force.
Measured Number(const char* key, double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return {key, text, false};
}

Measured Integer(const char* key, long long value) { return {key, std::to_string(value), false}; }

// Not marked as a word, so the text appears unchanged in every language; this suits identifiers
// and text that comes from outside the program.
Measured Text(const char* key, std::string value) { return {key, std::move(value), false}; }

// Keep the word in Russian as marked for translation: the stored text is itself what TextIn is
// given later, both here and in the JSON export.
Measured Word(const char* key, const char* russianWord) { return {key, russianWord, true}; }

Measured YesNo(const char* key, bool yes) { return Word(key, yes ? OV_TEXT("да") : OV_TEXT("нет")); }

// Returns the first match, or null when the key is absent. The pointer leads into the caller's
// list, so it must not be used after that list is changed or destroyed.
const Measured* Find(const MeasuredValues& values, const std::string& key) {
  for (const Measured& value : values)
    if (value.key == key) return &value;
  return nullptr;
}

}  // namespace orvanta::commissioning
