// The service requests shared by the diagnostics window and its worker: the
// phone field's rules, why a test-call number is refused, and what the
// worker may clear.
#include "diagnostics/service_requests.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {
using namespace orvanta::diagnostics;

// A plus survives only as the first character, and then once; pluses between digits are dropped. A
// lone plus is left as it is, so refusing it falls to CallNumberProblem.
TEST(CallNumber, FocusLossKeepsOneLeadingPlus) {
  EXPECT_EQ(NormalizeCallNumber("++79161234567"), "+79161234567");
  EXPECT_EQ(NormalizeCallNumber("7916+123+4567"), "79161234567");
  EXPECT_EQ(NormalizeCallNumber("+"), "+");
  EXPECT_EQ(NormalizeCallNumber(""), "");
}

TEST(CallNumber, RefusedNumbersSayWhy) {
  struct Case {
    const char* number;
    bool refused;
  };
  // Seven and sixteen digits are the accepted ends; six and seventeen are refused. Total length
  // alone does not decide: nine zeros before 1234 are refused, while three zeros before seven
  // digits pass.
  const Case cases[] = {
      {"", true},           {"+", true},          {"123456", true},       {"1234567", false},
      {"+79161234567", false}, {"12345678901234567", true}, {"1234567890123456", false},
      {"0000000001234", true},  {"0001234567", false}, {"79a61234567", true},
  };
  for (const Case& c : cases) {
    const auto problem = CallNumberProblem(c.number);
    EXPECT_EQ(problem.has_value(), c.refused) << c.number;
    if (problem) EXPECT_FALSE(problem->empty());
  }
  EXPECT_NE(*CallNumberProblem("123"), *CallNumberProblem(""));
}

TEST(ServiceRequests, StatisticsResetsCollectAndOnlySentBitsAreCleared) {
  ServiceRequests r;
  r.AddStatsReset(0x02);
  r.AddStatsReset(0x05);
  EXPECT_EQ(r.StatsResetMask(), 0x07u);
  // The worker clears by the mask it sent, not the whole set: 0x87 without 0x07 leaves 0x80 for
  // the next request.
  r.AddStatsReset(0x80);  // came while 0x07 was being sent
  r.StatsResetDone(0x07);
  EXPECT_EQ(r.StatsResetMask(), 0x80u);
}

TEST(ServiceRequests, ANewActionReplacesThePendingOne) {
  ServiceRequests r;
  r.RequestAction(ServiceAction::kTestCall, "+79161234567", 3);
  // There is one slot, not a queue, so the test call and its index 3 are gone.
  r.RequestAction(ServiceAction::kMelody, "", 8);
  const ActionRequest pending = r.PendingAction();
  EXPECT_EQ(pending.action, ServiceAction::kMelody);
  EXPECT_EQ(pending.melodyIndex, 8);
  r.ActionDone(pending);
  EXPECT_EQ(r.PendingAction().action, ServiceAction::kNone);
}

TEST(ServiceRequests, OutputsSyncOnceThenReportDifferences) {
  ServiceRequests r;
  EXPECT_FALSE(r.OutputsSynced());
  // The first check adopts the controller's state as the wanted one, masked to five outputs (0x25
  // becomes 0x05), so nothing differs and no output would be switched.
  const auto first = r.CheckOutputs(0x25);  // bit 5 is not an output
  EXPECT_EQ(first.synced, std::optional<uint8_t>(0x05));
  EXPECT_EQ(first.differ, 0);
  // Outputs count from 1, so output 2 is bit 1. Wanted goes from 0x05 to 0x06, and 0x05 xor 0x06
  // gives 0x03: both outputs differ.
  r.SetWantedOutput(2, true);
  r.SetWantedOutput(1, false);
  const auto later = r.CheckOutputs(0x05);
  EXPECT_EQ(later.synced, std::nullopt);
  EXPECT_EQ(later.wanted, 0x06);
  EXPECT_EQ(later.differ, 0x03);
}

TEST(ServiceRequests, BatteryQuestionDependsOnTheSupply) {
  // The text changes at exactly 6.0 V. The std::string makes this compare characters, not
  // pointers.
  EXPECT_NE(std::string(BatteryOffQuestion(5.99)), BatteryOffQuestion(6.0));
  EXPECT_TRUE(std::string(BatteryOffQuestion(0)).starts_with("Отключение резервного аккумулятора"));
  EXPECT_TRUE(std::string(BatteryOffQuestion(12.4)).starts_with("Присутствует внешнее питание"));
}

}  // namespace
