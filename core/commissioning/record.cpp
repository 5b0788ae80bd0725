/*
 * Answers questions about a run's steps and makes its identifier. The result is worked out from
 * the step states at each call, so it follows a step that is repeated.
 */
#include "commissioning/record.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#include "platform/secure_random.h"
#include "provisioning/journal.h"

namespace orvanta::commissioning {

// The pointer leads into the steps vector and is lost when that vector grows.
StepOutcome* RunRecord::Find(StepId step) {
  for (StepOutcome& outcome : steps)
    if (outcome.step == step) return &outcome;
  return nullptr;
}

const StepOutcome* RunRecord::Find(StepId step) const { return const_cast<RunRecord*>(this)->Find(step); }

bool RunRecord::NoneFailed() const {
  return std::none_of(steps.begin(), steps.end(), [](const StepOutcome& s) { return s.state == StepState::kFailed; });
}

bool RunRecord::Complete() const {
  return std::none_of(steps.begin(), steps.end(), [](const StepOutcome& s) { return s.state == StepState::kWaiting; });
}

std::string RunResultKey(const RunRecord& run) {
  // A failure outranks waiting steps: one failed and three waiting give "failed", not
  // "unfinished".
  if (!run.NoneFailed()) return "failed";
  return run.Complete() ? "passed" : "unfinished";
}

std::string NewRunId() {
  uint8_t bytes[16];
  if (!platform::SecureRandomBytes(bytes, sizeof bytes)) {
    // No secure generator: the identifier only has to be unique, not secret.
    std::random_device device;
    std::mt19937_64 generator(device() ^ uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (uint8_t& b : bytes) b = uint8_t(generator());
  }
  // Only the upper bits are replaced: 0xAB becomes 0x4B here, and 0xFF in byte 8 becomes 0xBF.
  bytes[6] = uint8_t((bytes[6] & 0x0F) | 0x40);  // version 4: random
  bytes[8] = uint8_t((bytes[8] & 0x3F) | 0x80);  // the RFC 4122 variant
  // 32 digits, 4 hyphens and the closing zero.
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

std::string UtcNow() { return provisioning::JournalNow(); }

}  // namespace orvanta::commissioning
