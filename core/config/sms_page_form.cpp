/*
 * Turns a record's SMS settings into the page's form and back, and builds the labels that quote
 * number 1 or a stream's number. Loading gathers the two streams' separate fields into pairs so
 * one loop can fill both, then maps the reply and command codes to radio choices. Storing edits
 * copies of the event and SMS groups and writes them only once the centre number has been dealt
 * with, while phone numbers, distances and periods go straight into the record.
 */
#include "config/sms_page_form.h"

#include "config/inputs_page_form.h"
#include "config/page_text.h"
#include "config/text_fields.h"
#include "text/user_language.h"

namespace orvanta {

namespace {

// Both arrays and form.stream share one index, so entry 0 must stay stream one with number 1 and
// entry 1 stream two with number 2.
constexpr SmsStream kStreams[2] = {SmsStream::One, SmsStream::Two};
constexpr PhoneField kNumbers[2] = {PhoneField::SmsNumber1, PhoneField::SmsNumber2};

// Puts "+" before a digits-only number, so "123" ends the label as "+123". A text such as "---" is
// not quoted and selects the other wording.
std::string Present(std::string_view number, std::string_view withNumber, std::string_view otherwise) {
  if (!IsDigitsOnly(number)) return std::string(otherwise);
  return std::string(withNumber) + "+" + std::string(number);
}

}  // namespace

SmsPageForm LoadSmsPage(const DeviceConfig& cfg) {
  SmsPageForm form;
  const SmsGroup sms = GetSms(cfg);
  const uint8_t minInterval[2] = {sms.stream1MinInterval, sms.stream2MinInterval};
  const bool text[2] = {sms.stream1Text, sms.stream2Text};
  const uint16_t distance[2] = {cfg.sms1Distance, cfg.sms2Distance};
  const uint16_t period[2] = {cfg.sms1Period, cfg.sms2Period};
  for (int s = 0; s < 2; ++s) {
    const SmsEventsGroup events = GetSmsEvents(cfg, kStreams[s]);
    SmsStreamForm& stream = form.stream[size_t(s)];
    stream.edges = events.edges;
    // A connected fuel sensor uses IN5: both its edges are on.
    if (AnyFuelSensor(cfg)) stream.edges.rising[4] = stream.edges.falling[4] = true;
    stream.distanceOn = events.distanceEnabled;
    stream.periodOn = events.periodEnabled;
    stream.format = text[s] ? 1 : 0;
    stream.distanceText = std::to_string(distance[s]);
    stream.periodText = std::to_string(period[s]);
    stream.minIntervalText = std::to_string(minInterval[s]);
  }
  // Codes 1 to 3 act as two bits, 1 for number 1 and 2 for the sender, and both boxes are checked
  // for 3. Code 4 and anything above it shows as Forbid.
  switch (sms.replyMode) {
    case 0: form.reply = ReplyChoice::OnlyNumber1; break;
    case 1: form.reply = ReplyChoice::All, form.replyToNumber1 = true; break;
    case 2: form.reply = ReplyChoice::All, form.replyToSender = true; break;
    case 3: form.reply = ReplyChoice::All, form.replyToNumber1 = form.replyToSender = true; break;
    default: form.reply = ReplyChoice::Forbid; break;
  }
  switch (sms.commandSource) {
    case 0: form.incoming = IncomingChoice::All; break;
    case 1: form.incoming = IncomingChoice::OnlyNumber1; break;
    default: form.incoming = IncomingChoice::Refuse; break;
  }
  // Replies to everyone cannot go with commands from number 1 only.
  if (form.incoming == IncomingChoice::OnlyNumber1 && form.reply == ReplyChoice::All) {
    // The two reply boxes keep their state, but storing reads them only for All. A record with
    // reply mode 3 and command source 1 is therefore stored back with reply mode 0.
    form.reply = ReplyChoice::OnlyNumber1;
  }
  // Number 1 is "no number" when empty; the others show the placeholder.
  form.stream[0].numberText = FormatPhone(cfg, PhoneField::SmsNumber1);
  form.stream[1].numberText = OrPlaceholder(FormatPhone(cfg, PhoneField::SmsNumber2));
  form.centerText = OrPlaceholder(FormatPhone(cfg, PhoneField::SmsCenter));
  return form;
}

bool StoreSmsPage(const SmsPageForm& form, DeviceConfig* cfg) {
  SmsEventsGroup events[2];
  SmsGroup sms = GetSms(*cfg);
  for (int s = 0; s < 2; ++s) {
    const SmsStreamForm& stream = form.stream[size_t(s)];
    // Each group is read before it is changed, so event settings the page does not show are kept.
    events[s] = GetSmsEvents(*cfg, kStreams[s]);
    events[s].edges = stream.edges;
    events[s].periodEnabled = stream.periodOn;
    events[s].distanceEnabled = stream.distanceOn;
    SetPhone(cfg, kNumbers[s], stream.numberText);  // a refused number keeps the stored one
  }
  sms.stream1Text = form.stream[0].format == 1;
  sms.stream2Text = form.stream[1].format == 1;
  cfg->sms1Distance = uint16_t(PageNumber(form.stream[0].distanceText));
  cfg->sms2Distance = uint16_t(PageNumber(form.stream[1].distanceText));
  cfg->sms1Period = uint16_t(PageNumber(form.stream[0].periodText));
  cfg->sms2Period = uint16_t(PageNumber(form.stream[1].periodText));
  // The interval has seven bits, and the mask keeps larger input from spilling past them: 200 is
  // stored as 72.
  sms.stream1MinInterval = uint8_t(PageNumber(form.stream[0].minIntervalText) & 0x7F);
  sms.stream2MinInterval = uint8_t(PageNumber(form.stream[1].minIntervalText) & 0x7F);

  switch (form.reply) {
    case ReplyChoice::All:
      // With neither box checked the result is 2, so All still means at least a reply to the
      // sender.
      sms.replyMode = form.replyToSender && form.replyToNumber1 ? 3 : form.replyToNumber1 ? 1 : 2;
      break;
    case ReplyChoice::OnlyNumber1: sms.replyMode = 0; break;
    case ReplyChoice::Forbid: sms.replyMode = 4; break;
    // Without a selection the stored reply mode stays.
    case ReplyChoice::None: break;
  }
  // The cast stores the enumerator's own value, so these values must match the codes that
  // LoadSmsPage decodes: 0 for All and 1 for OnlyNumber1.
  if (form.incoming != IncomingChoice::None) sms.commandSource = uint8_t(form.incoming);

  // The placeholder is not digits, so it leaves the centre number alone. Unlike a refused stream
  // number, a refused centre number fails the store: the groups below stay unwritten, but the
  // stream numbers, distances and periods set above remain changed.
  if (IsDigitsOnly(form.centerText) && !SetPhone(cfg, PhoneField::SmsCenter, form.centerText)) {
    return false;
  }
  SetSmsEvents(cfg, SmsStream::One, events[0]);
  SetSmsEvents(cfg, SmsStream::Two, events[1]);
  SetSms(cfg, sms);
  return true;
}

std::string MinIntervalSecondsText(std::string_view minIntervalText) {
  // One unit is five seconds, so "12" gives 60. Widening before the multiplication keeps a very
  // large typed number from overflowing int.
  const std::string seconds = std::to_string(int64_t(PageNumber(minIntervalText)) * 5);
  return text::UserFormat(OV_TEXT("x5 = %s секунд"), seconds.c_str());
}

// A number that is not all digits gives an empty title.
std::string StreamTitle(std::string_view numberText) {
  return Present(numberText, text::UserText(OV_TEXT("SMS сообщения для номера ")), "");
}

// The wording with a number ends in a space because Present adds the "+" directly after it. The
// other wording also drops "только", as there is no number to limit the commands to.
std::string IncomingOnlyNumber1Label(std::string_view number1Text) {
  return Present(number1Text, text::UserText(OV_TEXT("Разрешить обработку SMS только с номера ")),
                 text::UserText(OV_TEXT("Разрешить обработку SMS")));
}

// Follows the same pattern for the reply choice, taking number 1 as it stands in the edit, so the
// label can follow typing before anything is stored.
std::string ReplyOnlyNumber1Label(std::string_view number1Text) {
  return Present(number1Text, text::UserText(OV_TEXT("Отвечать на SMS только с номера ")),
                 text::UserText(OV_TEXT("Отвечать на SMS")));
}

// Here both wordings are alike except for the space that leads to the number.
std::string ReplyToNumber1Label(std::string_view number1Text) {
  return Present(number1Text, text::UserText(OV_TEXT("Направлять ответы на номер ")),
                 text::UserText(OV_TEXT("Направлять ответы на номер")));
}

}  // namespace orvanta
