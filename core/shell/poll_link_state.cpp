#include "shell/poll_link_state.h"

#include "link/serial/link_engine.h"

namespace orvanta {

PollTransition PollLinkTracker::Apply(int result) {
  if (result == kWriteFailed) {
    unanswered_ = 0;
    if (state_ == PollLinkState::kNoLink) return PollTransition::kNone;
    state_ = PollLinkState::kNoLink;
    return PollTransition::kLinkLost;
  }
  // A refusal of the keys is an answer too.
  const bool answered = result > 0 || result == kAuthFailed;
  unanswered_ = answered ? 0 : unanswered_ + 1;
  if (state_ != PollLinkState::kLink) {
    state_ = PollLinkState::kLink;
    return PollTransition::kLinkUp;
  }
  return unanswered_ == kSilentPolls ? PollTransition::kSilent : PollTransition::kNone;
}

}  // namespace orvanta
