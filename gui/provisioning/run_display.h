#pragma once
// What the production-line window shows of a run: the large state line
// ("Подключите контроллер", "Идет настройка: ID 1042...", "Отключите
// контроллер"), the step at hand, the firmware progress, and the table of
// this run's units (time, port, IMEI, ID, firmware, result), one row per
// controller in the order they were plugged in. Everything here runs on the
// GUI thread; the run's events reach it through the window's handoff.
#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "provisioning/provisioning_run.h"
#include "provisioning/unit_outcome.h"

class QLabel;
class QProgressBar;
class QTableWidget;

namespace orvanta::gui {

class RunDisplay : public QWidget {
  Q_OBJECT
 public:
  enum Column { kTime, kPort, kImei, kId, kFirmware, kResult, kColumns };

  explicit RunDisplay(QWidget* parent = nullptr);

  // --- The run's events, in the order the run tells them ---
  void RunStarted(bool dryRun);
  void Waiting();
  // A controller was found on `port`: a new row.
  void Found(const QString& port);
  // The controller's identity, once read.
  void Identified(const std::optional<std::string>& imei, const QString& firmware);
  // The ID the journal gave the unit.
  void IdKnown(int id);
  // `step` is the step's name, `stage` what it does now (may be empty).
  void Working(const QString& step, const QString& stage);
  void FirmwareProgress(int percent);
  void UnitEnded(const provisioning::UnitOutcome& outcome);
  void Disconnect();
  void Stopping();
  // The run is over; `error` tells why it could not go on (empty: it ended).
  void RunEnded(const provisioning::RunSummary& summary, const QString& error);

  QTableWidget* Table() const { return table_; }
  QString StateText() const;

 private:
  void SetCell(Column column, const QString& text);
  void ShowWorking();

  QLabel* state_ = nullptr;
  QLabel* step_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QTableWidget* table_ = nullptr;
  int row_ = -1;  // the current unit's row
  QString port_;
  std::optional<int> id_;
  bool dryRun_ = false;
};

}  // namespace orvanta::gui
