/*
 * Puts a field's value into the words its page shows for it. PageValue looks for a handler by the
 * field's full name, then tries patterns for input modes, edge icons and report parts, and leaves
 * the rest to ShownValue. The handlers read the code from the record, since some words also depend
 * on other fields, while the pattern branches for edges and report parts use only the described
 * text. Record and description must therefore belong to the same configuration, or the values
 * shown would mix two of them.
 */
#include "app/config_value_words.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <functional>
#include <map>

#include "app/config_field_words.h"
#include "config/field_groups.h"
#include "config/gprs_page_form.h"
#include "config/sms_page_form.h"
#include "config/text_fields.h"

namespace orvanta::gui {
namespace {

// The pages' own texts, translated as the pages translate them (one message
// each in the translation file, shared with the page).
const char* const kSms = "orvanta::gui::SmsPage";
const char* const kVoice = "orvanta::gui::VoicePage";
const char* const kGeneral = "orvanta::gui::GeneralPage";
const char* const kInputs = "orvanta::gui::InputsPage";
const char* const kGprs = "orvanta::gui::GprsPage";
const char* const kEdges = "orvanta::gui::EdgeIcons";
// Context and text must both equal the page's own, or the shared message is not found and the
// source text is shown.
QString Page(const char* context, const char* text) { return QCoreApplication::translate(context, text); }
// For texts that no page has; they share the context that config_field_words.cpp uses.
QString Own(const char* text) { return QCoreApplication::translate("ConfigFieldWords", text); }
// Converts from UTF-8 without a translation lookup, so the core's labels and provider names appear
// as the core gives them.
QString Core(const std::string& text) { return QString::fromStdString(text); }

// The words of a code the page shows like another one, with the code.
QString WithCode(const QString& words, unsigned code) {
  // The markers are filled one after the other, so `words` must not contain one itself: the second
  // arg() would fill it with the code. "Всегда" and 2 give "Всегда (код 2)".
  return Own(QT_TRANSLATE_NOOP("ConfigFieldWords", "%1 (код %2)")).arg(words).arg(code);
}
QString NoneChosen(unsigned code) {
  return Own(QT_TRANSLATE_NOOP("ConfigFieldWords", "ничего не выбрано (код %1)")).arg(code);
}

// Taken from the record being described, so a label that quotes the number shows the one stored
// beside the code, not what the page holds now.
std::string Number1(const DeviceConfig& record) { return FormatPhone(record, PhoneField::SmsNumber1); }

QString CommandSource(const DeviceConfig& record) {
  const unsigned code = GetSms(record).commandSource;
  if (code == 0) return Page(kSms, QT_TRANSLATE_NOOP("orvanta::gui::SmsPage", "Разрешить обработку всех SMS"));
  if (code == 1) return Core(IncomingOnlyNumber1Label(Number1(record)));
  const QString refuse = Page(kSms, QT_TRANSLATE_NOOP("orvanta::gui::SmsPage", "Запретить обработку входящих SMS"));
  // Every code above 1 reads as a refusal. The button's own code stands plain and another keeps
  // its number, so that two different codes do not look the same in the list.
  return code == unsigned(IncomingChoice::Refuse) ? refuse : WithCode(refuse, code);
}

// The radio button and, for replies to all, the two boxes that are on.
QString ReplyMode(const DeviceConfig& record) {
  const unsigned code = GetSms(record).replyMode;
  if (code == 0) return Core(ReplyOnlyNumber1Label(Number1(record)));
  // 4 is the plain prohibition; a higher code such as 5 reads "Запретить (код 5)".
  if (code >= 4) {
    const QString forbid = Page(kSms, QT_TRANSLATE_NOOP("orvanta::gui::SmsPage", "Запретить"));
    return code == 4 ? forbid : WithCode(forbid, code);
  }
  QStringList shown{Page(kSms, QT_TRANSLATE_NOOP("orvanta::gui::SmsPage", "Отвечать на все SMS"))};
  // Codes 1 to 3 remain, and each test leaves a box out instead of putting it in. 1 drops the
  // sender's box, 2 drops the box for number 1, and 3 passes both tests and shows both.
  if (code != 1)
    shown << Page(kSms, QT_TRANSLATE_NOOP("orvanta::gui::SmsPage", "Направлять ответы на номер отправителя"));
  if (code != 2) shown << Core(ReplyToNumber1Label(Number1(record)));
  return shown.join(QStringLiteral("; "));
}

// One word in the grammatical case that the field's label needs: it fills the gap in "в ...
// формате".
QString SmsFormat(bool text) {
  return text ? Page(kSms, QT_TRANSLATE_NOOP("orvanta::gui::SmsPage", "текстовом"))
              : Page(kSms, QT_TRANSLATE_NOOP("orvanta::gui::SmsPage", "бинарном"));
}

// The three sliders of the voice page (and the volume's copy) run 0 to 7.
QString Level(unsigned value) { return Own(QT_TRANSLATE_NOOP("ConfigFieldWords", "%1 из 7")).arg(value); }

QString Melody(const DeviceConfig& record, const std::string& described) {
  const unsigned melody = GetVoice(record).melody;
  // Melody 0 has no number to show, so the core's description is used; melody 3 reads "№ 3".
  if (melody == 0) return ShownValue(described);
  return QStringLiteral("%1 %2").arg(Page(kVoice, QT_TRANSLATE_NOOP("orvanta::gui::VoicePage", "№"))).arg(melody);
}

// The battery-charging code (bits 12-13): 2 reads "Всегда" like 0.
QString BatteryCharging(const DeviceConfig& record) {
  const unsigned code = GetHwMode(record).batteryCharging;
  const QString always = Page(kGeneral, QT_TRANSLATE_NOOP("orvanta::gui::GeneralPage", "Всегда"));
  switch (code) {
    case 0: return always;
    case 1:
      return Page(kGeneral,
                  QT_TRANSLATE_NOOP("orvanta::gui::GeneralPage", "Только если напряжение сигнала зажигания больше 2 В"));
    case 3:
      return Page(kGeneral,
                  QT_TRANSLATE_NOOP("orvanta::gui::GeneralPage", "Только если напряжение сигнала зажигания меньше 0,5 В"));
    // Of the two-bit code only 2 comes here. Keeping its number makes a change from 0 to 2
    // visible, though both read "Всегда".
    default: return WithCode(always, code);
  }
}

QString NavSystem(const DeviceConfig& record) {
  const unsigned code = GetHwMode(record).navSystem;
  switch (code) {
    case 0: return Page(kGeneral, QT_TRANSLATE_NOOP("orvanta::gui::GeneralPage", "ГЛОНАСС + GPS"));
    case 1: return QStringLiteral("GPS");
    case 2: return Page(kGeneral, QT_TRANSLATE_NOOP("orvanta::gui::GeneralPage", "ГЛОНАСС"));
    default: return NoneChosen(code);
  }
}

QString InputMode(const DeviceConfig& record, int input) {
  // `input` counts from 0 and must lie inside the inputMode array; PageValue takes it from the
  // digit in the field's name.
  const unsigned mode = GetHwMode(record).inputMode[size_t(input)];
  if (mode == 0) return Page(kInputs, QT_TRANSLATE_NOOP("orvanta::gui::InputsPage", "Дискретный вход"));
  if (mode == 1) return Page(kInputs, QT_TRANSLATE_NOOP("orvanta::gui::InputsPage", "Детектор импульсов"));
  return NoneChosen(mode);
}

// The entry of the GPRS page's protocol list the record selects.
QString Protocol(const DeviceConfig& record, const std::vector<ProviderInfo>& providers) {
  const int index = ProtocolIndexFor(record, providers);
  if (index == kOwnProtocolIndex) return Page(kGprs, QT_TRANSLATE_NOOP("orvanta::gui::GprsPage", "Система \"Верента\""));
  // The index is a position in the page's list, where the providers start at kFirstProviderIndex,
  // so it is shifted before it can address the vector. With three providers 0 to 2 pick a name,
  // while -1 or 3 falls through to the arbitrary provider.
  const int provider = index - kFirstProviderIndex;
  if (provider >= 0 && provider < int(providers.size())) return Core(providers[size_t(provider)].name);
  return Page(kGprs, QT_TRANSLATE_NOOP("orvanta::gui::GprsPage", "Произвольный провайдер"));
}

QString EdgeState(const std::string& described) {
  return described == "true" ? Page(kEdges, QT_TRANSLATE_NOOP("orvanta::gui::EdgeIcons", "включено"))
                             : Page(kEdges, QT_TRANSLATE_NOOP("orvanta::gui::EdgeIcons", "выключено"));
}

}  // namespace

QString PageValue(const std::string& field, const DeviceConfig& record, const std::string& described,
                  const std::vector<ProviderInfo>& providers) {
  using Words = std::function<QString()>;
  const VoiceGroup voice = GetVoice(record);
  // The handlers capture the arguments and `voice` by reference, so the map must not outlive this
  // call. Making it static to save the rebuilding would leave them pointing at the first call's
  // data.
  const std::map<std::string, Words> byName = {
      {"sms.commandSource", [&] { return CommandSource(record); }},
      {"sms.replyMode", [&] { return ReplyMode(record); }},
      {"sms.stream1Text", [&] { return SmsFormat(GetSms(record).stream1Text); }},
      {"sms.stream2Text", [&] { return SmsFormat(GetSms(record).stream2Text); }},
      {"voice.volume", [&] { return Level(voice.volume); }},
      {"voice.volumeCopy", [&] { return Level(voice.volumeCopy); }},
      {"voice.micSensitivity", [&] { return Level(voice.micSensitivity); }},
      {"voice.attenuation", [&] { return Level(voice.attenuation); }},
      {"voice.melody", [&] { return Melody(record, described); }},
      {"hwMode.batteryCharging", [&] { return BatteryCharging(record); }},
      {"hwMode.navSystem", [&] { return NavSystem(record); }},
      {"flags.otherProtocol", [&] { return Protocol(record, providers); }},
  };
  // Only the handler found here runs; the others are built but never called.
  if (const auto words = byName.find(field); words != byName.end()) return words->second();

  const QString name = QString::fromStdString(field);
  static const QRegularExpression inputMode(QStringLiteral("^hwMode\\.inputMode\\.(\\d)$"));
  if (const QRegularExpressionMatch m = inputMode.match(name); m.hasMatch()) return InputMode(record, m.captured(1).toInt());
  // The edge icons of the logging and SMS pages.
  static const QRegularExpression edge(QStringLiteral("\\.edges\\.IN\\d\\.(rising|falling)$"));
  // The pattern is open at the front on purpose: it has to fit both "log.edges.IN1.rising" and
  // "sms2.events.edges.IN3.falling".
  if (edge.match(name).hasMatch()) return EdgeState(described);
  // The GPRS page's boxes say what the reports carry: the opposite of the
  // omit bit.
  static const QRegularExpression omitted(QStringLiteral("^gprsOmit\\.(altitude|course|counter1|an\\d)$"));
  // A set omit bit, "true", is passed on as "false" and reads "нет"; any other description counts
  // as a clear bit and reads "да".
  if (omitted.match(name).hasMatch()) return ShownValue(described == "true" ? "false" : "true");
  return ShownValue(described);
}

}  // namespace orvanta::gui
