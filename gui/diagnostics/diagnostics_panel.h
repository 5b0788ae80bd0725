#pragma once
// The groups of the diagnostics window with their value texts, pictures and
// action controls. It shows what it is given (a status, statistics, the input
// configuration, the no-link state); the window wires the controls.
#include <QWidget>
#include <array>

#include "diagnostics/status_view.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace orvanta::gui {

class FilteredEdit;

class BatteryGaugeView;
class IndicatorCircle;
class InputIndicator;
class LevelBarView;
class ValueLabel;

class DiagnosticsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit DiagnosticsPanel(QWidget* parent = nullptr);

  void ShowInputConfig(const diagnostics::InputConfig& config);
  void ShowStatus(const diagnostics::StatusView& view);
  void ShowStats(const diagnostics::StatsView& view);
  // Every value cleared, the pictures without data, the actions disabled.
  void ShowNoLink();
  // The action controls (outputs, resets, battery, reports, audio test).
  void SetActionsEnabled(bool enabled);
  // The three statistics resets offered in extended mode only.
  void SetExtendedMode(bool on);
  void SetOutputs(uint8_t outputs);

  // Controls the window wires.
  QPushButton* batteryOff = nullptr;
  QPushButton* deleteReports = nullptr;
  QPushButton* viewReports = nullptr;
  QPushButton* resetCounter = nullptr;
  std::array<QPushButton*, 7> statsReset{};
  std::array<QCheckBox*, 5> outputs{};
  FilteredEdit* phone = nullptr;
  QPushButton* call = nullptr;
  QComboBox* melody = nullptr;
  QPushButton* play = nullptr;

 private:
  QGroupBox* PowerGroup();
  QGroupBox* TimeGroup();
  QGroupBox* NavigationGroup();
  QGroupBox* PointersGroup();
  QGroupBox* GpsGroup();
  QGroupBox* GsmGroup();
  QGroupBox* StatsGroup();
  QGroupBox* InputsGroup();
  QGroupBox* OutputsGroup();
  QGroupBox* AudioGroup();
  QGroupBox* TestGroup();
  ValueLabel* Value(const char* name, const QString& widest);

  diagnostics::InputConfig config_;
  bool actionsEnabled_ = false;

  ValueLabel *external_, *battery_, *charging_;
  BatteryGaugeView* gauge_;
  ValueLabel *timeSource_, *time_, *date_;
  ValueLabel *mode_, *freshness_, *latitude_, *longitude_, *altitude_, *speed_, *course_;
  ValueLabel *readPointer_, *writePointer_, *unreadCount_;
  ValueLabel *gpsPower_, *gpsConfig_, *gpsCounters_, *antenna_;
  ValueLabel *model_, *imei_, *sim_, *registration_, *tcpip_, *signal_, *ber_;
  std::array<ValueLabel*, 7> stats_{};
  std::array<InputIndicator*, 5> inputIcons_{};
  ValueLabel* counter1_;
  std::array<QLabel*, 3> analogueLabels_{};
  std::array<ValueLabel*, 3> analogue_{};
  std::array<LevelBarView*, 3> levels_{};
  IndicatorCircle *motion_, *ignition_, *hangUp_;
  ValueLabel *flash_, *fram_;
};

}  // namespace orvanta::gui
