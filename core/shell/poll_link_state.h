#pragma once
// The keep-alive poll decides from each status exchange whether the link is
// usable and acts only when that changes. A request that could not be written
// (the port is closed or gone) means no link; anything else, a silent
// controller included, means the port works and the controls may be used.
namespace orvanta {

enum class PollLinkState { kUnknown, kNoLink, kLink };
enum class PollTransition { kNone, kLinkLost, kLinkUp };

class PollLinkTracker {
 public:
  // Takes one poll result (engine result codes) and says what changed.
  PollTransition Apply(int result);
  PollLinkState State() const { return state_; }

 private:
  PollLinkState state_ = PollLinkState::kUnknown;
};

}  // namespace orvanta
