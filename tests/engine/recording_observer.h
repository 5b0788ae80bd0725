#pragma once
// A front end for tests: records what the engine tells it and answers the
// password prompt from a list of texts (an empty list refuses).
#include <mutex>
#include <string>
#include <vector>

#include "link/serial/link_observer.h"

namespace orvanta {

class RecordingObserver : public LinkObserver {
 public:
  std::vector<std::string> passwords;
  std::vector<std::string> messages;
  std::vector<int> identity;
  std::vector<std::string> accepted;
  int prompts = 0;

  void OnPasswordChanged(const std::string& p) override { accepted.push_back(p); }
  void OnIdentity(orvanta::IdentityNotice s) override { identity.push_back(int(s)); }
  void ShowMessage(orvanta::MessageIcon, const std::string& text) override { messages.push_back(text); }
  bool PromptPassword(std::string* p) override {
    ++prompts;
    if (passwords.empty()) return false;
    *p = passwords.front();
    passwords.erase(passwords.begin());
    return true;
  }
};

}  // namespace orvanta
