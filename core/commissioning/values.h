#pragma once
// What a step measured: a value under a fixed key ("supply_v": "13.84"),
// stored as the journal and the JSON export keep it, shown with its label
// and unit in the language of whoever reads it ("Внешнее питание: 13.84 В",
// "External supply: 13.84 V"). A value that is a word ("да", "ОК", "КЗ") is
// kept in Russian as marked in the code and translated where it is shown.
#include <string>
#include <vector>

#include "text/user_language.h"

namespace orvanta::commissioning {

struct Measured {
  std::string key;
  std::string value;
  bool word = false;  // `value` is a marked Russian word
  friend bool operator==(const Measured&, const Measured&) = default;
};
using MeasuredValues = std::vector<Measured>;

// "Внешнее питание" for "supply_v"; the key itself for one the table lacks.
std::string ValueLabel(const std::string& key, text::Language language);
// "Внешнее питание: 13.84 В".
std::string ShownValue(const Measured& value, text::Language language);
// Every value of a step on one line, "; " between them.
std::string ShownValues(const MeasuredValues& values, text::Language language);

// Builders for the step checks.
Measured Number(const char* key, double value, int decimals);
Measured Integer(const char* key, long long value);
Measured Text(const char* key, std::string value);
Measured Word(const char* key, const char* russianWord);
Measured YesNo(const char* key, bool yes);

// The value of `key` among `values`, or null.
const Measured* Find(const MeasuredValues& values, const std::string& key);

}  // namespace orvanta::commissioning
