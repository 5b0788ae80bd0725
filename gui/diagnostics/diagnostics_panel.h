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
class CAutoEdit;

namespace orvanta::gui {

class CBatteryGauge;
class CIndicatorCircle;
class CInputIcon;
class CLevelBar;
class CValueLabel;

class CDiagnosticsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit CDiagnosticsPanel(QWidget* parent = nullptr);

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
  CAutoEdit* phone = nullptr;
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
  CValueLabel* Value(const char* name, const QString& widest);

  diagnostics::InputConfig config_;
  bool actionsEnabled_ = false;

  CValueLabel *external_, *battery_, *charging_;
  CBatteryGauge* gauge_;
  CValueLabel *timeSource_, *time_, *date_;
  CValueLabel *mode_, *freshness_, *latitude_, *longitude_, *altitude_, *speed_, *course_;
  CValueLabel *readPointer_, *writePointer_, *unreadCount_;
  CValueLabel *gpsPower_, *gpsConfig_, *gpsCounters_, *antenna_;
  CValueLabel *model_, *imei_, *sim_, *registration_, *tcpip_, *signal_, *ber_;
  std::array<CValueLabel*, 7> stats_{};
  std::array<CInputIcon*, 5> inputIcons_{};
  CValueLabel* counter1_;
  std::array<QLabel*, 3> analogueLabels_{};
  std::array<CValueLabel*, 3> analogue_{};
  std::array<CLevelBar*, 3> levels_{};
  CIndicatorCircle *motion_, *ignition_, *hangUp_;
  CValueLabel *flash_, *fram_;
};

}  // namespace orvanta::gui
