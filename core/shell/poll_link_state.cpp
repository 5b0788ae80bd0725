#include "shell/poll_link_state.h"

#include "link/serial/serial_port.h"

namespace orvanta {

PollTransition CPollLinkTracker::Apply(int result) {
  if (result == OVDRV_WRITE_FAILED) {
    if (state_ == PollLinkState::kNoLink) return PollTransition::kNone;
    state_ = PollLinkState::kNoLink;
    return PollTransition::kLinkLost;
  }
  if (state_ == PollLinkState::kLink) return PollTransition::kNone;
  state_ = PollLinkState::kLink;
  return PollTransition::kLinkUp;
}

}  // namespace orvanta
