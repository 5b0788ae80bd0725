#pragma once
// Texts that go to the controller or into the program's files are single-byte
// Windows-1251; the windows work in Unicode. Fields for such texts accept only
// characters that have a Windows-1251 form.
#include <QString>
#include <QValidator>
#include <optional>
#include <string>

namespace orvanta::gui {

// Bytes without a character show as "?".
QString FromCp1251(const std::string& bytes);
// Empty when a character has no Windows-1251 form.
std::optional<std::string> ToCp1251(const QString& text);

// Refuses every character without a Windows-1251 form.
class Cp1251Validator : public QValidator {
  Q_OBJECT
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

}  // namespace orvanta::gui
