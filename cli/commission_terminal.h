#pragma once
// A commissioning run on the terminal: a line per step as it ends, the
// instructions as they come, and the technician's answers typed as lines
// (read on a thread of their own, so the run goes on watching the
// controller meanwhile):
//   y / д          yes              n / н        no
//   s / п REASON   skip the step    r / р        repeat the failed step
//   an empty line  go on (after a failed step)
// When the input ends, a question still open is answered as skipped
// ("нет ответа") and a failed step is not repeated.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "commissioning/run.h"

namespace orvanta::cli {

class CommissionTerminal final : public commissioning::RunEvents {
 public:
  explicit CommissionTerminal(commissioning::AnswerChannel& answers, bool interactive);
  ~CommissionTerminal() override;

  void Planned(const commissioning::RunRecord& run) override;
  void Asked(const commissioning::Prompt& prompt) override;
  void StepEnded(const commissioning::StepOutcome& step) override;
  void LinkLost() override;
  void LinkBack() override;
  void JournalFailed(const std::string& reason) override;
  void JournalWritten() override;

  // The line printed for a step ("пройден  Питание: ...").
  static std::string StepLine(const commissioning::StepOutcome& step);

 private:
  struct Input;
  void AnswerAtEnd(const commissioning::Prompt& prompt);

  commissioning::AnswerChannel& answers_;
  bool interactive_;
  std::shared_ptr<Input> input_;
};

}  // namespace orvanta::cli
