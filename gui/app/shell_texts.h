#pragma once
// The texts of the main window and its dialogs, as the user sees them.
#include <QString>

namespace orvanta::gui::texts {

// A text of this file (UTF-8) for a widget.
inline QString Q(const char* text) { return QString::fromUtf8(text); }

// Window and menus
inline constexpr const char* kTitle = "Orvanta-Setup";
inline constexpr const char* kTitleExtended = "Orvanta-Setup (расширенный режим)";
inline constexpr const char* kMenuFile = "Файл";
inline constexpr const char* kMenuExit = "Выход";
inline constexpr const char* kMenuSettings = "Настройки";
inline constexpr const char* kMenuSettingsDialog = "Установки...";
inline constexpr const char* kMenuService = "Сервис";
inline constexpr const char* kMenuDiagnostics = "Диагностика...	Ctrl+D";
inline constexpr const char* kMenuReports = "Просмотр отчетов...	Ctrl+M";
inline constexpr const char* kMenuFirmware = "Обновление ПО...	Ctrl+U";
inline constexpr const char* kMenuCalibration = "Тарировка топливного бака...";
inline constexpr const char* kMenuSoundTest = "Тестирование аудио...";
inline constexpr const char* kMenuHelp = "Помощь";
inline constexpr const char* kMenuAbout = "О программе";
// Tabs
inline constexpr const char* kTabGeneral = "Общие";
inline constexpr const char* kTabInputs = "Настройка входов";
inline constexpr const char* kTabLogging = "Регистратор";
inline constexpr const char* kTabGprs = "TCP/IP GPRS";
inline constexpr const char* kTabSms = "SMS";
inline constexpr const char* kTabVoice = "Голосовая связь";
// Buttons
inline constexpr const char* kReadButton = "Считать профиль из контроллера (Ctrl+R)";
inline constexpr const char* kWriteButton = "Записать профиль в контроллер (Ctrl+W)";
// Status bar
inline constexpr const char* kNoLink = "Нет связи с контроллером";
inline constexpr const char* kAuthorizationError = "Ошибка авторизации";
inline constexpr const char* kPortOk = ": ОК";
inline constexpr const char* kPortError = ": Ошибка";
// Operations
inline constexpr const char* kStoreFailed = "Профиль заполнен неверно!";
inline constexpr const char* kStoreFailedCode = "Профиль заполнен неверно! Ошибка: %1";
inline constexpr const char* kWriteDone = "Профиль был успешно записан в контроллер.";
inline constexpr const char* kWriteNoLink = "Нет связи с контроллером.";
inline constexpr const char* kNumberRefused = "Номер телефона введен неверно.";
// Start dialog
inline constexpr const char* kStartCaption = "Ошибка связи";
inline constexpr const char* kStartAttention = "ВНИМАНИЕ!";
inline constexpr const char* kStartText = "Не удалось обнаружить подключенный контроллер \"Орванта\". Проверьте установку драйверов для USB, соединение контроллера с компьютером, наличие питания контроллера, а также выбор СОМ-порта.";
inline constexpr const char* kStartPortLabel = "СОМ-порт:";
inline constexpr const char* kStartContinue = "Продолжить работу без контроллера";
inline constexpr const char* kPortOpenFailed = "Ошибка соеденения с СОМ-портом!";
// Settings dialog
inline constexpr const char* kSettingsCaption = "Установки";
inline constexpr const char* kSettingsPortLabel = "COM-порт:";
inline constexpr const char* kSettingsStopGprs = "Запрещать GPRS соединение при конфигурации";
inline constexpr const char* kSettingsApply = "Установить";
inline constexpr const char* kCancel = "Отмена";
// Password dialogs
inline constexpr const char* kPassCaption = "Доступ к контроллеру";
inline constexpr const char* kPassProtected = "Доступ к контроллеру защищен паролем.";
inline constexpr const char* kPassEnter = "Для работы с контроллером введите пароль:";
inline constexpr const char* kPassChangeCaption = "Изменение пароля доступа...";
inline constexpr const char* kPassCurrent = "Текущий пароль:";
inline constexpr const char* kPassRemove = "Удалить пароль";
inline constexpr const char* kPassChange = "Изменить пароль";
inline constexpr const char* kPassNew = "Новый пароль:";
inline constexpr const char* kPassConfirm = "Подтверждение нового пароля:";
inline constexpr const char* kPassWrongCurrent = "Текущий пароль введен неверно.";
inline constexpr const char* kPassMismatch = "Введеные пароли не совпадают.";
// ID dialog
inline constexpr const char* kIdPrompt = "Введите новый ID:";
inline constexpr const char* kIdSave = "Сохранить";
inline constexpr const char* kIdOutOfRange = "Введено некорректное значение ID. ID может быть от %1 до %2";
// Profile name dialog
inline constexpr const char* kProfileNameCaption = "Сохранение профиля";
inline constexpr const char* kProfileNamePrompt = "Введите имя профиля:";
// Help bubble
inline constexpr const char* kHelpClose = "Закрыть";

}  // namespace orvanta::gui::texts
