/*
 * Turns a configuration field's name into the tab and label the pages use for it, and the core's
 * plain value words into the user's language. DescribeField looks the whole name up in a table
 * first, then tries patterns one after another for names that carry a number, an input or a part,
 * and hands back the bare name with an empty page when none fits. The tables keep source texts and
 * the translation happens at each call, so they can be static while the result follows the
 * language in force at that moment. No configuration record is read here: the name or the value's
 * text is the only input.
 */
#include "app/config_field_words.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <map>

namespace orvanta::gui {
namespace {

// Must equal the context written out in the QT_TRANSLATE_NOOP marks, because Qt finds a message by
// context and source text together. With a different one the lookup fails and the Russian source
// text is shown.
const char* const kContext = "ConfigFieldWords";
// Does the lookup at run time; QT_TRANSLATE_NOOP only marks a literal for extraction and leaves it
// unchanged. A text without a translation comes back as it is, so the unmarked tab titles "SMS"
// and "TCP/IP GPRS" can pass through here too.
QString T(const char* text) { return QCoreApplication::translate(kContext, text); }

// The tabs, as the main window titles them.
const char* const kGeneral = QT_TRANSLATE_NOOP("ConfigFieldWords", "Общие");
const char* const kInputs = QT_TRANSLATE_NOOP("ConfigFieldWords", "Настройка входов");
const char* const kLogging = QT_TRANSLATE_NOOP("ConfigFieldWords", "Регистратор");
const char* const kGprs = "TCP/IP GPRS";
const char* const kSms = "SMS";
const char* const kVoice = QT_TRANSLATE_NOOP("ConfigFieldWords", "Голосовая связь");

// Both members point to string literals, which live as long as the program, so an entry owns
// nothing and can be copied freely.
struct Plain {
  const char* page;
  const char* label;
};

// Fields named alike on every record: one page and label each.
const std::map<std::string, Plain>& PlainFields() {
  // Built on the first call and kept. The keys must match the core's names exactly, and must be
  // unique: of two entries with one key the map silently keeps a single one.
  static const std::map<std::string, Plain> fields = {
      {"serverIp", {kGprs, QT_TRANSLATE_NOOP("ConfigFieldWords", "Адрес диспетчерского компьютера")}},
      {"serverPort", {kGprs, QT_TRANSLATE_NOOP("ConfigFieldWords", "Порт диспетчерского компьютера")}},
      {"gprsSession", {kGprs, QT_TRANSLATE_NOOP("ConfigFieldWords", "Длительность GPRS сессии")}},
      {"apn", {kGprs, QT_TRANSLATE_NOOP("ConfigFieldWords", "Точка доступа (APN)")}},
      {"login", {kGprs, QT_TRANSLATE_NOOP("ConfigFieldWords", "Логин для доступа в Интернет")}},
      {"password", {kGprs, QT_TRANSLATE_NOOP("ConfigFieldWords", "Пароль для доступа в Интернет")}},
      {"flags.otherProtocol", {kGprs, QT_TRANSLATE_NOOP("ConfigFieldWords", "Протокол передачи по GPRS")}},
      {"simPin", {kGeneral, QT_TRANSLATE_NOOP("ConfigFieldWords", "PIN код установленной SIM карты")}},
      {"hwMode.freezeWhenStill",
       {kGeneral, QT_TRANSLATE_NOOP("ConfigFieldWords", "\"Замораживать\" координаты при отсутствии движения")}},
      {"hwMode.batteryCharging", {kGeneral, QT_TRANSLATE_NOOP("ConfigFieldWords", "Заряд встроенного аккумулятора")}},
      {"hwMode.navSystem", {kGeneral, QT_TRANSLATE_NOOP("ConfigFieldWords", "Рабочая навигационная система")}},
      {"hwMode.hangUpCall",
       {kVoice, QT_TRANSLATE_NOOP("ConfigFieldWords", "Разрешить исходящий вызов по кнопке \"HANG UP\"")}},
      {"hangUpNumber", {kVoice, QT_TRANSLATE_NOOP("ConfigFieldWords", "Номер для кнопки \"HANG UP\"")}},
      {"flags.hangUpIntl", {kVoice, QT_TRANSLATE_NOOP("ConfigFieldWords", "Номер для кнопки \"HANG UP\" с \"+\"")}},
      {"voice.autoAnswer", {kVoice, QT_TRANSLATE_NOOP("ConfigFieldWords", "Автоматически поднимать трубку")}},
      {"voice.melody", {kVoice, QT_TRANSLATE_NOOP("ConfigFieldWords", "Воспроизводить мелодию")}},
      {"voice.micSensitivity", {kVoice, QT_TRANSLATE_NOOP("ConfigFieldWords", "Чувствительность микрофона")}},
      {"voice.volume", {kVoice, QT_TRANSLATE_NOOP("ConfigFieldWords", "Громкость")}},
      {"voice.volumeCopy", {kVoice, QT_TRANSLATE_NOOP("ConfigFieldWords", "Громкость (копия)")}},
      {"voice.attenuation", {kVoice, QT_TRANSLATE_NOOP("ConfigFieldWords", "Ослабление обратного аудио канала")}},
      {"voice.echoMode", {kVoice, QT_TRANSLATE_NOOP("ConfigFieldWords", "Режим эхо компенсации")}},
      {"smsCenter", {kSms, QT_TRANSLATE_NOOP("ConfigFieldWords", "Номер SMS центра оператора связи")}},
      {"smsNumber1", {kSms, QT_TRANSLATE_NOOP("ConfigFieldWords", "Номер 1")}},
      {"smsNumber2", {kSms, QT_TRANSLATE_NOOP("ConfigFieldWords", "Номер 2")}},
      {"sms.commandSource", {kSms, QT_TRANSLATE_NOOP("ConfigFieldWords", "Обработка входящих SMS")}},
      {"sms.replyMode", {kSms, QT_TRANSLATE_NOOP("ConfigFieldWords", "Ответы на входящие SMS")}},
      {"log.periodEnabled", {kLogging, QT_TRANSLATE_NOOP("ConfigFieldWords", "Запись по времени")}},
      {"log.distanceEnabled", {kLogging, QT_TRANSLATE_NOOP("ConfigFieldWords", "Запись по расстоянию")}},
      {"log.courseEnabled", {kLogging, QT_TRANSLATE_NOOP("ConfigFieldWords", "Запись при изменении курса")}},
      {"log.speedEnabled", {kLogging, QT_TRANSLATE_NOOP("ConfigFieldWords", "Запись при изменении скорости")}},
      {"log.counter1Enabled", {kLogging, QT_TRANSLATE_NOOP("ConfigFieldWords", "Запись при изменении счетчика IN1")}},
      {"logDistance", {kLogging, QT_TRANSLATE_NOOP("ConfigFieldWords", "Запись не реже, чем через")}},
      {"logMaxPeriod", {kLogging, QT_TRANSLATE_NOOP("ConfigFieldWords", "Запись не реже, чем каждые")}},
      {"logMinPeriod", {kLogging, QT_TRANSLATE_NOOP("ConfigFieldWords", "Запись не чаще, чем каждые")}},
      {"logCounter1", {kLogging, QT_TRANSLATE_NOOP("ConfigFieldWords", "При изменении счетчика IN1 на")}},
      {"zeroSpeed", {kLogging, QT_TRANSLATE_NOOP("ConfigFieldWords", "Скорость, ниже которой контроллер стоит")}},
      {"logCourse", {kLogging, QT_TRANSLATE_NOOP("ConfigFieldWords", "При изменении курса на")}},
      {"logSpeed", {kLogging, QT_TRANSLATE_NOOP("ConfigFieldWords", "При изменении скорости на")}},
  };
  return fields;
}

// "<stream>.<rest>" of the SMS streams: "sms1.period", "sms.stream2Text".
const std::map<std::string, const char*>& SmsStreamFields() {
  // Two kinds of key share this table. Those with a small first letter follow "sms1." or "sms2."
  // and may contain a dot of their own, as "events.periodEnabled" does; "Text" and "MinInterval"
  // follow "sms.stream1" or "sms.stream2". In each label %1 takes the stream's number.
  static const std::map<std::string, const char*> fields = {
      {"distance", QT_TRANSLATE_NOOP("ConfigFieldWords", "SMS на номер %1: не реже, чем через")},
      {"period", QT_TRANSLATE_NOOP("ConfigFieldWords", "SMS на номер %1: не реже, чем каждые")},
      {"events.periodEnabled", QT_TRANSLATE_NOOP("ConfigFieldWords", "SMS на номер %1: по времени")},
      {"events.distanceEnabled", QT_TRANSLATE_NOOP("ConfigFieldWords", "SMS на номер %1: по расстоянию")},
      // The format list between "в" and "формате".
      {"Text", QT_TRANSLATE_NOOP("ConfigFieldWords", "SMS на номер %1: в ... формате")},
      {"MinInterval", QT_TRANSLATE_NOOP("ConfigFieldWords", "SMS на номер %1: не чаще, чем 1 раз в")},
  };
  return fields;
}

// An edge icon, by the name the page gives it ("IN3: по спаду фронта").
QString Edge(const QString& who, const QString& input, const QString& edge) {
  // The icon texts belong to the context of the edge icons, not to this file's own, so they cannot
  // go through T().
  const char* const icons = "orvanta::gui::EdgeIcons";
  // An edge other than "rising" gets the falling text; the callers pass only what their patterns
  // captured, which is one of the two words.
  const QString icon = QCoreApplication::translate(
      icons, edge == QLatin1String("rising") ? QT_TRANSLATE_NOOP("orvanta::gui::EdgeIcons", "IN%1: по нарастанию фронта")
                                             : QT_TRANSLATE_NOOP("orvanta::gui::EdgeIcons", "IN%1: по спаду фронта"));
  // The input comes as "IN3" and mid(2) cuts it to "3", since the icon's text brings its own "IN".
  // With "Запись" and a falling edge the result is "Запись: IN3: по спаду фронта".
  return QStringLiteral("%1: %2").arg(who, icon.arg(input.mid(2)));
}

// A box of the GPRS page's "Состав отчетов по TCP/IP GPRS"; its value is
// whether the reports carry the part (config_value_words turns the omit bit
// round).
QString ReportPart(const QString& part) {
  const char* const gprs = "orvanta::gui::GprsPage";
  const QString group =
      QCoreApplication::translate(gprs, QT_TRANSLATE_NOOP("orvanta::gui::GprsPage", "Состав отчетов по TCP/IP GPRS"));
  // "an2" becomes "Состояние AN2": mid(2) leaves the digit. The prefix is enough to tell the
  // analog parts, because no other part the caller's pattern admits begins with "an" ("altitude"
  // begins with "al").
  if (part.startsWith(QLatin1String("an")))
    return QStringLiteral("%1: %2").arg(
        group, QCoreApplication::translate(gprs, QT_TRANSLATE_NOOP("orvanta::gui::GprsPage", "Состояние AN%1"))
                   .arg(part.mid(2)));
  static const std::map<QString, const char*> parts = {
      {QStringLiteral("altitude"), QT_TRANSLATE_NOOP("orvanta::gui::GprsPage", "Высота")},
      {QStringLiteral("course"), QT_TRANSLATE_NOOP("orvanta::gui::GprsPage", "Курс")},
      {QStringLiteral("counter1"), QT_TRANSLATE_NOOP("orvanta::gui::GprsPage", "Счетчик IN1")},
  };
  // at() throws std::out_of_range for a part the table lacks. A part added to the omit pattern in
  // DescribeField therefore needs an entry here as well, unless it begins with "an".
  return QStringLiteral("%1: %2").arg(group, QCoreApplication::translate(gprs, parts.at(part)));
}

}  // namespace

// The exact table goes first, so a name listed there never reaches the patterns. The patterns are
// static because a list of fields calls this once per name, and compiling them each time would be
// wasted work.
FieldWords DescribeField(const std::string& name) {
  if (const auto plain = PlainFields().find(name); plain != PlainFields().end())
    return {T(plain->second.page), T(plain->second.label)};
  const QString field = QString::fromStdString(name);
  // One match object serves all the tests; each assignment replaces its captures, so they belong
  // to the pattern tried last.
  QRegularExpressionMatch m;
  // Edge triggers: "sms1.events.edges.IN3.rising", "log.edges.IN1.falling".
  static const QRegularExpression smsEdge(QStringLiteral("^sms([12])\\.events\\.edges\\.(IN\\d)\\.(rising|falling)$"));
  // "sms2.events.edges.IN3.falling" captures "2", "IN3" and "falling" and gives "SMS на номер 2:
  // IN3: по спаду фронта". The number is put into the prefix before Edge() adds the icon's text.
  if ((m = smsEdge.match(field)).hasMatch())
    return {T(kSms), Edge(T(QT_TRANSLATE_NOOP("ConfigFieldWords", "SMS на номер %1")).arg(m.captured(1)),
                          m.captured(2), m.captured(3))};
  static const QRegularExpression logEdge(QStringLiteral("^log\\.edges\\.(IN\\d)\\.(rising|falling)$"));
  if ((m = logEdge.match(field)).hasMatch())
    return {T(kLogging), Edge(T(QT_TRANSLATE_NOOP("ConfigFieldWords", "Запись")), m.captured(1), m.captured(2))};
  // PageValue turns the value round by a pattern of its own. A part added here has to be matched
  // there too, or the label would speak of what the reports carry while the value still told the
  // omit bit.
  static const QRegularExpression omit(QStringLiteral("^gprsOmit\\.(altitude|course|counter1|an[123])$"));
  if ((m = omit.match(field)).hasMatch()) return {T(kGprs), ReportPart(m.captured(1))};
  static const QRegularExpression smsStream(QStringLiteral("^sms([12])\\.(.+)$"));
  // This pattern is wide and also fits names that have no label. When the key is not in the table
  // the function does not return but goes on to the patterns below. "sms1.period" gives the stream
  // "1" and the key "period".
  if ((m = smsStream.match(field)).hasMatch())
    if (const auto it = SmsStreamFields().find(m.captured(2).toStdString()); it != SmsStreamFields().end())
      return {T(kSms), T(it->second).arg(m.captured(1))};
  static const QRegularExpression smsMode(QStringLiteral("^sms\\.stream([12])(Text|MinInterval)$"));
  // Here the number stands inside the name: "sms.stream2Text" gives "2" and "Text". at() cannot
  // throw, because the pattern admits just two keys and the table holds both.
  if ((m = smsMode.match(field)).hasMatch())
    return {T(kSms), T(SmsStreamFields().at(m.captured(2).toStdString())).arg(m.captured(1))};
  // Analog inputs: the logging page records them, the inputs page filters them.
  static const QRegularExpression analog(QStringLiteral("^log\\.analog\\.(\\d)\\.(enabled|change|filter|value)$"));
  if ((m = analog.match(field)).hasMatch()) {
    // The core counts the analog inputs from 0 and the pages count from 1, so
    // "log.analog.0.filter" is labelled with AN1.
    const QString input = QString::number(m.captured(1).toInt() + 1);
    const QString part = m.captured(2);
    if (part == QLatin1String("filter"))
      return {T(kInputs), T(QT_TRANSLATE_NOOP("ConfigFieldWords", "Фильтрация аналогового входа AN%1")).arg(input)};
    if (part == QLatin1String("enabled"))
      return {T(kLogging), T(QT_TRANSLATE_NOOP("ConfigFieldWords", "Запись при изменении AN%1")).arg(input)};
    if (part == QLatin1String("change"))
      return {T(kLogging), T(QT_TRANSLATE_NOOP("ConfigFieldWords", "AN%1: порог или изменение")).arg(input)};
    // Only "value" gets this far: the pattern admits four parts and the other three have returned.
    // A fifth part added to the pattern would end up with this label unless it is tested above.
    return {T(kLogging), T(QT_TRANSLATE_NOOP("ConfigFieldWords", "AN%1: значение")).arg(input)};
  }
  static const QRegularExpression inputMode(QStringLiteral("^hwMode\\.inputMode\\.(\\d)$"));
  // Counted from 0, unlike the edge names, which already carry the page's number:
  // "hwMode.inputMode.2" is IN3, and so is "log.edges.IN3.rising".
  if ((m = inputMode.match(field)).hasMatch())
    return {T(kInputs), T(QT_TRANSLATE_NOOP("ConfigFieldWords", "Режим работы входа IN%1"))
                            .arg(m.captured(1).toInt() + 1)};
  static const QRegularExpression fuel(QStringLiteral("^hwMode\\.fuelSensor\\.(\\d)$"));
  // Numbered from 0 in the name as well: "hwMode.fuelSensor.0" is shown as №1.
  if ((m = fuel.match(field)).hasMatch())
    return {T(kInputs), T(QT_TRANSLATE_NOOP("ConfigFieldWords", "Цифровой ДУЖ №%1")).arg(m.captured(1).toInt() + 1)};
  // An unknown name is not an error. The caller can still show the field under its own name, and
  // the empty page tells that no tab has it.
  return {QString(), field};
}

// Translates only a text that equals a listed word as a whole, in the same case; numbers,
// addresses and the rest pass through unchanged.
QString ShownValue(const std::string& value) {
  // The keys are the core's spellings, down to the comma in "set, another value". If the core
  // worded one differently, its English text would appear in the list.
  static const std::map<std::string, const char*> words = {
      {"true", QT_TRANSLATE_NOOP("ConfigFieldWords", "да")},
      {"false", QT_TRANSLATE_NOOP("ConfigFieldWords", "нет")},
      {"set", QT_TRANSLATE_NOOP("ConfigFieldWords", "задан")},
      {"not set", QT_TRANSLATE_NOOP("ConfigFieldWords", "не задан")},
      {"set, another value", QT_TRANSLATE_NOOP("ConfigFieldWords", "задан, другое значение")},
  };
  if (const auto it = words.find(value); it != words.end()) return T(it->second);
  return QString::fromStdString(value);
}

}  // namespace orvanta::gui
