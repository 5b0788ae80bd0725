/*
 * Converts between Windows-1251 bytes and QString by way of UTF-8.
 */
#include "widgets/cp1251_text.h"

#include "text/cp1251.h"

namespace orvanta::gui {

QString FromCp1251(const std::string& bytes) {
  if (const auto utf8 = Cp1251ToUtf8(bytes)) return QString::fromStdString(*utf8);
  // 0x98 is the one byte Windows-1251 leaves undefined, so replacing it lets the second conversion
  // succeed.
  std::string readable = bytes;
  for (char& c : readable)
    if (static_cast<unsigned char>(c) == 0x98) c = '?';
  return QString::fromStdString(Cp1251ToUtf8(readable).value_or(std::string()));
}

std::optional<std::string> ToCp1251(const QString& text) { return Utf8ToCp1251(text.toStdString()); }

QValidator::State Cp1251Validator::validate(QString& input, int&) const {
  // There is no Intermediate state, so the field refuses the offending edit at once.
  return ToCp1251(input) ? Acceptable : Invalid;
}

}  // namespace orvanta::gui
