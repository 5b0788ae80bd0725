/*
 * Holds the window texts as plain C strings and translates them only when a widget asks.
 * QT_TRANSLATE_NOOP leaves a literal as it is and merely marks it for the translation tools, so
 * the constants need no application object; Q() looks the literal up at run time under the same
 * context. The Russian text is the lookup key: after an edit here the old translation is no longer
 * found, and the Russian text shows until the catalogue is updated. The literals must be compiled
 * as UTF-8. Text already handed to a widget does not follow a later language change.
 */
#pragma once
// The texts of the main window and its dialogs, written in Russian and marked
// for translation under the context "Shell"; Q() gives one in the user's
// language.
#include <QCoreApplication>
#include <QString>

namespace orvanta::gui::texts {

// A text of this file for a widget, in the user's language.
inline QString Q(const char* text) { return QCoreApplication::translate("Shell", text); }

// Window and menus
inline constexpr const char* kTitle = "Orvanta-Setup";
// A whole title, not an addition to kTitle, so a change of the program's name has to be made in
// both.
inline constexpr const char* kTitleExtended = QT_TRANSLATE_NOOP("Shell", "Orvanta-Setup (расширенный режим)");
// The ampersand makes the next letter the menu's Alt key; a translation needs an ampersand of its
// own to keep one.
inline constexpr const char* kMenuFile = QT_TRANSLATE_NOOP("Shell", "&Файл");
inline constexpr const char* kMenuExit = QT_TRANSLATE_NOOP("Shell", "Выход");
inline constexpr const char* kMenuSettings = QT_TRANSLATE_NOOP("Shell", "&Настройки");
inline constexpr const char* kMenuSettingsDialog = QT_TRANSLATE_NOOP("Shell", "Установки...");
inline constexpr const char* kMenuService = QT_TRANSLATE_NOOP("Shell", "&Сервис");
// The part after the tab character is drawn in the menu's shortcut column. It is only text and
// binds no key, so it must be kept in step with the shortcut really set, in the translations too.
inline constexpr const char* kMenuDiagnostics = QT_TRANSLATE_NOOP("Shell", "Диагностика...	Ctrl+D");
inline constexpr const char* kMenuReports = QT_TRANSLATE_NOOP("Shell", "Просмотр отчетов...	Ctrl+M");
inline constexpr const char* kMenuFirmware = QT_TRANSLATE_NOOP("Shell", "Обновление ПО...	Ctrl+U");
inline constexpr const char* kMenuCalibration = QT_TRANSLATE_NOOP("Shell", "Тарировка топливного бака...");
inline constexpr const char* kMenuSoundTest = QT_TRANSLATE_NOOP("Shell", "Тестирование аудио...");
inline constexpr const char* kMenuHelp = QT_TRANSLATE_NOOP("Shell", "&Помощь");
inline constexpr const char* kMenuAbout = QT_TRANSLATE_NOOP("Shell", "О программе");
// Tabs
inline constexpr const char* kTabGeneral = QT_TRANSLATE_NOOP("Shell", "Общие");
inline constexpr const char* kTabInputs = QT_TRANSLATE_NOOP("Shell", "Настройка входов");
inline constexpr const char* kTabLogging = QT_TRANSLATE_NOOP("Shell", "Регистратор");
// Left unmarked, so the translation tools do not collect it and Q() gives the text back unchanged.
inline constexpr const char* kTabGprs = "TCP/IP GPRS";
inline constexpr const char* kTabSms = "SMS";
inline constexpr const char* kTabVoice = QT_TRANSLATE_NOOP("Shell", "Голосовая связь");
// Buttons
inline constexpr const char* kReadButton = QT_TRANSLATE_NOOP("Shell", "Считать профиль из контроллера (Ctrl+R)");
inline constexpr const char* kWriteButton = QT_TRANSLATE_NOOP("Shell", "Записать профиль в контроллер (Ctrl+W)");
// Status bar
inline constexpr const char* kNoLink = QT_TRANSLATE_NOOP("Shell", "Нет связи с контроллером");
inline constexpr const char* kAuthorizationError = QT_TRANSLATE_NOOP("Shell", "Ошибка авторизации");
// Begins with a colon and a space so that it can follow other text: after "COM3" it reads "COM3:
// ОК".
inline constexpr const char* kPortOk = QT_TRANSLATE_NOOP("Shell", ": ОК");
inline constexpr const char* kPortError = QT_TRANSLATE_NOOP("Shell", ": Ошибка");
// Operations
inline constexpr const char* kStoreFailed = QT_TRANSLATE_NOOP("Shell", "Профиль заполнен неверно!");
// The %1 is for QString::arg after translation; with 5 the text ends in "Ошибка: 5". A translation
// has to keep the marker.
inline constexpr const char* kStoreFailedCode = QT_TRANSLATE_NOOP("Shell", "Профиль заполнен неверно! Ошибка: %1");
inline constexpr const char* kWriteDone = QT_TRANSLATE_NOOP("Shell", "Профиль был успешно записан в контроллер.");
// Differs from kNoLink by its full stop alone, which makes it a separate key with a translation of
// its own.
inline constexpr const char* kWriteNoLink = QT_TRANSLATE_NOOP("Shell", "Нет связи с контроллером.");
inline constexpr const char* kNumberRefused = QT_TRANSLATE_NOOP("Shell", "Номер телефона введен неверно.");
// Start dialog
inline constexpr const char* kStartCaption = QT_TRANSLATE_NOOP("Shell", "Ошибка связи");
inline constexpr const char* kStartAttention = QT_TRANSLATE_NOOP("Shell", "ВНИМАНИЕ!");
inline constexpr const char* kStartText = QT_TRANSLATE_NOOP("Shell", "Не удалось обнаружить подключенный контроллер \"Орванта\". Проверьте установку драйверов для USB, соединение контроллера с компьютером, наличие питания контроллера, а также выбор СОМ-порта.");
inline constexpr const char* kStartPortLabel = QT_TRANSLATE_NOOP("Shell", "СОМ-порт:");
inline constexpr const char* kStartContinue = QT_TRANSLATE_NOOP("Shell", "Продолжить работу без контроллера");
// StartDialog puts a line break and the reason for the failure after this text.
inline constexpr const char* kPortOpenFailed = QT_TRANSLATE_NOOP("Shell", "Ошибка соеденения с СОМ-портом!");
// Settings dialog
inline constexpr const char* kSettingsCaption = QT_TRANSLATE_NOOP("Shell", "Установки");
inline constexpr const char* kSettingsPortLabel = QT_TRANSLATE_NOOP("Shell", "COM-порт:");
inline constexpr const char* kSettingsStopGprs = QT_TRANSLATE_NOOP("Shell", "Запрещать GPRS соединение при конфигурации");
inline constexpr const char* kSettingsApply = QT_TRANSLATE_NOOP("Shell", "Установить");
// Used by the settings and the profile name dialogs alike, so a new wording shows in both.
inline constexpr const char* kCancel = QT_TRANSLATE_NOOP("Shell", "Отмена");
// Password dialogs
inline constexpr const char* kPassCaption = QT_TRANSLATE_NOOP("Shell", "Доступ к контроллеру");
inline constexpr const char* kPassProtected = QT_TRANSLATE_NOOP("Shell", "Доступ к контроллеру защищен паролем.");
inline constexpr const char* kPassEnter = QT_TRANSLATE_NOOP("Shell", "Для работы с контроллером введите пароль:");
inline constexpr const char* kPassChangeCaption = QT_TRANSLATE_NOOP("Shell", "Изменение пароля доступа...");
inline constexpr const char* kPassCurrent = QT_TRANSLATE_NOOP("Shell", "Текущий пароль:");
inline constexpr const char* kPassRemove = QT_TRANSLATE_NOOP("Shell", "Удалить пароль");
inline constexpr const char* kPassChange = QT_TRANSLATE_NOOP("Shell", "Изменить пароль");
inline constexpr const char* kPassNew = QT_TRANSLATE_NOOP("Shell", "Новый пароль:");
inline constexpr const char* kPassConfirm = QT_TRANSLATE_NOOP("Shell", "Подтверждение нового пароля:");
inline constexpr const char* kPassWrongCurrent = QT_TRANSLATE_NOOP("Shell", "Текущий пароль введен неверно.");
inline constexpr const char* kPassMismatch = QT_TRANSLATE_NOOP("Shell", "Введеные пароли не совпадают.");
// ID dialog
inline constexpr const char* kIdPrompt = QT_TRANSLATE_NOOP("Shell", "Введите новый ID:");
// Also the text of the save button in ProfileNameDialog, so it cannot be reworded for the ID
// dialog alone.
inline constexpr const char* kIdSave = QT_TRANSLATE_NOOP("Shell", "Сохранить");
// %1 takes the lower and %2 the upper limit: arg(1).arg(99) gives "от 1 до 99".
inline constexpr const char* kIdOutOfRange = QT_TRANSLATE_NOOP("Shell", "Введено некорректное значение ID. ID может быть от %1 до %2");
// Profile name dialog
inline constexpr const char* kProfileNameCaption = QT_TRANSLATE_NOOP("Shell", "Сохранение профиля");
inline constexpr const char* kProfileNamePrompt = QT_TRANSLATE_NOOP("Shell", "Введите имя профиля:");
// Help bubble
inline constexpr const char* kHelpClose = QT_TRANSLATE_NOOP("Shell", "Закрыть");

}  // namespace orvanta::gui::texts
