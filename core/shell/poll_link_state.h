#pragma once
// The keep-alive poll decides from each status exchange whether the link is
// usable and acts only when that changes. A request that could not be written
// (the port is closed or gone) means no link; anything else, a silent
// controller included, means the port works and the controls may be used.
// One lost request is not a lost controller (a lossy line drops one now and
// then and answers the next): only two polls in a row without an answer say
// that the controller has gone quiet, once, until it answers again.
namespace orvanta {

enum class PollLinkState { kUnknown, kNoLink, kLink };
enum class PollTransition {
  kNone,
  kLinkLost,  // the port could not be written
  kLinkUp,    // the port works again (or for the first time)
  kSilent,    // the port works, but kSilentPolls polls in a row went unanswered
};

class PollLinkTracker {
 public:
  static constexpr int kSilentPolls = 2;

  // Takes one poll result (engine result codes) and says what changed.
  PollTransition Apply(int result);
  PollLinkState State() const { return state_; }

 private:
  PollLinkState state_ = PollLinkState::kUnknown;
  int unanswered_ = 0;  // polls in a row on a working port that got no answer
};

}  // namespace orvanta
