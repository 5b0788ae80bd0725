/*
 * Passes a front end's answers and stop request to the run that waits for them. Give and Stop
 * change the shared state under the mutex and wake the waiter; Wait rechecks the stop first, then
 * the queue, then the time left.
 */
#include "commissioning/answers.h"

#include <algorithm>
#include <chrono>

namespace orvanta::commissioning {
namespace {

// How often a wait looks at the external stop.
constexpr int kSliceMs = 50;

int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

AnswerChannel::AnswerChannel(Options options) : options_(std::move(options)) {}

void AnswerChannel::Give(Answer answer) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.push_back(std::move(answer));
  }
  changed_.notify_all();
}

void AnswerChannel::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
}

void AnswerChannel::SetExternalStop(std::function<bool()> stop) {
  std::lock_guard<std::mutex> lock(mutex_);
  options_.externalStop = std::move(stop);
}

int64_t AnswerChannel::NowMs() {
  // Read without the lock, as virtualTime is set only at construction; SetExternalStop replaces
  // just the callback.
  if (!options_.virtualTime) return SteadyMs();
  std::lock_guard<std::mutex> lock(mutex_);
  return virtualNowMs_;
}

bool AnswerChannel::StopRequested() {
  std::function<bool()> external;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopped_) return true;
    // Copied so that the callback runs with the mutex free and may itself use this channel.
    external = options_.externalStop;
  }
  return external && external();
}

// The caller holds mutex_. Only the front is examined, so answers must be queued in rising prompt
// order. Prompt 0 takes and drops nothing.
std::optional<Answer> AnswerChannel::TakeLocked(uint64_t prompt) {
  // Answers to earlier prompts came too late: dropped.
  while (!answers_.empty() && answers_.front().prompt < prompt) answers_.pop_front();
  if (prompt == 0 || answers_.empty() || answers_.front().prompt != prompt) return std::nullopt;
  Answer answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

std::optional<Answer> AnswerChannel::Wait(int ms, uint64_t prompt) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (options_.virtualTime) {
    // Virtual time moves by the full wait even if an answer is already queued.
    virtualNowMs_ += std::max(ms, 0);
    return stopped_ ? std::nullopt : TakeLocked(prompt);
  }
  const int64_t until = SteadyMs() + std::max(ms, 0);
  for (;;) {
    if (stopped_) return std::nullopt;
    if (auto answer = TakeLocked(prompt)) return answer;
    const int64_t left = until - SteadyMs();
    if (left <= 0) return std::nullopt;
    // An external stop notifies nobody, so the sleep is cut into slices and the callback asked
    // after each.
    changed_.wait_for(lock, std::chrono::milliseconds(std::min<int64_t>(left, kSliceMs)));
    if (std::function<bool()> external = options_.externalStop) {
      lock.unlock();
      const bool stop = external();
      lock.lock();
      if (stop) return std::nullopt;
    }
  }
}

}  // namespace orvanta::commissioning
