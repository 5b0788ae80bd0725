// The keep-alive poll acts only when the link state changes: a request that
// could not be written means no link, anything else (a silent controller
// too) means the port works; two unanswered polls in a row, and not one,
// say the controller has gone quiet.
#include <gtest/gtest.h>

#include <vector>

#include "link/serial/link_engine.h"
#include "shell/poll_link_state.h"

using namespace orvanta;
using orvanta::PollLinkTracker;
using orvanta::PollTransition;
using T = PollTransition;

struct PollCase {
  const char* name;
  std::vector<int> results;
  std::vector<PollTransition> expected;
};
void PrintTo(const PollCase& c, std::ostream* os) { *os << c.name; }

class PollLinkStateTest : public ::testing::TestWithParam<PollCase> {};

TEST_P(PollLinkStateTest, ActsOnlyOnChanges) {
  PollLinkTracker tracker;
  std::vector<PollTransition> seen;
  for (int r : GetParam().results) seen.push_back(tracker.Apply(r));
  EXPECT_EQ(seen, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Results, PollLinkStateTest,
    ::testing::Values(
        PollCase{"ReplyBringsTheLinkUpOnce", {1, 1, 1}, {T::kLinkUp, T::kNone, T::kNone}},
        PollCase{"SilentControllerStillCountsAsLink", {kNoReply}, {T::kLinkUp}},
        PollCase{"AuthorizationFailureCountsAsLink", {kAuthFailed}, {T::kLinkUp}},
        PollCase{"UnwritablePortAtStartIsLost", {kWriteFailed, kWriteFailed}, {T::kLinkLost, T::kNone}},
        PollCase{"UnpluggedAndPluggedAgain",
                 {1, kWriteFailed, kWriteFailed, kNoReply, 1},
                 {T::kLinkUp, T::kLinkLost, T::kNone, T::kLinkUp, T::kNone}},
        // A line that drops one request now and then: never "quiet".
        PollCase{"OneLostPollAtATimeIsNotSilence",
                 {1, kNoReply, 1, 1, kNoReply, 1, kNoReply, kAuthFailed, kNoReply},
                 {T::kLinkUp, T::kNone, T::kNone, T::kNone, T::kNone, T::kNone, T::kNone, T::kNone, T::kNone}},
        PollCase{"TwoLostPollsInARowAreToldOnce",
                 {1, kNoReply, kNoReply, kNoReply, kNoReply, 1, kNoReply, kNoReply},
                 {T::kLinkUp, T::kNone, T::kSilent, T::kNone, T::kNone, T::kNone, T::kNone, T::kSilent}},
        PollCase{"SilentFromTheStart", {kNoReply, kNoReply}, {T::kLinkUp, T::kSilent}},
        // Silence before a lost port does not carry over to the port that is back.
        PollCase{"LostPortStartsTheCountAfresh",
                 {1, kNoReply, kWriteFailed, kNoReply, 1},
                 {T::kLinkUp, T::kNone, T::kLinkLost, T::kLinkUp, T::kNone}}),
    [](const auto& info) { return std::string(info.param.name); });
