#pragma once
// What the production-line window shows of a run: the large state line
// ("Подключите контроллер", "Идет настройка: ID 1042...", "Отключите
// контроллер"), where the controllers come from (new ports or the chosen
// ones), the step at hand, the firmware progress, and the run's units with
// the details of the selected one (unit_table.h). Everything here runs on
// the GUI thread; the run's events reach it through the window's handoff.
#include <QString>
#include <QWidget>
#include <optional>
#include <set>
#include <string>

#include "provisioning/provisioning_run.h"
#include "provisioning/unit_outcome.h"

class QLabel;
class QProgressBar;
class QTableWidget;

namespace orvanta::gui {

class UnitTable;

class RunDisplay : public QWidget {
  Q_OBJECT
 public:
  explicit RunDisplay(QWidget* parent = nullptr);

  // --- The run's events, in the order the run tells them ---
  // `source` says where the controllers come from.
  void RunStarted(bool dryRun, const QString& source);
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
  void Disconnect(const QString& port);
  // The controller on `port` is gone: the port takes the next one.
  void ControllerGone(const QString& port);
  void Stopping();
  // The run is over; `error` tells why it could not go on (empty: it ended).
  void RunEnded(const provisioning::RunSummary& summary, const QString& error);

  UnitTable& Units() const { return *units_; }
  QTableWidget* Table() const;
  QString StateText() const;
  QString SourceText() const;

 private:
  void ShowWorking();

  QLabel* state_ = nullptr;
  QLabel* source_ = nullptr;
  QLabel* step_ = nullptr;
  QProgressBar* progress_ = nullptr;
  UnitTable* units_ = nullptr;
  QString port_;
  std::optional<int> id_;
  std::set<QString> disconnecting_;  // ports whose unit is done but still there
  bool dryRun_ = false;
};

}  // namespace orvanta::gui
