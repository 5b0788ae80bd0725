<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CalibrationFiles</name>
    <message>
        <source>это не обычный файл или его нет</source>
        <translation>it is not a regular file or does not exist</translation>
    </message>
    <message>
        <source>файл больше %1 байт</source>
        <translation>the file is larger than %1 bytes</translation>
    </message>
    <message>
        <source>ошибка чтения</source>
        <translation>read error</translation>
    </message>
    <message>
        <source>в нём больше %1 таблиц</source>
        <translation>it holds more than %1 tables</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>Файл «%1» прочитан не полностью (%2). Таблицы открыты только для просмотра, чтобы не потерять в файле то, что не удалось прочитать.</source>
        <translation>The file &quot;%1&quot; was not read completely (%2). The tables are open read-only so that the unread part of the file is not lost.</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1»: %2. Изменение есть только в этом окне, файл остался прежним.</source>
        <translation>Could not write the file &quot;%1&quot;: %2. The change exists only in this window; the file is unchanged.</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1»: %2.</source>
        <translation>Could not write the file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Не удалось импортировать «%1»: %2. Таблица не изменена.</source>
        <translation>Could not import &quot;%1&quot;: %2. The table is unchanged.</translation>
    </message>
</context>
<context>
    <name>ConfigFieldWords</name>
    <message>
        <source>Общие</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Настройка входов</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Регистратор</source>
        <translation>Logging</translation>
    </message>
    <message>
        <source>Голосовая связь</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>Адрес диспетчерского компьютера</source>
        <translation>Dispatch computer address</translation>
    </message>
    <message>
        <source>Порт диспетчерского компьютера</source>
        <translation>Dispatch computer port</translation>
    </message>
    <message>
        <source>Длительность GPRS сессии</source>
        <translation>GPRS session length</translation>
    </message>
    <message>
        <source>Точка доступа (APN)</source>
        <translation>Access point (APN)</translation>
    </message>
    <message>
        <source>Логин для доступа в Интернет</source>
        <translation>Internet login</translation>
    </message>
    <message>
        <source>Пароль для доступа в Интернет</source>
        <translation>Internet password</translation>
    </message>
    <message>
        <source>Протокол передачи по GPRS</source>
        <translation>GPRS protocol</translation>
    </message>
    <message>
        <source>PIN код установленной SIM карты</source>
        <translation>PIN of the installed SIM card</translation>
    </message>
    <message>
        <source>&quot;Замораживать&quot; координаты при отсутствии движения</source>
        <translation>&quot;Freeze&quot; the position when not moving</translation>
    </message>
    <message>
        <source>Заряд встроенного аккумулятора</source>
        <translation>Built-in battery charging</translation>
    </message>
    <message>
        <source>Рабочая навигационная система</source>
        <translation>Navigation system</translation>
    </message>
    <message>
        <source>Разрешить исходящий вызов по кнопке &quot;HANG UP&quot;</source>
        <translation>Allow an outgoing call with the &quot;HANG UP&quot; button</translation>
    </message>
    <message>
        <source>Номер для кнопки &quot;HANG UP&quot;</source>
        <translation>&quot;HANG UP&quot; button number</translation>
    </message>
    <message>
        <source>Номер для кнопки &quot;HANG UP&quot; с &quot;+&quot;</source>
        <translation>&quot;HANG UP&quot; button number with &quot;+&quot;</translation>
    </message>
    <message>
        <source>Автоматически поднимать трубку</source>
        <translation>Answer automatically</translation>
    </message>
    <message>
        <source>Воспроизводить мелодию</source>
        <translation>Play a melody</translation>
    </message>
    <message>
        <source>Чувствительность микрофона</source>
        <translation>Microphone sensitivity</translation>
    </message>
    <message>
        <source>Громкость</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Громкость (копия)</source>
        <translation>Volume (copy)</translation>
    </message>
    <message>
        <source>Ослабление обратного аудио канала</source>
        <translation>Return audio attenuation</translation>
    </message>
    <message>
        <source>Режим эхо компенсации</source>
        <translation>Echo cancellation mode</translation>
    </message>
    <message>
        <source>Номер SMS центра оператора связи</source>
        <translation>Operator SMS centre number</translation>
    </message>
    <message>
        <source>Номер 1</source>
        <translation>Number 1</translation>
    </message>
    <message>
        <source>Номер 2</source>
        <translation>Number 2</translation>
    </message>
    <message>
        <source>Обработка входящих SMS</source>
        <translation>Incoming SMS handling</translation>
    </message>
    <message>
        <source>Ответы на входящие SMS</source>
        <translation>Replies to incoming SMS</translation>
    </message>
    <message>
        <source>Запись по времени</source>
        <translation>Log by time</translation>
    </message>
    <message>
        <source>Запись по расстоянию</source>
        <translation>Log by distance</translation>
    </message>
    <message>
        <source>Запись при изменении курса</source>
        <translation>Log on a course change</translation>
    </message>
    <message>
        <source>Запись при изменении скорости</source>
        <translation>Log on a speed change</translation>
    </message>
    <message>
        <source>Запись при изменении счетчика IN1</source>
        <translation>Log on an IN1 counter change</translation>
    </message>
    <message>
        <source>Запись не реже, чем через</source>
        <translation>Log at least every (distance)</translation>
    </message>
    <message>
        <source>Запись не реже, чем каждые</source>
        <translation>Log at least every (time)</translation>
    </message>
    <message>
        <source>Запись не чаще, чем каждые</source>
        <translation>Log at most every</translation>
    </message>
    <message>
        <source>При изменении счетчика IN1 на</source>
        <translation>On an IN1 counter change of</translation>
    </message>
    <message>
        <source>Скорость, ниже которой контроллер стоит</source>
        <translation>Speed below which the vehicle stands</translation>
    </message>
    <message>
        <source>При изменении курса на</source>
        <translation>On a course change of</translation>
    </message>
    <message>
        <source>При изменении скорости на</source>
        <translation>On a speed change of</translation>
    </message>
    <message>
        <source>SMS на номер %1: не реже, чем через</source>
        <translation>SMS to number %1: at least every (distance)</translation>
    </message>
    <message>
        <source>SMS на номер %1: не реже, чем каждые</source>
        <translation>SMS to number %1: at least every (time)</translation>
    </message>
    <message>
        <source>SMS на номер %1: по времени</source>
        <translation>SMS to number %1: by time</translation>
    </message>
    <message>
        <source>SMS на номер %1: по расстоянию</source>
        <translation>SMS to number %1: by distance</translation>
    </message>
    <message>
        <source>SMS на номер %1: не чаще, чем 1 раз в</source>
        <translation>SMS to number %1: at most once every</translation>
    </message>
    <message>
        <source>SMS на номер %1</source>
        <translation>SMS to number %1</translation>
    </message>
    <message>
        <source>Запись</source>
        <translation>Logging</translation>
    </message>
    <message>
        <source>Фильтрация аналогового входа AN%1</source>
        <translation>Analogue input filtering AN%1</translation>
    </message>
    <message>
        <source>Запись при изменении AN%1</source>
        <translation>Log on an AN%1 change</translation>
    </message>
    <message>
        <source>AN%1: порог или изменение</source>
        <translation>AN%1: threshold or change</translation>
    </message>
    <message>
        <source>AN%1: значение</source>
        <translation>AN%1: value</translation>
    </message>
    <message>
        <source>Режим работы входа IN%1</source>
        <translation>Input mode IN%1</translation>
    </message>
    <message>
        <source>Цифровой ДУЖ №%1</source>
        <translation>Digital FLS no. %1</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>задан</source>
        <translation>set</translation>
    </message>
    <message>
        <source>не задан</source>
        <translation>not set</translation>
    </message>
    <message>
        <source>задан, другое значение</source>
        <translation>set, another value</translation>
    </message>
    <message>
        <source>SMS на номер %1: в ... формате</source>
        <translation>SMS to number %1: in ... format</translation>
    </message>
    <message>
        <source>%1 (код %2)</source>
        <translation>%1 (code %2)</translation>
    </message>
    <message>
        <source>ничего не выбрано (код %1)</source>
        <translation>nothing chosen (code %1)</translation>
    </message>
    <message>
        <source>%1 из 7</source>
        <translation>%1 of 7</translation>
    </message>
</context>
<context>
    <name>MapSetup</name>
    <message>
        <source>Файл карты не открыт: %1</source>
        <translation>Map file not opened: %1</translation>
    </message>
    <message>
        <source>Файлы карт в этой сборке не поддерживаются</source>
        <translation>Map files are not supported in this build</translation>
    </message>
    <message>
        <source>Адрес сервера карты неверен: %1</source>
        <translation>Map server address is invalid: %1</translation>
    </message>
    <message>
        <source>Карта отключена</source>
        <translation>Map is off</translation>
    </message>
    <message>
        <source>адрес слишком длинный</source>
        <translation>the address is too long</translation>
    </message>
    <message>
        <source>адрес должен начинаться с http:// или https://</source>
        <translation>the address must start with http:// or https://</translation>
    </message>
    <message>
        <source>в адресе нет имени сервера</source>
        <translation>the address has no server name</translation>
    </message>
    <message>
        <source>в адресе недопустимый символ</source>
        <translation>the address has a character not allowed</translation>
    </message>
    <message>
        <source>в адресе нет {z}</source>
        <translation>the address has no {z}</translation>
    </message>
    <message>
        <source>в адресе нет {x}</source>
        <translation>the address has no {x}</translation>
    </message>
    <message>
        <source>в адресе нет {y}</source>
        <translation>the address has no {y}</translation>
    </message>
    <message>
        <source>в адресе неизвестная подстановка в {}</source>
        <translation>the address has an unknown placeholder in {}</translation>
    </message>
