#pragma once
// The run and the technician: the run shows a prompt (an instruction, a
// question, a step that waits) and waits for its answer between two reads
// of the live state; the front end answers from its own thread. Answers
// name the prompt they answer, so one that comes too late (the run has
// moved on) is dropped, never taken for the next question.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "commissioning/detail.h"
#include "commissioning/step.h"
#include "commissioning/vehicle.h"

namespace orvanta::commissioning {

enum class PromptKind {
  kWait,          // an automatic step waits for the controller (Skip)
  kAct,           // the technician acts, the run watches (Skip)
  kYesNo,         // the technician answers (Yes, No, Skip)
  kAfterFailure,  // a step failed (Repeat, or Next to go on)
  kVehicle,       // the vehicle form is to be confirmed (Yes with the form, Skip)
};

struct Prompt {
  uint64_t id = 0;
  StepId step;
  PromptKind kind = PromptKind::kWait;
  Detail text;  // the instruction in large type ("Включите зажигание")
};

enum class AnswerKind { kYes, kNo, kSkip, kRepeat, kNext };

struct Answer {
  uint64_t prompt = 0;
  AnswerKind kind = AnswerKind::kNext;
  std::string reason;   // of a skip, as typed
  VehicleForm vehicle;  // with kYes to a kVehicle prompt
};

// What the run waits with: the clock, the answers and the stop.
class RunControl {
 public:
  virtual ~RunControl() = default;
  virtual int64_t NowMs() = 0;
  // Waits up to `ms` for the answer to prompt `prompt` (0: none is open, only
  // the pause). None when the time passed or the run must stop.
  virtual std::optional<Answer> Wait(int ms, uint64_t prompt) = 0;
  virtual bool StopRequested() = 0;
};

// The answers of a front end on another thread, with the steady clock; or,
// for tests, with a clock of its own that a wait moves on at once.
class AnswerChannel final : public RunControl {
 public:
  struct Options {
    bool virtualTime = false;
    // Looked at between slices of a wait (the link service's job stop).
    std::function<bool()> externalStop;
  };
  AnswerChannel() : AnswerChannel(Options{}) {}
  explicit AnswerChannel(Options options);

  // Any thread.
  void Give(Answer answer);
  void Stop();
  // Replaces the external stop (a new job of the same run has its own).
  void SetExternalStop(std::function<bool()> stop);

  int64_t NowMs() override;
  std::optional<Answer> Wait(int ms, uint64_t prompt) override;
  bool StopRequested() override;

 private:
  std::optional<Answer> TakeLocked(uint64_t prompt);

  Options options_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Answer> answers_;
  bool stopped_ = false;
  int64_t virtualNowMs_ = 0;
};

}  // namespace orvanta::commissioning
