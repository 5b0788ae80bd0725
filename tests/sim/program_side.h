#pragma once
// The program's side of the line for the simulator's tests: the core link
// context builds requests and reads replies; challenges are answered and the
// request resent, as the transaction engine does.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "link/link.h"
#include "sim/controller.h"

namespace orvanta {

class ProgramSide {
 public:
  explicit ProgramSide(orvanta::sim::Controller& controller, std::string_view password = "",
                       const std::vector<uint8_t>* firmware = nullptr)
      : controller_(controller), link_(std::make_unique<LinkContext>()) {
    MakeKey(password, keys_.passwordKey);
    if (firmware) {
      InitLink(link_.get(), &keys_, firmware->data(), firmware->size());
    } else {
      InitLink(link_.get(), &keys_);
    }
    link_->currentId = 4;
  }

  LinkContext& link() { return *link_; }
  RequestParameters& request() { return link_->request; }

  // Writes the frame the link built last to the controller.
  void Send() { controller_.Receive(reinterpret_cast<const uint8_t*>(link_->frame.text), link_->frame.length); }

  // Gives whatever the controller has sent to the link.
  std::string Deliver() {
    const std::string out = controller_.TakeOutput();
    received += out;
    ReceiveBytes(link_.get(), reinterpret_cast<const uint8_t*>(out.data()), out.size());
    while (DispatchPending(link_.get())) {
    }
    return out;
  }

  // One transaction: true when a reply for the mask arrived. Challenges are
  // answered (at most three times) and the request is repeated.
  bool Transact(uint32_t mask) {
    for (int attempt = 0; attempt < 4; ++attempt) {
      link_->replyFlags = 0;
      BuildRequest(link_.get(), mask);
      Send();
      Deliver();
      if (link_->replyFlags & mask) return true;
      if (!(link_->replyFlags & kFlagChallenge) || AuthState(link_.get()) == 3) return false;
      ++challengesAnswered;
      BuildRequest(link_.get(), kMaskAnswer);
      Send();
      if (!controller_.TakeOutput().empty()) return false;  // an answer gets no reply
    }
    return false;
  }

  int challengesAnswered = 0;
  std::string received;  // everything the controller sent

 private:
  orvanta::sim::Controller& controller_;
  KeyTable keys_{};
  std::unique_ptr<LinkContext> link_;
};

}  // namespace orvanta