</context>
<context>
    <name>MbtilesTileSource</name>
    <message>
        <source>файл не открывается</source>
        <translation>the file cannot be opened</translation>
    </message>
    <message>
        <source>это не файл MBTiles (не база SQLite)</source>
        <translation>this is no MBTiles file (no SQLite database)</translation>
    </message>
    <message>
        <source>в файле нет таблицы тайлов</source>
        <translation>the file has no tiles table</translation>
    </message>
    <message>
        <source>файл поврежден</source>
        <translation>the file is damaged</translation>
    </message>
    <message>
        <source>векторные тайлы не поддерживаются</source>
        <translation>vector tiles are not supported</translation>
    </message>
    <message>
        <source>слишком большой тайл</source>
        <translation>tile too large</translation>
    </message>
</context>
<context>
    <name>OnlineTileSource</name>
    <message>
        <source>сервер ответил %1</source>
        <translation>the server answered %1</translation>
    </message>
    <message>
        <source>сервер не ответил вовремя</source>
        <translation>the server did not answer in time</translation>
    </message>
    <message>
        <source>сервер недоступен</source>
        <translation>the server cannot be reached</translation>
    </message>
    <message>
        <source>слишком большой тайл</source>
        <translation>tile too large</translation>
    </message>
    <message>
        <source>переадресация не на http/https отклонена</source>
        <translation>a redirect to other than http/https was refused</translation>
    </message>
</context>
<context>
    <name>PortFailure</name>
    <message>
        <source>Не удалось открыть порт %1.</source>
        <translation>Could not open the port %1.</translation>
    </message>
</context>
<context>
    <name>ProfileProblems</name>
    <message>
        <source>Профиль %1 нельзя записать в контроллеры: страницы настройки не допускают таких значений:</source>
        <translation>The profile %1 cannot be written to the controllers: the configuration pages do not allow these values:</translation>
    </message>
    <message>
        <source>%1: %2 (допустимо: %3)</source>
        <translation>%1: %2 (allowed: %3)</translation>
    </message>
</context>
<context>
    <name>ReportExport</name>
    <message>
        <source>%1 уже существует.
Заменить его?</source>
        <translation>%1 already exists.
Replace it?</translation>
    </message>
