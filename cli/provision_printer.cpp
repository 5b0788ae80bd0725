/*
 * Turns the events of a provisioning run into terminal text. Prompts, step lines and the firmware
 * bar go to stderr, while unit results and the closing counts go to stdout, so redirected output
 * holds only results. The bar is the one piece of state that changes: it is created when the
 * firmware step starts and dropped when a step ends.
 */
#include "provision_printer.h"

#include <iostream>

#include "config/difference_lines.h"
#include "text/user_language.h"

namespace orvanta::cli {

using namespace orvanta::provisioning;
using orvanta::text::UserFormat;
using orvanta::text::UserText;

namespace {

// Gives the source text, not the translated one; the caller passes it through UserText.
const char* ResultText(StepResult result) {
  switch (result) {
    case StepResult::kDone: return OV_TEXT("выполнено");
    case StepResult::kSkipped: return OV_TEXT("пропущено");
    case StepResult::kFailed: return OV_TEXT("ошибка");
  }
  // Reached by a value that no case names; without it the function would run off its end, which is
  // undefined behaviour.
  return "";
}

}  // namespace

void ProvisionPrinter::WaitingForController() {
  if (watching_) std::cerr << UserText(OV_TEXT("Подключите контроллер (Ctrl+C - завершить).")) << std::endl;
}

void ProvisionPrinter::ControllerFound(const std::string& port) {
  std::cerr << UserFormat(OV_TEXT("Контроллер на порту %s."), port.c_str()) << std::endl;
}

void ProvisionPrinter::StepStarted(Step step) {
  if (step == Step::kFirmware) firmwareBar_ = std::make_unique<ProgressBar>(UserText(OV_TEXT("Обновление ПО")));
}

void ProvisionPrinter::FirmwareProgress(int percent) {
  // There is no bar outside the firmware step, so progress reported then is ignored.
  if (firmwareBar_) firmwareBar_->Update(percent, 100);
}

void ProvisionPrinter::StepEnded(Step step, StepResult result, const Phrase& detail) {
  // Removed before the result is written, so the bar does not outlive its step; for other steps
  // the pointer is already null and this does nothing.
  firmwareBar_.reset();
  std::cerr << "  " << UserText(StepName(step)) << ": " << UserText(ResultText(result));
  if (!detail.Empty()) std::cerr << " (" << detail.Shown() << ")";
  std::cerr << std::endl;
}

void ProvisionPrinter::UnitEnded(const UnitOutcome& outcome) {
  std::cout << ResultLine(outcome) << "\n";
  if (outcome.dryRun) std::cout << DifferenceLines(outcome.dryRun->differences);
  // Flushed per unit so that a program reading through a pipe sees each result when the unit ends,
  // not when the buffer fills.
  std::cout << std::flush;
}

void ProvisionPrinter::DisconnectController(const std::string&) {
  std::cerr << UserText(OV_TEXT("Отключите контроллер.")) << std::endl;
}

void ProvisionPrinter::ControllerGone(const std::string& port) {
  std::cerr << UserFormat(OV_TEXT("Контроллер на порту %s отключен."), port.c_str()) << std::endl;
}

void ProvisionPrinter::WaitingForAnswer(const std::vector<std::string>& ports) {
  std::string names;
  // The separator precedes every name but the first: COM3 and COM4 become "COM3, COM4".
  for (const std::string& port : ports) names += (names.empty() ? "" : ", ") + port;
  const char* prompt = ports.size() == 1 ? OV_TEXT("Подключите контроллер к порту %s (Ctrl+C - завершить).")
                                         : OV_TEXT("Подключите контроллер к одному из портов %s (Ctrl+C - завершить).");
  std::cerr << UserFormat(prompt, names.c_str()) << std::endl;
}

void ProvisionPrinter::PrintSummary(const RunSummary& summary) {
  if (summary.rangeFull)
    std::cerr << UserText(OV_TEXT("Свободные ID диапазона кончились: настройка остановлена до записи в контроллер."))
              << "\n";
  // Five units with one failure print as 5, 4 and 1.
  std::cout << UserFormat(OV_TEXT("Контроллеров: %i, успешно: %i, с ошибкой: %i."), summary.units, summary.succeeded,
                          summary.failed)
            << std::endl;
}

}  // namespace orvanta::cli
