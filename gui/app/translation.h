#pragma once
// The program speaks Russian: Qt's own texts (the Да/Нет/Отмена of message
// boxes, the context menus of edit fields) come from Qt's Russian
// translation, whatever the desktop's language.
class QApplication;

namespace orvanta::gui {

// False when the translation file is not installed (the texts stay English).
bool InstallRussianTranslation(QApplication& application);

}  // namespace orvanta::gui