</context>
<context>
    <name>ReportSaving</name>
    <message>
        <source>Таблица CSV (*.csv)|*.csv|</source>
        <translation>CSV table (*.csv)|*.csv|</translation>
    </message>
    <message>
        <source>Трек GPX (*.gpx)|*.gpx|</source>
        <translation>GPX track (*.gpx)|*.gpx|</translation>
    </message>
    <message>
        <source>Изображение PNG (*.png)|*.png|</source>
        <translation>PNG image (*.png)|*.png|</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>Orvanta-Setup (расширенный режим)</source>
        <translation>Orvanta-Setup (extended mode)</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Установки...</source>
        <translation>Options...</translation>
    </message>
    <message>
        <source>Диагностика...	Ctrl+D</source>
        <translation>Diagnostics...	Ctrl+D</translation>
    </message>
    <message>
        <source>Просмотр отчетов...	Ctrl+M</source>
        <translation>Report viewer...	Ctrl+M</translation>
    </message>
    <message>
        <source>Обновление ПО...	Ctrl+U</source>
        <translation>Firmware update...	Ctrl+U</translation>
    </message>
    <message>
        <source>Тарировка топливного бака...</source>
        <translation>Fuel tank calibration...</translation>
    </message>
    <message>
        <source>Тестирование аудио...</source>
        <translation>Audio test...</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Общие</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Настройка входов</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Регистратор</source>
        <translation>Logging</translation>
    </message>
    <message>
        <source>Голосовая связь</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>Считать профиль из контроллера (Ctrl+R)</source>
        <translation>Read profile from controller (Ctrl+R)</translation>
    </message>
    <message>
        <source>Записать профиль в контроллер (Ctrl+W)</source>
        <translation>Write profile to controller (Ctrl+W)</translation>
    </message>
    <message>
        <source>Нет связи с контроллером</source>
        <translation>No link to the controller</translation>
    </message>
    <message>
        <source>Ошибка авторизации</source>
        <translation>Authorization error</translation>
    </message>
    <message>
        <source>: ОК</source>
        <translation>: OK</translation>
    </message>
    <message>
        <source>: Ошибка</source>
        <translation>: Error</translation>
    </message>
    <message>
        <source>Профиль заполнен неверно!</source>
        <translation>The profile is filled in incorrectly!</translation>
    </message>
    <message>
        <source>Профиль заполнен неверно! Ошибка: %1</source>
        <translation>The profile is filled in incorrectly! Error: %1</translation>
    </message>
    <message>
        <source>Профиль был успешно записан в контроллер.</source>
        <translation>The profile was written to the controller.</translation>
    </message>
    <message>
        <source>Нет связи с контроллером.</source>
        <translation>No link to the controller.</translation>
    </message>
    <message>
        <source>Номер телефона введен неверно.</source>
        <translation>The phone number is invalid.</translation>
    </message>
    <message>
        <source>Ошибка связи</source>
        <translation>Link error</translation>
    </message>
    <message>
        <source>ВНИМАНИЕ!</source>
        <translation>ATTENTION!</translation>
    </message>
    <message>
        <source>Не удалось обнаружить подключенный контроллер &quot;Орванта&quot;. Проверьте установку драйверов для USB, соединение контроллера с компьютером, наличие питания контроллера, а также выбор СОМ-порта.</source>
        <translation>No connected &quot;Orvanta&quot; controller was found. Check the USB drivers, the cable between the controller and the computer, the controller power supply and the selected COM port.</translation>
    </message>
    <message>
        <source>СОМ-порт:</source>
        <translation>COM port:</translation>
    </message>
    <message>
        <source>Продолжить работу без контроллера</source>
        <translation>Continue without a controller</translation>
    </message>
    <message>
        <source>Ошибка соеденения с СОМ-портом!</source>
        <translation>COM port connection error!</translation>
    </message>
    <message>
        <source>Установки</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>COM-порт:</source>
        <translation>COM port:</translation>
    </message>
    <message>
        <source>Запрещать GPRS соединение при конфигурации</source>
        <translation>Block the GPRS connection while configuring</translation>
    </message>
    <message>
        <source>Установить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Доступ к контроллеру</source>
        <translation>Controller access</translation>
    </message>
    <message>
        <source>Доступ к контроллеру защищен паролем.</source>
        <translation>Controller access is password protected.</translation>
    </message>
    <message>
        <source>Для работы с контроллером введите пароль:</source>
        <translation>Enter the password to work with the controller:</translation>
    </message>
    <message>
        <source>Изменение пароля доступа...</source>
        <translation>Change access password...</translation>
    </message>
    <message>
        <source>Текущий пароль:</source>
        <translation>Current password:</translation>
    </message>
    <message>
        <source>Удалить пароль</source>
        <translation>Remove password</translation>
    </message>
    <message>
        <source>Изменить пароль</source>
        <translation>Change password</translation>
    </message>
    <message>
        <source>Новый пароль:</source>
        <translation>New password:</translation>
    </message>
    <message>
        <source>Подтверждение нового пароля:</source>
        <translation>Confirm new password:</translation>
    </message>
    <message>
        <source>Текущий пароль введен неверно.</source>
        <translation>The current password is wrong.</translation>
    </message>
    <message>
        <source>Введеные пароли не совпадают.</source>
        <translation>The passwords do not match.</translation>
    </message>
    <message>
        <source>Введите новый ID:</source>
        <translation>Enter the new ID:</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Введено некорректное значение ID. ID может быть от %1 до %2</source>
        <translation>Invalid ID. The ID must be from %1 to %2</translation>
    </message>
    <message>
        <source>Сохранение профиля</source>
        <translation>Save profile</translation>
    </message>
    <message>
        <source>Введите имя профиля:</source>
        <translation>Enter the profile name:</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Настройки</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;Сервис</source>
        <translation>Se&amp;rvice</translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>TileDecoder</name>
    <message>
        <source>слишком большой тайл</source>
        <translation>tile too large</translation>
    </message>
    <message>
        <source>векторные тайлы не поддерживаются</source>
        <translation>vector tiles are not supported</translation>
    </message>
    <message>
        <source>ответ сервера не изображение</source>
        <translation>the server&apos;s answer is no image</translation>
    </message>
    <message>
        <source>размер изображения недопустим</source>
        <translation>the image size is not allowed</translation>
    </message>
    <message>
        <source>изображение повреждено</source>
        <translation>the image is damaged</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Не удалось открыть каталог данных программы: %1</source>
        <translation>Could not open the program data directory: %1</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::AboutDialog</name>
    <message>
        <source>&lt;b&gt;Orvanta-Setup&lt;/b&gt;, версия %1</source>
        <translation>&lt;b&gt;Orvanta-Setup&lt;/b&gt;, version %1</translation>
    </message>
    <message>
        <source>Программа настройки и обслуживания контроллера &quot;Орванта&quot;.</source>
        <translation>Configuration and service program for the &quot;Orvanta&quot; controller.</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::AddCancelButtons</name>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::AudioTestDialog</name>
    <message>
        <source>Тестирование аудио</source>
        <translation>Audio test</translation>
    </message>
    <message>
        <source>Проиграть</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Номер мелодии: </source>
        <translation>Melody number: </translation>
    </message>
    <message>
        <source>громкость:</source>
        <translation>volume:</translation>
    </message>
    <message>
        <source>Мелодия</source>
        <translation>Melody</translation>
    </message>
    <message>
        <source>Набрать номер</source>
        <translation>Dial</translation>
    </message>
    <message>
        <source>Номер телефона для исходящего голосового вызова: </source>
        <translation>Phone number for an outgoing voice call: </translation>
    </message>
    <message>
        <source>Звонок</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::CalibrationChart</name>
    <message>
        <source>Значение, л</source>
        <translation>Volume, l</translation>
    </message>
    <message>
        <source>Точки</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Показание датчика</source>
        <translation>Sensor reading</translation>
    </message>
    <message>
        <source>Показание</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>График тарировки</source>
        <translation>Calibration chart</translation>
    </message>
    <message>
        <source>Точек: %1, от %2 до %3 л</source>
        <translation>Points: %1, from %2 to %3 l</translation>
    </message>
    <message>
        <source>Нет таблицы</source>
        <translation>No table</translation>
    </message>
    <message>
        <source>показание %1</source>
        <translation>reading %1</translation>
    </message>
    <message>
        <source>%1 л</source>
        <translation>%1 l</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::CalibrationDialog</name>
    <message>
        <source>Тарировка топливного бака</source>
        <translation>Fuel tank calibration</translation>
    </message>
    <message>
        <source>Тарировочные таблицы</source>
        <translation>Calibration tables</translation>
    </message>
    <message>
        <source>ID (датчик)</source>
        <translation>ID (sensor)</translation>
    </message>
    <message>
        <source>Новая таблица</source>
        <translation>New table</translation>
    </message>
    <message>
        <source>Удалить таблицу</source>
        <translation>Delete table</translation>
    </message>
    <message>
        <source>Редактор значений</source>
        <translation>Value editor</translation>
    </message>
    <message>
        <source>Показание</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>Значение, л</source>
        <translation>Volume, l</translation>
    </message>
    <message>
        <source>Точки таблицы</source>
        <translation>Table points</translation>
    </message>
    <message>
        <source>Новая точка</source>
        <translation>New point</translation>
    </message>
    <message>
        <source>Удалить точку</source>
        <translation>Delete point</translation>
    </message>
    <message>
        <source>Все значения таблицы</source>
        <translation>All table values</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv);;All Files (*)</source>
        <translation>CSV table (*.csv);;All Files (*)</translation>
    </message>
    <message>
        <source>Заменить точки таблицы %1 точками из файла?</source>
        <translation>Replace the points of table %1 with the points from the file?</translation>
    </message>
    <message>
        <source>&amp;Новая</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Удалить</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Нов&amp;ое</source>
        <translation>Ne&amp;w</translation>
    </message>
    <message>
        <source>Уд&amp;алить</source>
        <translation>De&amp;lete</translation>
    </message>
    <message>
        <source>&amp;Экспорт в CSV...</source>
        <translation>&amp;Export to CSV...</translation>
    </message>
    <message>
        <source>&amp;Импорт из CSV...</source>
        <translation>&amp;Import from CSV...</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::CalibrationPointDialog</name>
    <message>
        <source>Добавить значение</source>
        <translation>Add value</translation>
    </message>
    <message>
        <source>Значение, л:</source>
        <translation>Volume, l:</translation>
    </message>
    <message>
        <source>Показание:</source>
        <translation>Reading:</translation>
    </message>
    <message>
        <source>КОН:</source>
        <translation>Count:</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::CalibrationTableDialog</name>
    <message>
        <source>Новая таблица</source>
        <translation>New table</translation>
    </message>
    <message>
        <source>ДУЖ №%1</source>
        <translation>FLS #%1</translation>
    </message>
    <message>
        <source>ID контроллера:</source>
        <translation>Controller ID:</translation>
    </message>
    <message>
        <source>Номер датчика:</source>
        <translation>Sensor number:</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::CommissioningWindow</name>
    <message>
        <source>Осталось %1:%2</source>
        <translation>%1:%2 left</translation>
    </message>
    <message>
        <source>Проверка установки</source>
        <translation>Installation check</translation>
    </message>
    <message>
        <source>Про&amp;филь для сравнения:</source>
        <translation>Pro&amp;file to compare:</translation>
    </message>
    <message>
        <source>&amp;Язык сертификата:</source>
        <translation>Certificate &amp;language:</translation>
    </message>
    <message>
        <source>&amp;Старт</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>Подключите контроллер, заполните сведения о транспортном средстве и нажмите «Старт».</source>
        <translation>Connect the controller, fill in the vehicle and press &quot;Start&quot;.</translation>
    </message>
    <message>
        <source>При&amp;чина пропуска:</source>
        <translation>Re&amp;ason for skipping:</translation>
    </message>
    <message>
        <source>&amp;Да</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Нет</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Пр&amp;опустить</source>
        <translation>S&amp;kip</translation>
    </message>
    <message>
        <source>&amp;Повторить</source>
        <translation>&amp;Repeat</translation>
    </message>
    <message>
        <source>Д&amp;альше</source>
        <translation>&amp;Go on</translation>
    </message>
    <message>
        <source>Шаги</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>Транспортное средство</source>
        <translation>Vehicle</translation>
    </message>
    <message>
        <source>История</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Сохранить с&amp;ертификат...</source>
        <translation>Save &amp;certificate...</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ожидание ответа контроллера...</source>
        <translation>Waiting for the controller to answer...</translation>
    </message>
    <message>
        <source>без причины</source>
        <translation>no reason given</translation>
    </message>
    <message>
        <source>Проверяется: %1</source>
        <translation>Checking: %1</translation>
    </message>
    <message>
        <source>Шаг «%1» не пройден: %2. Устраните причину и нажмите «Повторить» или «Дальше».</source>
        <translation>Step &quot;%1&quot; failed: %2. Remove the cause and press &quot;Repeat&quot;, or &quot;Go on&quot;.</translation>
    </message>
    <message>
        <source>Связь с контроллером восстановлена.</source>
        <translation>The controller answers again.</translation>
    </message>
    <message>
        <source>Нет связи с контроллером: проверка продолжится, когда он ответит.</source>
        <translation>No link to the controller: the check goes on when it answers.</translation>
    </message>
    <message>
        <source>Журнал снова доступен: результаты записаны.</source>
        <translation>The journal can be written again: the results are in it.</translation>
    </message>
    <message>
        <source>Журнал недоступен (%1): результаты сохранятся в сертификате, запись будет повторена.</source>
        <translation>The journal cannot be written (%1): the results stay in the certificate, and the journal is tried again.</translation>
    </message>
    <message>
        <source>Проверка остановлена: контроллер не ответил.</source>
        <translation>Check stopped: the controller did not answer.</translation>
    </message>
    <message>
        <source>Проверка завершена: есть непройденные шаги.</source>
        <translation>Check finished: some steps failed.</translation>
    </message>
    <message>
        <source>Проверка завершена: все шаги пройдены.</source>
        <translation>Check finished: every step passed.</translation>
    </message>
    <message>
        <source>Проверка не завершена.</source>
        <translation>The check is not finished.</translation>
    </message>
    <message>
        <source>(не сравнивать)</source>
        <translation>(do not compare)</translation>
    </message>
    <message>
        <source>Профиль %1 не прочитан: %2</source>
        <translation>The profile %1 could not be read: %2</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Журнал недоступен: %1</source>
        <translation>The journal cannot be used: %1</translation>
    </message>
    <message>
        <source>Сертификат сохранен в файл %1.</source>
        <translation>The certificate is saved to %1.</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
    <message>
        <source>Карта</source>
        <translation>Map</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::CompareDialog</name>
    <message>
        <source>Сравнение с контроллером</source>
        <translation>Comparison with the controller</translation>
    </message>
    <message>
        <source>Запись ничего не изменит: контроллер уже хранит эту конфигурацию.</source>
        <translation>Writing would change nothing: the controller already holds this configuration.</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Запись профиля изменит в контроллере параметров: %1.</source>
        <translation>Writing the profile would change settings in the controller: %1.</translation>
    </message>
    <message>
        <source>Вкладка</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>В контроллере</source>
        <translation>In the controller</translation>
    </message>
    <message>
        <source>После записи</source>
        <translation>After the write</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Изменения</source>
        <translation>Changes</translation>
    </message>
    <message>
        <source>&amp;Записать</source>
        <translation>&amp;Write</translation>
    </message>
    <message>
        <source>Из них по правилам вкладок, без правки профиля: %1 (причина в столбце &quot;Почему&quot;).</source>
        <translation>Of these, by the pages&apos; own rules, without an edit of the profile: %1 (the reason is in the column &quot;Why&quot;).</translation>
    </message>
    <message>
        <source>Почему</source>
        <translation>Why</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::DiagnosticsCharts</name>
    <message>
        <source>с</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Питание</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>В</source>
        <translation>V</translation>
    </message>
    <message>
        <source>Сигнал GSM</source>
        <translation>GSM signal</translation>
    </message>
    <message>
        <source>Аналоговые входы</source>
        <translation>Analogue inputs</translation>
    </message>
    <message>
        <source>отсчеты</source>
        <translation>counts</translation>
    </message>
    <message>
        <source>Внешнее</source>
        <translation>External</translation>
    </message>
    <message>
        <source>Аккумулятор</source>
        <translation>Battery</translation>
    </message>
    <message>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Нет данных</source>
        <translation>No data</translation>
    </message>
    <message>
        <source>За %1 с, последние значения: %2</source>
        <translation>Over %1 s, latest values: %2</translation>
    </message>
    <message>
        <source>%1 с</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 В</source>
        <translation>%1 V</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::DiagnosticsPanel</name>
    <message>
        <source>Время работы:</source>
        <translation>Running time:</translation>
    </message>
    <message>
        <source>Включений/сбросов:</source>
        <translation>Power-ups/resets:</translation>
    </message>
    <message>
        <source>Установок SIM-карты:</source>
        <translation>SIM insertions:</translation>
    </message>
    <message>
        <source>Входящих SMS (команд):</source>
        <translation>Incoming SMS (commands):</translation>
    </message>
    <message>
        <source>Исходящих SMS:</source>
        <translation>Outgoing SMS:</translation>
    </message>
    <message>
        <source>GPRS вх./исх. (КБ):</source>
        <translation>GPRS in/out (KB):</translation>
    </message>
    <message>
        <source>Ошибок авторизации:</source>
        <translation>Authorization errors:</translation>
    </message>
    <message>
        <source>00.00 В</source>
        <translation>00.00 V</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Внешнее:</source>
        <translation>External:</translation>
    </message>
    <message>
        <source>Аккумулятор:</source>
        <translation>Battery:</translation>
    </message>
    <message>
        <source>Заряд:</source>
        <translation>Charging:</translation>
    </message>
    <message>
        <source>Отключить аккумулятор</source>
        <translation>Disconnect battery</translation>
    </message>
    <message>
        <source>Питание</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>внутренний таймер</source>
        <translation>internal timer</translation>
    </message>
    <message>
        <source>Источник:</source>
        <translation>Source:</translation>
    </message>
    <message>
        <source>Время (UTC):</source>
        <translation>Time (UTC):</translation>
    </message>
    <message>
        <source>Дата:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Время и дата</source>
        <translation>Time and date</translation>
    </message>
    <message>
        <source>свежие</source>
        <translation>fresh</translation>
    </message>
    <message>
        <source>00.00000 СШ</source>
        <translation>00.00000 N</translation>
    </message>
    <message>
        <source>000.00000 ВД</source>
        <translation>000.00000 E</translation>
    </message>
    <message>
        <source>-0000 метров</source>
        <translation>-0000 metres</translation>
    </message>
    <message>
        <source>000.00 км/ч</source>
        <translation>000.00 km/h</translation>
    </message>
    <message>
        <source>000 градусов</source>
        <translation>000 degrees</translation>
    </message>
    <message>
        <source>Режим:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>Широта:</source>
        <translation>Latitude:</translation>
    </message>
    <message>
        <source>Долгота:</source>
        <translation>Longitude:</translation>
    </message>
    <message>
        <source>Высота:</source>
        <translation>Altitude:</translation>
    </message>
    <message>
        <source>Скорость:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>Курс:</source>
        <translation>Course:</translation>
    </message>
    <message>
        <source>Навигация</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>Чтение:</source>
        <translation>Read:</translation>
    </message>
    <message>
        <source>Запись:</source>
        <translation>Write:</translation>
    </message>
    <message>
        <source>Кол-во отчетов:</source>
        <translation>Reports:</translation>
    </message>
    <message>
        <source>Указатели</source>
        <translation>Pointers</translation>
    </message>
    <message>
        <source>выключено</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Ошибка (3F)</source>
        <translation>Error (3F)</translation>
    </message>
    <message>
        <source>инициализируется</source>
        <translation>initializing</translation>
    </message>
    <message>
        <source>Питание:</source>
        <translation>Power:</translation>
    </message>
    <message>
        <source>Конфигурация:</source>
        <translation>Configuration:</translation>
    </message>
    <message>
        <source>NMEA/UBX/Ошибки:</source>
        <translation>NMEA/UBX/Errors:</translation>
    </message>
    <message>
        <source>GPS антенна:</source>
        <translation>GPS antenna:</translation>
    </message>
    <message>
        <source>Статус GPS приемника</source>
        <translation>GPS receiver status</translation>
    </message>
    <message>
        <source>Невозможно ввести PIN код</source>
        <translation>Cannot enter the PIN</translation>
    </message>
    <message>
        <source>Не зарегистрирован</source>
        <translation>Not registered</translation>
    </message>
    <message>
        <source>Ошибка GPRS соединения</source>
        <translation>GPRS connection error</translation>
    </message>
    <message>
        <source>не определено</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>Модель:</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>Статус SIM карты:</source>
        <translation>SIM card status:</translation>
    </message>
    <message>
        <source>Регистрация:</source>
        <translation>Registration:</translation>
    </message>
    <message>
        <source>Уровень:</source>
        <translation>Level:</translation>
    </message>
    <message>
        <source>Ошибка GSM (BER):</source>
        <translation>GSM error (BER):</translation>
    </message>
    <message>
        <source>Сигнал</source>
        <translation>Signal</translation>
    </message>
    <message>
        <source>Статус GSM терминала</source>
        <translation>GSM terminal status</translation>
    </message>
    <message>
        <source>00000ч.00м.</source>
        <translation>00000h.00m.</translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Счетчик IN1:</source>
        <translation>IN1 counter:</translation>
    </message>
    <message>
        <source>255 (2.52 В)</source>
        <translation>255 (2.52 V)</translation>
    </message>
    <message>
        <source>Датчик движения:</source>
        <translation>Motion sensor:</translation>
    </message>
    <message>
        <source>IGN (&quot;зажигание&quot;):</source>
        <translation>IGN (&quot;ignition&quot;):</translation>
    </message>
    <message>
        <source>Hang Up (голосовой вызов):</source>
        <translation>Hang Up (voice call):</translation>
    </message>
    <message>
        <source>Входы</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Выходы</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>Позвонить</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Воспроизвести</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Проверка аудио</source>
        <translation>Audio check</translation>
    </message>
    <message>
        <source>Общий тест</source>
        <translation>Self-test</translation>
    </message>
    <message>
        <source>Обнулить: %1</source>
        <translation>Reset: %1</translation>
    </message>
    <message>
        <source>Номер для проверочного вызова</source>
        <translation>Number for the test call</translation>
    </message>
    <message>
        <source>Номер мелодии</source>
        <translation>Melody number</translation>
    </message>
    <message>
        <source>Посмотреть &amp;отчеты</source>
        <translation>View &amp;reports</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::DiagnosticsWindow</name>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ДУЖ №%1</source>
        <translation>FLS #%1</translation>
    </message>
    <message>
        <source>Нет данных для сохранения: контроллер не ответил.</source>
        <translation>Nothing to save: the controller did not answer.</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл &quot;%1&quot;.</source>
        <translation>Could not save the file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Сохранить диагностику</source>
        <translation>Save diagnostics</translation>
    </message>
    <message>
        <source>Диагностика (*.json)</source>
        <translation>Diagnostics (*.json)</translation>
    </message>
    <message>
        <source>&amp;Графики</source>
        <translation>&amp;Charts</translation>
    </message>
    <message>
        <source>&amp;Сохранить диагностику...</source>
        <translation>&amp;Save diagnostics...</translation>
    </message>
    <message>
        <source>&amp;Карта</source>
        <translation>&amp;Map</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::EdgeIcons</name>
    <message>
        <source>IN%1: по нарастанию фронта</source>
        <translation>IN%1: on the rising edge</translation>
    </message>
    <message>
        <source>IN%1: по спаду фронта</source>
        <translation>IN%1: on the falling edge</translation>
    </message>
    <message>
        <source>включено</source>
        <translation>on</translation>
    </message>
    <message>
        <source>выключено</source>
        <translation>off</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::ExchangeLogModel</name>
    <message>
        <source>Ответ</source>
        <translation>Answered</translation>
    </message>
    <message>
        <source>Нет ответа</source>
        <translation>No answer</translation>
    </message>
    <message>
        <source>Искаженный кадр</source>
        <translation>Corrupt frame</translation>
    </message>
    <message>
        <source>Ошибка авторизации</source>
        <translation>Authorization error</translation>
    </message>
    <message>
        <source>Отказ порта</source>
        <translation>Port refused</translation>
    </message>
    <message>
        <source>Отправлен</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>№</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Запрос</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Отправлено</source>
        <translation>Sent, chars</translation>
    </message>
    <message>
        <source>Получено</source>
        <translation>Received, chars</translation>
    </message>
    <message>
        <source>Длительность, мс</source>
        <translation>Duration, ms</translation>
    </message>
    <message>
        <source>Повторы</source>
        <translation>Retries</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::ExchangeLogWindow</name>
    <message>
        <source>Журнал обмена</source>
        <translation>Exchange log</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Сохранить журнал обмена</source>
        <translation>Save the exchange log</translation>
    </message>
    <message>
        <source>Текстовые файлы (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>Не удалось сохранить журнал обмена в файл &quot;%1&quot;: %2</source>
        <translation>Could not save the exchange log to &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Журнал сохранен: %1</source>
        <translation>Log saved: %1</translation>
    </message>
    <message>
        <source>только &amp;ошибки</source>
        <translation>&amp;errors only</translation>
    </message>
    <message>
        <source>&amp;Сохранить...</source>
        <translation>&amp;Save...</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::FirmwareUpdateDialog</name>
    <message>
        <source>Обновление встроенного ПО</source>
        <translation>Firmware update</translation>
    </message>
    <message>
        <source>Файл с ПО (*.prg);;All Files (*)</source>
        <translation>Firmware file (*.prg);;All Files (*)</translation>
    </message>
    <message>
        <source>«%1» не является обычным файлом. Файл с ПО читается только из обычного файла.</source>
        <translation>&quot;%1&quot; is not a regular file. Firmware is read from regular files only.</translation>
    </message>
    <message>
        <source>Файл «%1» занимает %2 байт, а файл с ПО не может быть больше %3 байт.</source>
        <translation>The file &quot;%1&quot; is %2 bytes; a firmware file cannot be larger than %3 bytes.</translation>
    </message>
    <message>
        <source>ошибка</source>
        <translation>error</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Версия ПО в контроллере:</source>
        <translation>Firmware in the controller:</translation>
    </message>
    <message>
        <source>Файл с ПО:</source>
        <translation>Firmware file:</translation>
    </message>
    <message>
        <source>Версия ПО в файле:</source>
        <translation>Firmware in the file:</translation>
    </message>
    <message>
        <source>Идет обновление ПО. Не выключайте питание контроллера.</source>
        <translation>Updating the firmware. Do not switch the controller off.</translation>
    </message>
    <message>
        <source>Целостность ПО:</source>
        <translation>Firmware integrity:</translation>
    </message>
    <message>
        <source>Соответствие ПО:</source>
        <translation>Firmware match:</translation>
    </message>
    <message>
        <source>Прогресс:</source>
        <translation>Progress:</translation>
    </message>
    <message>
        <source>Число загруженных блоков:</source>
        <translation>Blocks loaded:</translation>
    </message>
    <message>
        <source>Считать инфо</source>
        <translation>Read info</translation>
    </message>
    <message>
        <source>Передать блок</source>
        <translation>Send block</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>&amp;Выбрать</source>
        <translation>&amp;Browse</translation>
    </message>
    <message>
        <source>&amp;Обновить ПО</source>
        <translation>&amp;Update firmware</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::GeneralPage</name>
    <message>
        <source>Идентификационный номер контроллера</source>
        <translation>Controller ID</translation>
    </message>
    <message>
        <source>Текущий ID: </source>
        <translation>Current ID: </translation>
    </message>
    <message>
        <source>Введите 4 символа с ID...</source>
        <translation>Enter the 4 characters of the ID...</translation>
    </message>
    <message>
        <source>Изменить</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Доступ к контроллеру</source>
        <translation>Controller access</translation>
    </message>
    <message>
        <source>Общие параметры GSM</source>
        <translation>GSM settings</translation>
    </message>
    <message>
        <source>PIN код установленной SIM карты: </source>
        <translation>PIN of the installed SIM card: </translation>
    </message>
    <message>
        <source>Датчик движения</source>
        <translation>Motion sensor</translation>
    </message>
    <message>
        <source>&quot;Замораживать&quot; координаты при отсутствии движения</source>
        <translation>&quot;Freeze&quot; the position when not moving</translation>
    </message>
    <message>
        <source>Заряд встроенного аккумулятора</source>
        <translation>Built-in battery charging</translation>
    </message>
    <message>
        <source>Всегда</source>
        <translation>Always</translation>
    </message>
    <message>
        <source>Только если напряжение сигнала зажигания больше 2 В</source>
        <translation>Only if the ignition voltage is above 2 V</translation>
    </message>
    <message>
        <source>Только если напряжение сигнала зажигания меньше 0,5 В</source>
        <translation>Only if the ignition voltage is below 0.5 V</translation>
    </message>
    <message>
        <source>Рабочая навигационная система</source>
        <translation>Navigation system</translation>
    </message>
    <message>
        <source>ГЛОНАСС + GPS</source>
        <translation>GLONASS + GPS</translation>
    </message>
    <message>
        <source>ГЛОНАСС</source>
        <translation>GLONASS</translation>
    </message>
    <message>
        <source>Доступ к контроллеру защищен паролем</source>
        <translation>Controller access is password protected</translation>
    </message>
    <message>
        <source>Доступ к контроллеру не защищен паролем</source>
        <translation>Controller access is not password protected</translation>
    </message>
    <message>
        <source>Изменить (удалить) пароль</source>
        <translation>Change (remove) password</translation>
    </message>
    <message>
        <source>Установить пароль</source>
        <translation>Set password</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::GprsPage</name>
    <message>
        <source>ДУЖ №%1</source>
        <translation>FLS #%1</translation>
    </message>
    <message>
        <source>Состояние AN%1</source>
        <translation>AN%1 state</translation>
    </message>
    <message>
        <source>Доступ в Интернет</source>
        <translation>Internet access</translation>
    </message>
    <message>
        <source>Точка доступа (APN): </source>
        <translation>Access point (APN): </translation>
    </message>
    <message>
        <source>Логин для доступа в Интернет: </source>
        <translation>Internet login: </translation>
    </message>
    <message>
        <source>Пароль для доступа в Интернет: </source>
        <translation>Internet password: </translation>
    </message>
    <message>
        <source>Адрес диспетчерского компьютера</source>
        <translation>Dispatch computer address</translation>
    </message>
    <message>
        <source>Протокол передачи по GPRS: </source>
        <translation>GPRS protocol: </translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Время GPRS соединения</source>
        <translation>GPRS connection time</translation>
    </message>
    <message>
        <source>Длительность GPRS сессии: </source>
        <translation>GPRS session length: </translation>
    </message>
    <message>
        <source>минут</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Состав отчетов по TCP/IP GPRS</source>
        <translation>TCP/IP GPRS report contents</translation>
    </message>
    <message>
        <source>Время и дата</source>
        <translation>Time and date</translation>
    </message>
    <message>
        <source>Координаты</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Скорость</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Дискретные входы и выходы</source>
        <translation>Digital inputs and outputs</translation>
    </message>
    <message>
        <source>Технологические параметры</source>
        <translation>Technical parameters</translation>
    </message>
    <message>
        <source>Высота</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>Курс</source>
        <translation>Course</translation>
    </message>
    <message>
        <source>Счетчик IN1</source>
        <translation>IN1 counter</translation>
    </message>
    <message>
        <source>Объем отчета:</source>
        <translation>Report size:</translation>
    </message>
    <message>
        <source>Внимание! В настройках программы установлен флаг &quot;Запрещать GPRS соединение при конфигурации&quot;, поэтому контроллер не будет пытаться установить GPRS соединение до окончания работы с программой.</source>
        <translation>Attention! The program settings have &quot;Block the GPRS connection while configuring&quot; set, so the controller will not try to connect over GPRS until you finish working with the program.</translation>
    </message>
    <message>
        <source>Система &quot;Верента&quot;</source>
        <translation>&quot;Verenta&quot; system</translation>
    </message>
    <message>
        <source>Произвольный провайдер</source>
        <translation>Other provider</translation>
    </message>
    <message>
        <source>%1 байт</source>
        <translation>%1 bytes</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::HelpDialog</name>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::HistoryPanel</name>
    <message>
        <source>Се&amp;ртификат выбранной проверки...</source>
        <translation>Certificate of the selected ch&amp;eck...</translation>
    </message>
    <message>
        <source>&amp;Искать по IMEI, госномеру или VIN:</source>
        <translation>Searc&amp;h by IMEI, plate or VIN:</translation>
    </message>
    <message>
        <source>Проверки в журнале</source>
        <translation>Checks in the journal</translation>
    </message>
    <message>
        <source>Начата</source>
        <translation>Started</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Госномер</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Номер проверки</source>
        <translation>Check number</translation>
    </message>
    <message>
        <source>Журнал недоступен: %1</source>
        <translation>The journal cannot be used: %1</translation>
    </message>
    <message>
        <source>пройдена</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>не пройдена</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>не завершена</source>
        <translation>not finished</translation>
    </message>
    <message>
        <source>Проверок: %1</source>
        <translation>Checks: %1</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::InputsPage</name>
    <message>
        <source>ДУЖ №%1</source>
        <translation>FLS #%1</translation>
    </message>
    <message>
        <source>Работа с цифровыми датчиками уровня жидкости (ДУЖ)</source>
        <translation>Digital fuel level sensors (FLS)</translation>
    </message>
    <message>
        <source>К контроллеру будет подключен:</source>
        <translation>Connected to the controller:</translation>
    </message>
    <message>
        <source>Режим работы дискретных входов</source>
        <translation>Digital input mode</translation>
    </message>
    <message>
        <source>Дискретный вход</source>
        <translation>Digital input</translation>
    </message>
    <message>
        <source>Детектор импульсов</source>
        <translation>Pulse detector</translation>
    </message>
    <message>
        <source>Фильтрация аналоговых входов</source>
        <translation>Analogue input filtering</translation>
    </message>
    <message>
        <source>3 секунды</source>
        <translation>3 seconds</translation>
    </message>
    <message>
        <source>10 секунд</source>
        <translation>10 seconds</translation>
    </message>
    <message>
        <source>30 секунд</source>
        <translation>30 seconds</translation>
    </message>
    <message>
        <source>90 секунд</source>
        <translation>90 seconds</translation>
    </message>
    <message>
        <source>Цифровой ДУЖ</source>
        <translation>Digital FLS</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::IpAddressEdit</name>
    <message>
        <source>IP адрес, байт %1</source>
        <translation>IP address, byte %1</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::LoggingPage</name>
    <message>
        <source>Запись отчетов в память контроллера</source>
        <translation>Writing reports to the controller memory</translation>
    </message>
    <message>
        <source>при изменении скорости на: </source>
        <translation>on a speed change of: </translation>
    </message>
    <message>
        <source>км/час</source>
        <translation>km/h</translation>
    </message>
    <message>
        <source>при изменении курса на: </source>
        <translation>on a course change of: </translation>
    </message>
    <message>
        <source>градуcов</source>
        <translation>degrees</translation>
    </message>
    <message>
        <source>не реже, чем: </source>
        <translation>at least every: </translation>
    </message>
    <message>
        <source>метров</source>
        <translation>metres</translation>
    </message>
    <message>
        <source>секунд</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>и не чаще, чем: </source>
        <translation>and at most every: </translation>
    </message>
    <message>
        <source>порог</source>
        <translation>threshold</translation>
    </message>
    <message>
        <source>изменение</source>
        <translation>change</translation>
    </message>
    <message>
        <source>AN%1: условие записи</source>
        <translation>AN%1: write condition</translation>
    </message>
    <message>
        <source>AN%1: значение</source>
        <translation>AN%1: value</translation>
    </message>
    <message>
        <source>При изменении счетчика IN1 на </source>
        <translation>On an IN1 counter change of </translation>
    </message>
    <message>
        <source>Изменение счетчика IN1</source>
        <translation>IN1 counter change</translation>
    </message>
    <message>
        <source>При изменении состояния входов:</source>
        <translation>On a change of the inputs:</translation>
    </message>
    <message>
        <source>условие:</source>
        <translation>condition:</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::MainMenus</name>
    <message>
        <source>Сравнить с контроллером...</source>
        <translation>Compare with the controller...</translation>
    </message>
    <message>
        <source>Проверить подключение...</source>
        <translation>Check connection...</translation>
    </message>
    <message>
        <source>Серийная настройка...</source>
        <translation>Production line...</translation>
    </message>
    <message>
        <source>Журнал обмена...</source>
        <translation>Exchange log...</translation>
    </message>
    <message>
        <source>Сохранить отчет для поддержки...</source>
        <translation>Save support bundle...</translation>
    </message>
    <message>
        <source>Проверка установки...</source>
        <translation>Installation check...</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::MainWindow</name>
    <message>
        <source>Сравнить с контроллером: что изменит запись профиля</source>
        <translation>Compare with the controller: what writing the profile would change</translation>
    </message>
    <message>
        <source>Сра&amp;внить...</source>
        <translation>&amp;Compare...</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::MapNotice</name>
    <message>
        <source>Для карты положения передаются серверу %1.</source>
        <translation>For the map, positions are sent to the server %1.</translation>
    </message>
    <message>
        <source>Понятно</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отключить онлайн-карту</source>
        <translation>Turn online map off</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::MapSettingsBox</name>
    <message>
        <source>Карта</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>Загружать карту из интернета</source>
        <translation>Load the map from the internet</translation>
    </message>
    <message>
        <source>для другого сервера: чьи это данные</source>
        <translation>for another server: whose data it is</translation>
    </message>
    <message>
        <source>не выбран</source>
        <translation>none chosen</translation>
    </message>
    <message>
        <source>Обзор...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Адрес тайлов:</source>
        <translation>Tile address:</translation>
    </message>
    <message>
        <source>Подпись:</source>
        <translation>Attribution:</translation>
    </message>
    <message>
        <source>Файл карты (MBTiles):</source>
        <translation>Map file (MBTiles):</translation>
    </message>
    <message>
        <source>Адрес тайлов: %1</source>
        <translation>Tile address: %1</translation>
    </message>
    <message>
        <source>Файл карты: %1</source>
        <translation>Map file: %1</translation>
    </message>
    <message>
        <source>Файл карты: файлы карт в этой сборке не поддерживаются</source>
        <translation>Map file: map files are not supported in this build</translation>
    </message>
    <message>
        <source>Файл карты</source>
        <translation>Map file</translation>
    </message>
    <message>
        <source>Карты MBTiles (*.mbtiles);;Все файлы (*)</source>
        <translation>MBTiles maps (*.mbtiles);;All files (*)</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::MapView</name>
    <message>
        <source>Карта отключена</source>
        <translation>Map is off</translation>
    </message>
    <message>
        <source>Онлайн-карта отключена</source>
        <translation>Online map turned off</translation>
    </message>
    <message>
        <source>Карта недоступна: %1</source>
        <translation>Map unavailable: %1</translation>
    </message>
    <message>
        <source>%1 км</source>
        <translation>%1 km</translation>
    </message>
    <message>
        <source>%1 м</source>
        <translation>%1 m</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::PortCheckDialog</name>
    <message>
        <source>Проверка подключения</source>
        <translation>Connection check</translation>
    </message>
    <message>
        <source>Результаты проверки</source>
        <translation>Check results</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Идёт проверка...</source>
        <translation>Checking...</translation>
    </message>
    <message>
        <source>Проблем не найдено.</source>
        <translation>No problems found.</translation>
    </message>
    <message>
        <source>Найдено проблем: %1.</source>
        <translation>Problems found: %1.</translation>
    </message>
    <message>
        <source>&amp;Проверить снова</source>
        <translation>Check &amp;again</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::PortChoice</name>
    <message>
        <source>новые порты, подключенные после &quot;Старт&quot;</source>
        <translation>new ports, plugged in after &quot;Start&quot;</translation>
    </message>
    <message>
        <source>Порт для выбора</source>
        <translation>Port to add</translation>
    </message>
    <message>
        <source>Доба&amp;вить</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>Добавить порт</source>
        <translation>Add the port</translation>
    </message>
    <message>
        <source>Выбранные порты</source>
        <translation>Chosen ports</translation>
    </message>
    <message>
        <source>Убрать</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Убрать порт</source>
        <translation>Remove the port</translation>
    </message>
    <message>
        <source>Добавьте порт, к которому будут подключаться контроллеры, или выберите новые порты.</source>
        <translation>Add the port the controllers will be connected to, or choose new ports.</translation>
    </message>
    <message>
        <source>Контроллеры: на новых портах, подключенных после &quot;Старт&quot;</source>
        <translation>Controllers: on new ports plugged in after &quot;Start&quot;</translation>
    </message>
    <message>
        <source>Контроллеры: на портах %1; следующий - когда предыдущий перестал отвечать</source>
        <translation>Controllers: on the ports %1; the next one once the previous one stopped answering</translation>
    </message>
    <message>
        <source>выбранные порты, за которыми меняются контроллеры:</source>
        <translation>chosen ports, behind which the controllers are swapped:</translation>
    </message>
    <message>
        <source>Порт:</source>
        <translation>Port:</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::PositionMap</name>
    <message>
        <source>Положение на карте</source>
        <translation>Position on the map</translation>
    </message>
    <message>
        <source>Нет координат</source>
        <translation>No coordinates</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::ProfileBar</name>
    <message>
        <source>Профиль</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Сохранить профиль</source>
        <translation>Save profile</translation>
    </message>
    <message>
        <source>Удалить профиль</source>
        <translation>Delete profile</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::ProvisioningWindow</name>
    <message>
        <source>Серийная настройка</source>
        <translation>Production line</translation>
    </message>
    <message>
        <source>Задание</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv);;All Files (*)</source>
        <translation>CSV table (*.csv);;All Files (*)</translation>
    </message>
    <message>
        <source>Журнал сохранен в файл %1.</source>
        <translation>The journal was saved to %1.</translation>
    </message>
    <message>
        <source>Журнал пуст: ни один контроллер еще не настраивался.</source>
        <translation>The journal is empty: no controller has been set up yet.</translation>
    </message>
    <message>
        <source>Журнал недоступен: %1</source>
        <translation>The journal cannot be used: %1</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1.</source>
        <translation>Could not write the file %1.</translation>
    </message>
    <message>
        <source>&amp;Старт</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>С&amp;топ</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>&amp;Экспорт журнала в CSV...</source>
        <translation>&amp;Export the journal as CSV...</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::ReportProgressDialog</name>
    <message>
        <source>Прервать</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>Информация об отчетах</source>
        <translation>Report information</translation>
    </message>
    <message>
        <source>Обновление информации...</source>
        <translation>Updating information...</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::ReportWindow</name>
    <message>
        <source>Просмотр отчетов</source>
        <translation>Report viewer</translation>
    </message>
    <message>
        <source>Отчеты</source>
        <translation>Reports</translation>
    </message>
    <message>
        <source>Отчетов: %1</source>
        <translation>Reports: %1</translation>
    </message>
    <message>
        <source>Обновить информацию</source>
        <translation>Update information</translation>
    </message>
    <message>
        <source>Сколько последних отчетов отобразить</source>
        <translation>How many last reports to show</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Отобразить &amp;новые отчеты</source>
        <translation>Show &amp;new reports</translation>
    </message>
    <message>
        <source>Отобразить &amp;последние</source>
        <translation>Show &amp;last</translation>
    </message>
    <message>
        <source>Отображать отчеты в &amp;реальном времени</source>
        <translation>Show reports in &amp;real time</translation>
    </message>
    <message>
        <source>Сохранить в &amp;текстовый файл</source>
        <translation>Save to &amp;text file</translation>
    </message>
    <message>
        <source>Сохранить в формате &amp;Kelmarc</source>
        <translation>Save in &amp;Kelmarc format</translation>
    </message>
    <message>
        <source>Экспорт трека (&amp;GPX)...</source>
        <translation>Export track (&amp;GPX)...</translation>
    </message>
    <message>
        <source>Экспорт таблицы (&amp;CSV)...</source>
        <translation>Export table (&amp;CSV)...</translation>
    </message>
    <message>
        <source>отчетов</source>
        <translation>reports</translation>
    </message>
    <message>
        <source>Сохранить &amp;изображение...</source>
        <translation>Save &amp;image...</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::RunDisplay</name>
    <message>
        <source>Нажмите &quot;Старт&quot;</source>
        <translation>Press &quot;Start&quot;</translation>
    </message>
    <message>
        <source>Подключите контроллер</source>
        <translation>Connect a controller</translation>
    </message>
    <message>
        <source>Пробный прогон: в контроллеры ничего не записывается</source>
        <translation>Dry run: nothing is written to the controllers</translation>
    </message>
    <message>
        <source>Идет настройка: ID %1...</source>
        <translation>Setting up: ID %1...</translation>
    </message>
    <message>
        <source>Идет настройка: порт %1...</source>
        <translation>Setting up: port %1...</translation>
    </message>
    <message>
        <source>Отключите контроллер</source>
        <translation>Disconnect the controller</translation>
    </message>
    <message>
        <source>Остановка после текущего шага...</source>
        <translation>Stopping after the current step...</translation>
    </message>
    <message>
        <source>Работа прервана</source>
        <translation>Run interrupted</translation>
    </message>
    <message>
        <source>Нет свободных ID в диапазоне</source>
        <translation>No free ID left in the range</translation>
    </message>
    <message>
        <source>Остановлено</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>Готово</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Контроллеров: %1, настроено: %2, с ошибками: %3</source>
        <translation>Controllers: %1, set up: %2, failed: %3</translation>
    </message>
    <message>
        <source>Обновление ПО</source>
        <translation>Firmware update</translation>
    </message>
    <message>
        <source>Ждет отключения: %1</source>
        <translation>Waiting to be disconnected: %1</translation>
    </message>
    <message>
        <source>Порт %1</source>
        <translation>Port %1</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::RunForm</name>
    <message>
        <source>Файл...</source>
        <translation>File...</translation>
    </message>
    <message>
        <source>Назначать ID из диапазона</source>
        <translation>Assign IDs from the range</translation>
    </message>
    <message>
        <source>не обновлять</source>
        <translation>do not update</translation>
    </message>
    <message>
        <source>нет пароля</source>
        <translation>no password</translation>
    </message>
    <message>
        <source>не менять</source>
        <translation>do not change</translation>
    </message>
    <message>
        <source>Пробный прогон: только показать, что будет изменено</source>
        <translation>Dry run: only show what would be changed</translation>
    </message>
    <message>
        <source>Профиль парка:</source>
        <translation>Fleet profile:</translation>
    </message>
    <message>
        <source>ID:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>Файл с ПО:</source>
        <translation>Firmware file:</translation>
    </message>
    <message>
        <source>Текущий пароль:</source>
        <translation>Current password:</translation>
    </message>
    <message>
        <source>Новый пароль:</source>
        <translation>New password:</translation>
    </message>
    <message>
        <source>Подтверждение:</source>
        <translation>Confirmation:</translation>
    </message>
    <message>
        <source>Профиль (*.ovp);;All Files (*)</source>
        <translation>Profile (*.ovp);;All Files (*)</translation>
    </message>
    <message>
        <source>Файл с ПО (*.prg);;All Files (*)</source>
        <translation>Firmware file (*.prg);;All Files (*)</translation>
    </message>
    <message>
        <source>Пароль содержит недопустимые символы.</source>
        <translation>The password holds characters that cannot be used.</translation>
    </message>
    <message>
        <source>Выберите профиль парка.</source>
        <translation>Choose the fleet profile.</translation>
    </message>
    <message>
        <source>Первый ID диапазона больше последнего.</source>
        <translation>The first ID of the range is greater than the last.</translation>
    </message>
    <message>
        <source>Новый пароль и подтверждение не совпадают.</source>
        <translation>The new password and its confirmation differ.</translation>
    </message>
    <message>
        <source>Профиль парка</source>
        <translation>Fleet profile</translation>
    </message>
    <message>
        <source>Выбрать файл профиля</source>
        <translation>Choose a profile file</translation>
    </message>
    <message>
        <source>Первый ID</source>
        <translation>First ID</translation>
    </message>
    <message>
        <source>Последний ID</source>
        <translation>Last ID</translation>
    </message>
    <message>
        <source>Файл с ПО</source>
        <translation>Firmware file</translation>
    </message>
    <message>
        <source>Выбрать файл с ПО</source>
        <translation>Choose a firmware file</translation>
    </message>
    <message>
        <source>Контроллеры:</source>
        <translation>Controllers:</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::SensorReadingPanel</name>
    <message>
        <source>Подключенный контроллер</source>
        <translation>Connected controller</translation>
    </message>
    <message>
        <source>Тарируемый датчик</source>
        <translation>Sensor being calibrated</translation>
    </message>
    <message>
        <source>ДУЖ №%1</source>
        <translation>FLS #%1</translation>
    </message>
    <message>
        <source>Датчик:</source>
        <translation>Sensor:</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::SmsPage</name>
    <message>
        <source>Номер SMS центра оператора связи: +</source>
        <translation>Operator SMS centre number: +</translation>
    </message>
    <message>
        <source>Исходящие SMS</source>
        <translation>Outgoing SMS</translation>
    </message>
    <message>
        <source>Обработка входящих SMS</source>
        <translation>Incoming SMS handling</translation>
    </message>
    <message>
        <source>Запретить обработку входящих SMS</source>
        <translation>Ignore incoming SMS</translation>
    </message>
    <message>
        <source>Разрешить обработку SMS только с номера...</source>
        <translation>Handle SMS only from number...</translation>
    </message>
    <message>
        <source>Разрешить обработку всех SMS</source>
        <translation>Handle all SMS</translation>
    </message>
    <message>
        <source>Ответы на входящие SMS</source>
        <translation>Replies to incoming SMS</translation>
    </message>
    <message>
        <source>Запретить</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>Отвечать на SMS, отправленные только с номера 1</source>
        <translation>Reply only to SMS from number 1</translation>
    </message>
    <message>
        <source>Отвечать на все SMS</source>
        <translation>Reply to all SMS</translation>
    </message>
    <message>
        <source>Направлять ответы на номер отправителя</source>
        <translation>Send replies to the sender</translation>
    </message>
    <message>
        <source>Направлять ответы на номер 1</source>
        <translation>Send replies to number 1</translation>
    </message>
    <message>
        <source>Номер %1,</source>
        <translation>Number %1,</translation>
    </message>
    <message>
        <source>Отправлять SMS сообщения на номер +</source>
        <translation>Send SMS messages to number +</translation>
    </message>
    <message>
        <source>в</source>
        <translation>in</translation>
    </message>
    <message>
        <source>бинарном</source>
        <translation>binary</translation>
    </message>
    <message>
        <source>текстовом</source>
        <translation>text</translation>
    </message>
    <message>
        <source>формат SMS</source>
        <translation>SMS format</translation>
    </message>
    <message>
        <source>формате</source>
        <translation>format</translation>
    </message>
    <message>
        <source>не реже, чем каждые </source>
        <translation>at least every </translation>
    </message>
    <message>
        <source>метров</source>
        <translation>metres</translation>
    </message>
    <message>
        <source>секунд</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>При изменении состояния входов:</source>
        <translation>On a change of the inputs:</translation>
    </message>
    <message>
        <source>и не чаще, чем 1 раз в</source>
        <translation>and at most once every</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::SpeedChart</name>
    <message>
        <source>График скорости</source>
        <translation>Speed chart</translation>
    </message>
    <message>
        <source>Нет отчетов</source>
        <translation>No reports</translation>
    </message>
    <message>
        <source>Скорость</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Зажигание</source>
        <translation>Ignition</translation>
    </message>
    <message>
        <source>Входы IN1...IN5</source>
        <translation>Inputs IN1...IN5</translation>
    </message>
    <message>
        <source>Выбранный отчет</source>
        <translation>Selected report</translation>
    </message>
    <message>
        <source>км/ч</source>
        <translation>km/h</translation>
    </message>
    <message>
        <source>с %1 по %2</source>
        <translation>from %1 to %2</translation>
    </message>
    <message>
        <source>Отчетов: %1, %2, наибольшая скорость %3 км/ч</source>
        <translation>Reports: %1, %2, top speed %3 km/h</translation>
    </message>
    <message>
        <source>%1 км/ч</source>
        <translation>%1 km/h</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::StepTable</name>
    <message>
        <source>Шаги проверки</source>
        <translation>Steps of the check</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Значения</source>
        <translation>Values</translation>
    </message>
    <message>
        <source>идет проверка</source>
        <translation>checking</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::SupportBundleDialog</name>
    <message>
        <source>Сохранить отчет для поддержки</source>
        <translation>Save the support bundle</translation>
    </message>
    <message>
        <source>Архивы ZIP (*.zip)</source>
        <translation>ZIP archives (*.zip)</translation>
    </message>
    <message>
        <source>Отчет для поддержки</source>
        <translation>Support bundle</translation>
    </message>
    <message>
        <source>Файл: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Прервать</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>Данных контроллера нет: порт не выбран.</source>
        <translation>No controller data: no port is chosen.</translation>
    </message>
    <message>
        <source>Проверка портов...</source>
        <translation>Checking the ports...</translation>
    </message>
    <message>
        <source>Чтение данных контроллера...</source>
        <translation>Reading the controller data...</translation>
    </message>
    <message>
        <source>Запись файла...</source>
        <translation>Writing the file...</translation>
    </message>
    <message>
        <source>Загрузка отчетов...</source>
        <translation>Downloading the reports...</translation>
    </message>
    <message>
        <source>Отчеты: %1 / %2</source>
        <translation>Reports: %1 / %2</translation>
    </message>
    <message>
        <source>Не удалось сохранить отчет для поддержки в файл &quot;%1&quot;: %2</source>
        <translation>Could not save the support bundle to &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Отчет для поддержки сохранен в файл &quot;%1&quot;.</source>
        <translation>The support bundle is saved to &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::TimeDisplayPicker</name>
    <message>
        <source>Всемирное</source>
        <translation>UTC</translation>
    </message>
    <message>
        <source>Как в Windows</source>
        <translation>As in Windows</translation>
    </message>
    <message>
        <source>Локальное</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>Знак смещения времени</source>
        <translation>Time offset sign</translation>
    </message>
    <message>
        <source>Смещение времени</source>
        <translation>Time offset</translation>
    </message>
    <message>
        <source>Отображение времени:</source>
        <translation>Time display:</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::TrackView</name>
    <message>
        <source>Трек</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>Нет точек</source>
        <translation>No points</translation>
    </message>
    <message>
        <source>Точек: %1, %2</source>
        <translation>Points: %1, %2</translation>
    </message>
    <message>
        <source>Нет отчетов с координатами</source>
        <translation>No reports with a position</translation>
    </message>
    <message>
        <source>Начало</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Конец</source>
        <translation>End</translation>
    </message>
    <message>
        <source>%1+ км/ч</source>
        <translation>%1+ km/h</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::UnitTable</name>
    <message>
        <source>Контроллеры</source>
        <translation>Controllers</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>ПО</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Выберите контроллер в таблице, чтобы увидеть все сведения о нем.</source>
        <translation>Select a controller in the table to see everything about it.</translation>
    </message>
    <message>
        <source>По&amp;дробности:</source>
        <translation>&amp;Details:</translation>
    </message>
    <message>
        <source>Подробности о контроллере</source>
        <translation>Controller details</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>не прочитан</source>
        <translation>not read</translation>
    </message>
    <message>
        <source>Идет настройка...</source>
        <translation>Setting up...</translation>
    </message>
    <message>
        <source>Время: %1</source>
        <translation>Time: %1</translation>
    </message>
    <message>
        <source>Порт: %1</source>
        <translation>Port: %1</translation>
    </message>
    <message>
        <source>IMEI: нет</source>
        <translation>IMEI: none</translation>
    </message>
    <message>
        <source>IMEI: не прочитан</source>
        <translation>IMEI: not read</translation>
    </message>
    <message>
        <source>ID: %1</source>
        <translation>ID: %1</translation>
    </message>
    <message>
        <source>ПО: %1</source>
        <translation>Firmware: %1</translation>
    </message>
    <message>
        <source>Пробный прогон записал бы полей: %1</source>
        <translation>The dry run would write fields: %1</translation>
    </message>
    <message>
        <source>%1: %2 -&gt; %3</source>
        <translation>%1: %2 -&gt; %3</translation>
    </message>
    <message>
        <source>ID при подключении: %1</source>
        <translation>ID when connected: %1</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::VehiclePanel</name>
    <message>
        <source>Госномер</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Марка и модель</source>
        <translation>Make and model</translation>
    </message>
    <message>
        <source>Пробег</source>
        <translation>Odometer</translation>
    </message>
    <message>
        <source>Заказчик</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Монтажник</source>
        <translation>Technician</translation>
    </message>
    <message>
        <source>Примечания</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>17 знаков, без I, O, Q</source>
        <translation>17 characters, no I, O, Q</translation>
    </message>
    <message>
        <source>целое число км</source>
        <translation>whole km</translation>
    </message>
    <message>
        <source>&amp;Госномер:</source>
        <translation>&amp;Plate:</translation>
    </message>
    <message>
        <source>&amp;VIN:</source>
        <translation>&amp;VIN:</translation>
    </message>
    <message>
        <source>&amp;Марка и модель:</source>
        <translation>&amp;Make and model:</translation>
    </message>
    <message>
        <source>П&amp;робег, км:</source>
        <translation>&amp;Odometer, km:</translation>
    </message>
    <message>
        <source>&amp;Заказчик:</source>
        <translation>C&amp;ustomer:</translation>
    </message>
    <message>
        <source>Мон&amp;тажник:</source>
        <translation>&amp;Technician:</translation>
    </message>
    <message>
        <source>Примечания:</source>
        <translation>Notes:</translation>
    </message>
