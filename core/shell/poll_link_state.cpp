/*
 * Turns poll results into link transitions and reports only changes; out of kUnknown, the first
 * result always gives kLinkLost or kLinkUp.
 */
#include "shell/poll_link_state.h"

#include "link/serial/link_engine.h"

namespace orvanta {

PollTransition PollLinkTracker::Apply(int result) {
  if (result == kWriteFailed) {
    if (state_ == PollLinkState::kNoLink) return PollTransition::kNone;
    state_ = PollLinkState::kNoLink;
    return PollTransition::kLinkLost;
  }
  if (state_ == PollLinkState::kLink) return PollTransition::kNone;
  state_ = PollLinkState::kLink;
  return PollTransition::kLinkUp;
}

}  // namespace orvanta
