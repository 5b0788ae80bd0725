#pragma once
// The masked field every password dialog uses: at most 16 single-byte
// characters (the length of a key), only characters with a Windows-1251 form.
#include <QLineEdit>

namespace orvanta::gui {

inline constexpr int kPasswordLength = 16;

QLineEdit* MakePasswordField(QWidget* parent);

// The password text a key stands for: its first 16 characters without the
// trailing padding (spaces), so "1234 " and "1234" show alike.
QString PasswordShownForKey(const QString& password);

}  // namespace orvanta::gui