</context>
<context>
    <name>orvanta::gui::VoicePage</name>
    <message>
        <source>Общие параметры</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Громкость:</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>Чувствительность микрофона:</source>
        <translation>Microphone sensitivity:</translation>
    </message>
    <message>
        <source>Подавление эхо</source>
        <translation>Echo suppression</translation>
    </message>
    <message>
        <source>Запрещен</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Алгоритм 1</source>
        <translation>Algorithm 1</translation>
    </message>
    <message>
        <source>Алгоритм 2</source>
        <translation>Algorithm 2</translation>
    </message>
    <message>
        <source>Алгоритм 3</source>
        <translation>Algorithm 3</translation>
    </message>
    <message>
        <source>Ослабление обратного аудио канала:</source>
        <translation>Return audio attenuation:</translation>
    </message>
    <message>
        <source>Режим эхо компенсации в звуковом тракте контроллера:</source>
        <translation>Echo cancellation mode of the controller audio path:</translation>
    </message>
    <message>
        <source>Исходящие вызовы</source>
        <translation>Outgoing calls</translation>
    </message>
    <message>
        <source>Разрешить исходящий вызов по кнопке &quot;HANG UP&quot; на номер:</source>
        <translation>Allow an outgoing call with the &quot;HANG UP&quot; button to:</translation>
    </message>
    <message>
        <source>Номер для вызова по кнопке &quot;HANG UP&quot;</source>
        <translation>Number called by the &quot;HANG UP&quot; button</translation>
    </message>
    <message>
        <source>Позвонить</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Входящие вызовы</source>
        <translation>Incoming calls</translation>
    </message>
    <message>
        <source>Воспроизводить мелодию</source>
        <translation>Play a melody</translation>
    </message>
    <message>
        <source>Номер мелодии</source>
        <translation>Melody number</translation>
    </message>
    <message>
        <source>Прослушать мелодию</source>
        <translation>Play the melody</translation>
    </message>
    <message>
        <source>%1-го гудка</source>
        <translation>ring %1</translation>
    </message>
    <message>
        <source>Поднимать трубку после гудка</source>
        <translation>Answer after ring</translation>
    </message>
    <message>
        <source>Автоматически поднимать трубку</source>
        <translation>Answer automatically</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>после</source>
        <translation>after</translation>
    </message>
</context>
</TS>
