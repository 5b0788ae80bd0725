/*
 * Renders log entries as lines of text. FormatExchangeLine joins the fields of one entry, and its
 * mask goes through RequestCodes twice, once for the numbers and once for the names, which keeps
 * both lists in the same order. An empty list becomes "-", so that the field is not left blank for
 * a reader that splits at spaces.
 */
#include "exchange_log/exchange_text.h"

#include <cstdio>
#include <ctime>

#include "link/commands.h"
#include "platform/calendar.h"

namespace orvanta {
namespace {

// Indexed by request code, so the place of an entry is its meaning: a name inserted in the middle
// would shift the names of the codes after it. For a null entry RequestCodeName falls back to the
// number, as in "code-14".
constexpr const char* kCodeNames[kCodeCount] = {
    "write-network",   "write-events",   "read-network", "read-events", "status",        "outputs",
    "test-call",       "plain-reports",  "report-block", "firmware-blocks", "firmware-state", "set-key",
    "set-id",          "delete-reports", nullptr,        "battery-off", "memory",        "melody",
    "stats",           "reset-stats",    "table-a",      "table-b",     nullptr,         "event-log",
    nullptr,           "suspend-gprs",   "write-server", "read-server", nullptr,         nullptr,
};

std::string UtcTimeText(std::chrono::system_clock::time_point when) {
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
  long long seconds = sinceEpoch / 1000;
  long long millis = sinceEpoch % 1000;
  // Division rounds toward zero, so a time before 1970 can leave a negative remainder: -1 ms gives
  // 0 s and -1 ms, turned here into -1 s and 999 ms.
  if (millis < 0) {
    millis += 1000;
    --seconds;
  }
  std::tm utc{};
  if (!platform::UtcCalendarTime(std::time_t(seconds), &utc)) return "-";
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(millis));
  return text;
}

// The port name on one line: a name with a line break must not start a
// line of its own.
std::string OneLine(const std::string& text) {
  std::string line = text;
  // The cast matters where char is signed: bytes from 0x80 up, as in a UTF-8 name, would otherwise
  // be negative and turn into "?".
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return line;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ",") + part;
  return text;
}

}  // namespace

const char* ExchangeResultName(ExchangeResult result) {
  switch (result) {
    case ExchangeResult::kAnswered: return "answered";
    case ExchangeResult::kTimedOut: return "timeout";
    case ExchangeResult::kCorrupt: return "corrupt";
    case ExchangeResult::kAuthorizationFailed: return "auth-failed";
    case ExchangeResult::kRefused: return "refused";
    case ExchangeResult::kSent: return "sent";
  }
  return "?";
}

std::vector<int> RequestCodes(uint32_t mask) {
  std::vector<int> codes;
  for (int code = 0; code < kCodeCount; ++code)
    if (mask & CodeMask(code)) codes.push_back(code);
  return codes;
}

std::string RequestCodeName(int code) {
  if (code >= 0 && code < kCodeCount && kCodeNames[code]) return kCodeNames[code];
  return "code-" + std::to_string(code);
}

std::string RequestCodesText(uint32_t mask) {
  std::vector<std::string> parts;
  for (int code : RequestCodes(mask)) parts.push_back(std::to_string(code));
  return parts.empty() ? "-" : Joined(parts);
}

std::string RequestNamesText(uint32_t mask) {
  std::vector<std::string> parts;
  for (int code : RequestCodes(mask)) parts.push_back(RequestCodeName(code));
  // The challenge flag is tested apart from the codes, so it adds a name at the end but no number
  // to the codes field.
  if (mask & kFlagChallenge) parts.emplace_back("challenge");
  return parts.empty() ? "-" : Joined(parts);
}

std::string FormatExchangeLine(const ExchangeEntry& entry) {
  return UtcTimeText(entry.started) + " " + std::to_string(entry.sequence) + " " +
         ExchangeResultName(entry.result) + " codes=" + RequestCodesText(entry.mask) +
         " names=" + RequestNamesText(entry.mask) + " attempt=" + std::to_string(entry.attempt) +
         " sent=" + std::to_string(entry.requestBytes) + " received=" + std::to_string(entry.answerBytes) +
         " ms=" + std::to_string(entry.durationMs) + " port=" + OneLine(entry.port);
}

std::string FormatExchangeLines(const std::vector<ExchangeEntry>& entries) {
  std::string text;
  for (const ExchangeEntry& entry : entries) text += FormatExchangeLine(entry) + "\n";
  return text;
}

}  // namespace orvanta
