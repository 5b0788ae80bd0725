#pragma once
// The production-line window ("Серийная настройка"): the technician picks a
// fleet profile, where the controllers come from (new ports, or chosen ports
// behind which they are swapped), an ID range and the options, presses
// "Старт" and connects one controller after another; each one is identified,
// brought to the
// fleet's firmware, configuration and password, numbered and journalled
// (core/provisioning). The large state line says what to do next, the table
// lists this run's units as they are done, and the journal can be exported
// as CSV. "Стоп" (or closing the window) ends the run after the step at
// hand. The run is one job of the link service (see run_job.h), so the main
// window's keep-alive poll rests while it owns the line.
#include <QString>
#include <atomic>
#include <filesystem>
#include <memory>

#include "link/tool_window.h"
#include "provisioning/run_job.h"

class QPushButton;

namespace orvanta::gui {

class RunDisplay;
class RunForm;

class ProvisioningWindow : public ToolWindow {
  Q_OBJECT
 public:
  // The journal is "production.sqlite" in `dataDirectory`; the saved
  // profiles are offered from there too.
  ProvisioningWindow(LinkService& link, const std::filesystem::path& dataDirectory, QWidget* parent = nullptr);

  // Where the controllers come from, whatever the form chooses (a test's
  // own controllers); empty: the form's choice.
  void SetPortSource(PortSourceFactory ports) { ports_ = std::move(ports); }

  RunForm& Form() { return *form_; }
  RunDisplay& Display() { return *display_; }
  bool Running() const { return running_; }
  std::filesystem::path JournalPath() const { return dataDirectory_ / "production.sqlite"; }

  // "Старт": checks the form and starts the run (a message when a field is wrong).
  void Start();
  // "Стоп": the run ends after the step at hand.
  void Stop();
  // Writes every step of the journal to `path` as CSV; false (with a
  // message) when there is no journal yet or a file fails.
  bool ExportJournal(const QString& path);

 signals:
  // The run has ended and the window takes a new one.
  void runFinished();

 protected:
  // The CSV file "Экспорт журнала в CSV..." writes; empty: cancelled.
  virtual QString AskCsvPath();
  void Closing() override;

 private:
  void ChooseCsvPath();
  void OnRunEnded();
  void UpdateButtons();

  std::filesystem::path dataDirectory_;
  PortSourceFactory ports_;
  RunForm* form_ = nullptr;
  RunDisplay* display_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* stop_ = nullptr;
  QPushButton* export_ = nullptr;
  std::shared_ptr<std::atomic<bool>> stopFlag_;
  bool running_ = false;
};

}  // namespace orvanta::gui
