/*
 * Holds what the window wants done until the polling thread has done it, and supplies the texts
 * and number checks that go with those requests. The polling side takes copies, runs its exchanges
 * without the mutex, and then reports back what it finished. Sequence numbers identify actions and
 * bit masks identify counter resets, so completion removes only what was reported.
 */
#include "diagnostics/service_requests.h"

#include <algorithm>

#include "link/commands.h"
#include "text/user_language.h"

namespace orvanta::diagnostics {

const char* BatteryOffQuestion(double externalVolts) {
  // With the volts formula of the status record, a raw supply value of 47 gives about 5.97 V and
  // falls below the limit, while 48 gives about 6.09 V.
  if (externalVolts < 6)
    return text::UserText(OV_TEXT("Отключение резервного аккумулятора приведет к выключению контроллера. "
                                  "Включить контроллер можно будет только подав на него внешнее питание. "
                                  "Продолжить?"));
  return text::UserText(OV_TEXT("Присутствует внешнее питание контроллера. Контроллер выключится только после "
                                "отключения внешнего питания. Включить контроллер можно будет только подав на "
                                "него внешнее питание. Продолжить?"));
}

std::string NormalizeCallNumber(const std::string& text) {
  const bool international = !text.empty() && text.front() == '+';
  std::string number(international ? 1 : 0, '+');
  // "+7+900" becomes "+7900" and "7+900" becomes "7900"; other characters stay for
  // CallNumberProblem to report.
  for (char c : text)
    if (c != '+') number.push_back(c);
  return number;
}

std::optional<std::string> CallNumberProblem(const std::string& number) {
  // Only one leading plus is removed, so a second one fails the digit test below.
  const std::string digits = number.starts_with("+") ? number.substr(1) : number;
  const char* problem = nullptr;
  // The first failing check picks the message. The empty case must come first, because all_of is
  // true for an empty text.
  if (digits.empty())
    problem = OV_TEXT("Введите номер телефона для тестового звонка.");
  else if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    problem = OV_TEXT("Номер телефона может содержать только цифры и \"+\" в начале.");
  else if (digits.size() < 7)
    problem = OV_TEXT("Номер телефона слишком короткий: нужно не меньше 7 цифр.");
  else if (digits.size() > 16)
    problem = OV_TEXT("Номер телефона слишком длинный: можно не больше 16 цифр.");
  else if (!IsCallableNumber(digits.c_str()))
    problem = OV_TEXT("В номере телефона слишком много нулей в начале: после них должно оставаться не меньше 7 цифр.");
  if (problem) return std::string(text::UserText(problem));
  return std::nullopt;
}

void ServiceRequests::RequestAction(ServiceAction action, const std::string& callNumber, int melodyIndex) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Each request gets a fresh number, so asking for the same action twice still gives two distinct
  // requests.
  action_ = ActionRequest{action, callNumber, melodyIndex, nextSequence_++};
}

void ServiceRequests::AddStatsReset(uint32_t bits) {
  std::lock_guard<std::mutex> lock(mutex_);
  statsMask_ |= bits;
}

void ServiceRequests::SetWantedOutput(int k, bool on) {
  // Numbers outside 1..5 are ignored; they have no bit in the mask.
  if (k < 1 || k > 5) return;
  std::lock_guard<std::mutex> lock(mutex_);
  const uint8_t bit = uint8_t(1u << (k - 1));
  wantedOutputs_ = on ? uint8_t(wantedOutputs_ | bit) : uint8_t(wantedOutputs_ & ~bit);
}

ActionRequest ServiceRequests::PendingAction() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return action_;
}

uint32_t ServiceRequests::StatsResetMask() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return statsMask_;
}

void ServiceRequests::ActionDone(const ActionRequest& request) {
  std::lock_guard<std::mutex> lock(mutex_);
  // If request 5 was carried out while the window placed request 6, the numbers differ and 6 stays
  // pending. The empty request has sequence 0, which no real request gets because numbering starts
  // at 1.
  if (action_.sequence == request.sequence) action_ = ActionRequest{};
}

void ServiceRequests::StatsResetDone(uint32_t sent) {
  std::lock_guard<std::mutex> lock(mutex_);
  // With 0x05 sent and 0x02 added meanwhile, 0x07 becomes 0x02.
  statsMask_ &= ~sent;
}

ServiceRequests::OutputCheck ServiceRequests::CheckOutputs(uint8_t controllerOutputs) {
  std::lock_guard<std::mutex> lock(mutex_);
  controllerOutputs &= 0x1F;
  OutputCheck check;
  if (!outputsSynced_) {
    outputsSynced_ = true;
    // Any wish set before this first report is replaced by the controller's state.
    wantedOutputs_ = controllerOutputs;
    check.synced = controllerOutputs;
  }
  check.wanted = wantedOutputs_;
  // Wanted 0x03 against reported 0x01 gives 0x02: only output 2 needs a command.
  check.differ = uint8_t((wantedOutputs_ ^ controllerOutputs) & 0x1F);
  return check;
}

bool ServiceRequests::OutputsSynced() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return outputsSynced_;
}

}  // namespace orvanta::diagnostics
