#pragma once
// What the "SMS" page shows of a record and how it goes back: the SMS centre,
// two outgoing streams with their numbers, formats and triggers, and how the
// controller treats incoming SMS and replies to them.
#include <array>
#include <string>

#include "config/devcfg.h"
#include "config/field_groups.h"

namespace orvanta {

// The incoming-SMS radio buttons, valued as the record keeps them.
enum class IncomingChoice { None = -1, All = 0, OnlyNumber1 = 1, Refuse = 2 };
// The reply radio buttons.
enum class ReplyChoice { None = -1, Forbid, OnlyNumber1, All };

struct SmsStreamForm {
  std::string numberText;  // stream 1: empty when absent; stream 2: "---"
  int format = 0;          // 0 "бинарном", 1 "текстовом"
  bool distanceOn = false, periodOn = false;
  std::string distanceText, periodText, minIntervalText;  // interval in 5 s units
  InputEdges edges{};
  friend bool operator==(const SmsStreamForm&, const SmsStreamForm&) = default;
};

struct SmsPageForm {
  std::string centerText;  // "---" when absent
  std::array<SmsStreamForm, 2> stream;
  IncomingChoice incoming = IncomingChoice::None;
  ReplyChoice reply = ReplyChoice::None;
  bool replyToSender = false;   // "Направлять ответы на номер отправителя"
  bool replyToNumber1 = false;  // "Направлять ответы на номер 1"
  friend bool operator==(const SmsPageForm&, const SmsPageForm&) = default;
};

SmsPageForm LoadSmsPage(const DeviceConfig& cfg);

// Stores the page; false only when a digits-only SMS centre number is
// refused (the stream numbers, distances and periods are then already
// written, the trigger words and the SMS word are not). A refused stream
// number keeps the stored one.
bool StoreSmsPage(const SmsPageForm& form, DeviceConfig* cfg);

// "x5 = %i секунд" for a minimum-interval edit's text.
std::string MinIntervalSecondsText(std::string_view minIntervalText);

// The texts that name number 1 or 2: the stream's group title, and the
// labels of the incoming and reply controls that mention number 1. A
// number counts as present when its text is digits only (even empty).
std::string StreamTitle(std::string_view numberText);
std::string IncomingOnlyNumber1Label(std::string_view number1Text);
std::string ReplyOnlyNumber1Label(std::string_view number1Text);
std::string ReplyToNumber1Label(std::string_view number1Text);

}  // namespace orvanta
