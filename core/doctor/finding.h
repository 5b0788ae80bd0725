#pragma once
// One line of the port check: what was found and, for a problem, what the
// user should do about it. Texts are in the user's language already.
#include <string>
#include <vector>

namespace orvanta::doctor {

struct Finding {
  bool ok = true;
  std::string text;    // what was found
  std::string advice;  // what to do, one sentence; empty when nothing is to be done
};

inline Finding Fine(std::string text) { return {true, std::move(text), {}}; }
inline Finding Problem(std::string text, std::string advice) { return {false, std::move(text), std::move(advice)}; }

inline bool AllOk(const std::vector<Finding>& findings) {
  for (const Finding& finding : findings)
    if (!finding.ok) return false;
  return true;
}

}  // namespace orvanta::doctor
