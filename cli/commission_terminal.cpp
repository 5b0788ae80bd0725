/*
 * Shows a commissioning run on the terminal and turns typed lines into answers for it. Asked
 * stores the prompt in the shared Input, and a detached reader thread parses the next line against
 * it, passes the result to the AnswerChannel and clears the prompt. The mutex in Input guards the
 * open prompt, the end-of-input flag and the channel pointer, which both threads use. The
 * destructor clears that pointer, since the reader can outlive the terminal.
 */
#include "commission_terminal.h"

#include <iostream>
#include <thread>

#include "text/user_language.h"

namespace orvanta::cli {
namespace {

using namespace orvanta::commissioning;
using orvanta::text::UserText;

// Latin letters and the Cyrillic first letters of the answers in lower case.
std::string Lowered(std::string word) {
  // Bytes of multi-byte UTF-8 characters fall outside A to Z, so this loop leaves Cyrillic text as
  // it is.
  for (char& c : word)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  // A Cyrillic letter takes two bytes in UTF-8, so it is replaced as a string prefix and not as a
  // char: "Да" becomes "да".
  for (const auto& [upper, lower] : {std::pair{"Д", "д"}, {"Н", "н"}, {"П", "п"}, {"Р", "р"}})
    if (word.starts_with(upper)) word = lower + word.substr(std::string_view(upper).size());
  return word;
}

// The answer a typed line gives to `prompt`, or none for a line that means
// nothing there.
std::optional<Answer> AnswerOf(const std::string& line, const Prompt& prompt) {
  // "п нет доступа" gives the word "п" and the reason "нет доступа". Without a space, substr up to
  // npos takes the whole line as the word and the rest stays empty.
  const size_t space = line.find(' ');
  const std::string word = Lowered(line.substr(0, space));
  const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
  const bool skippable = prompt.kind != PromptKind::kAfterFailure;
  const auto is = [&word](std::initializer_list<const char*> forms) {
    for (const char* form : forms)
      if (word == form) return true;
    return false;
  };
  if (is({"s", "skip", "п", "пропустить"}) && skippable)
    return Answer{prompt.id, AnswerKind::kSkip, rest.empty() ? std::string(UserText(OV_TEXT("без причины"))) : rest, {}};
  if (prompt.kind == PromptKind::kYesNo && is({"y", "yes", "д", "да"})) return Answer{prompt.id, AnswerKind::kYes, {}, {}};
  if (prompt.kind == PromptKind::kYesNo && is({"n", "no", "н", "нет"})) return Answer{prompt.id, AnswerKind::kNo, {}, {}};
  if (prompt.kind == PromptKind::kAfterFailure && is({"r", "repeat", "р", "повторить"}))
    return Answer{prompt.id, AnswerKind::kRepeat, {}, {}};
  // An empty line counts as an answer here alone; for the other kinds it falls through to none,
  // and the prompt stays open.
  if (prompt.kind == PromptKind::kAfterFailure && word.empty()) return Answer{prompt.id, AnswerKind::kNext, {}, {}};
  return std::nullopt;
}

}  // namespace

// The standard input, read by a thread of its own for as long as the
// program runs (a read cannot be called off); what it reads answers the
// prompt open at that moment.
struct CommissionTerminal::Input {
  std::mutex mutex;
  // An id of 0 means that no prompt is open.
  Prompt open;
  bool ended = false;
  AnswerChannel* answers = nullptr;  // null once the terminal has gone
};

CommissionTerminal::CommissionTerminal(AnswerChannel& answers, bool interactive)
    : answers_(answers), interactive_(interactive), input_(std::make_shared<Input>()) {
  input_->answers = &answers_;
  if (!interactive_) return;
  // The thread holds its own reference to Input and does not capture `this`, so a read that
  // returns after the terminal is destroyed still finds valid memory.
  std::thread([input = input_] {
    for (std::string line; std::getline(std::cin, line);) {
      // Input with CRLF line ends keeps the '\r' after getline, and "y\r" would match no answer.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Taken after getline has returned: a lock held during a blocked read would stall Asked,
      // StepEnded and the destructor.
      std::lock_guard<std::mutex> lock(input->mutex);
      // A line typed while nothing is asked is dropped, so it cannot answer a later question.
      if (!input->answers || input->open.id == 0) continue;
      if (const auto answer = AnswerOf(line, input->open)) {
        input->answers->Give(*answer);
        input->open = {};
      } else {
        std::cout << UserText(OV_TEXT("Не понятно. Ответы: д/y - да, н/n - нет, п/s ПРИЧИНА - пропустить, р/r - повторить."))
                  << std::endl;
      }
    }
    std::lock_guard<std::mutex> lock(input->mutex);
    input->ended = true;
    // Setting `ended` and answering the open prompt under one lock leaves no gap: a prompt is
    // either stored before this and answered here, or Asked sees `ended` and answers it.
    if (input->answers && input->open.id != 0) {
      input->answers->Give({input->open.id, input->open.kind == PromptKind::kAfterFailure ? AnswerKind::kNext : AnswerKind::kSkip,
                            UserText(OV_TEXT("нет ответа")), {}});
      input->open = {};
    }
  }).detach();
}

CommissionTerminal::~CommissionTerminal() {
  // Waits for a Give in progress on the reader thread; afterwards that thread no longer touches
  // the channel, which must live until then.
  std::lock_guard<std::mutex> lock(input_->mutex);
  input_->answers = nullptr;
}

void CommissionTerminal::Planned(const RunRecord& run) {
  std::cout << text::UserFormat(OV_TEXT("Контроллер ID %d, IMEI %s, ПО %s; шагов проверки: %d"),
                                run.controller.controllerId, run.controller.imei.c_str(), run.controller.firmware.c_str(),
                                int(run.steps.size()))
            << std::endl;
}

void CommissionTerminal::AnswerAtEnd(const Prompt& prompt) {
  answers_.Give({prompt.id, prompt.kind == PromptKind::kAfterFailure ? AnswerKind::kNext : AnswerKind::kSkip,
                 UserText(OV_TEXT("нет ответа")), {}});
}

void CommissionTerminal::Asked(const Prompt& prompt) {
  if (!interactive_) return;
  std::string hint;
  switch (prompt.kind) {
    case PromptKind::kWait:
    case PromptKind::kAct: hint = UserText(OV_TEXT("(п ПРИЧИНА - пропустить)")); break;
    case PromptKind::kYesNo: hint = UserText(OV_TEXT("[д/н, п ПРИЧИНА - пропустить]")); break;
    case PromptKind::kAfterFailure: hint = UserText(OV_TEXT("[р - повторить, Enter - дальше]")); break;
    case PromptKind::kVehicle: return;  // the vehicle comes from the options
  }
  const std::string text = prompt.kind == PromptKind::kAfterFailure
                               ? text::UserFormat(OV_TEXT("Повторить шаг «%s»?"), StepNameShown(prompt.step).c_str())
                               : prompt.text.Shown();
  {
    // Open before it is shown: an answer typed as soon as it is read must
    // find it.
    std::lock_guard<std::mutex> lock(input_->mutex);
    if (input_->ended) AnswerAtEnd(prompt);
    else input_->open = prompt;
  }
  std::cout << "> " << text << " " << hint << std::endl;
}

std::string CommissionTerminal::StepLine(const StepOutcome& step) {
  std::string line = std::string(UserText(StateName(step.state))) + "\t" + StepNameShown(step.step);
  const std::string values = ShownValues(step.values, text::UserLanguage());
  if (!values.empty()) line += ": " + values;
  if (!step.detail.Empty()) line += " - " + step.detail.Shown();
  return line;
}

void CommissionTerminal::StepEnded(const StepOutcome& step) {
  {
    // The step may have ended with its prompt unanswered; a line typed later must not answer it.
    std::lock_guard<std::mutex> lock(input_->mutex);
    input_->open = {};
  }
  std::cout << StepLine(step) << std::endl;
}

void CommissionTerminal::LinkLost() {
  std::cerr << "orvanta-cli: " << UserText(OV_TEXT("Нет связи с контроллером: ожидание...")) << std::endl;
}

void CommissionTerminal::LinkBack() {
  std::cerr << "orvanta-cli: " << UserText(OV_TEXT("Связь с контроллером восстановлена.")) << std::endl;
}

void CommissionTerminal::JournalFailed(const std::string& reason) {
  std::cerr << "orvanta-cli: "
            << text::UserFormat(OV_TEXT("Журнал недоступен (%s): результаты сохранятся в сертификате и JSON, запись в журнал "
                                        "будет повторена."),
                                reason.c_str())
            << std::endl;
}

void CommissionTerminal::JournalWritten() {
  std::cerr << "orvanta-cli: " << UserText(OV_TEXT("Журнал снова доступен: результаты записаны.")) << std::endl;
}

}  // namespace orvanta::cli
