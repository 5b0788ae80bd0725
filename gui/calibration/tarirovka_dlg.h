#pragma once
// The fuel-tank calibration dialog: calibration tables per controller and
// sensor kept in "Calibrate.ini" (rewritten after every change), their
// points and the values computed from them, and the live reading of the
// chosen sensor of the connected controller.
//
// A worker polls the controller's status every 500 ms (and its configuration
// once it answers, for the sensors it has) and hands each pass to the window
// thread, which keeps the connected state, the reading and every control.
// Closing waits for the worker's current pass; nothing is sent after it.
#include <QDialog>
#include <filesystem>
#include <optional>

#include "calibration/sensor_watch.h"
#include "calibration/trace_list.h"
#include "diagnostics/status.h"
#include "link/serial/serial_port.h"
#include "widgets/worker_thread.h"

class CLevelBar;
class CListCtrlStyled;
class CTraceChart;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace orvanta::gui {
class LinkService;
}

class CTarirovkaDlg : public QDialog {
  Q_OBJECT
 public:
  // `dataDirectory` holds "Calibrate.ini".
  explicit CTarirovkaDlg(std::filesystem::path dataDirectory, QWidget* parent = nullptr);
  CTarirovkaDlg(orvanta::gui::LinkService& link, std::filesystem::path dataDirectory, QWidget* parent = nullptr);
  ~CTarirovkaDlg() override;

  // Before running: the channel for the live fuel-sensor reading.
  void SetPort(CSerialPort* port);

  // The tables as the dialog holds them (and the file has them).
  const CTraceList& Tables() const { return list_; }
  // The file could not be read completely: nothing may change it.
  bool ReadOnly() const { return readOnly_; }

  static constexpr int kPollMs = 500;

 public slots:
  // Escape and the window's close: the dialog ends once the worker has.
  void reject() override;

 protected:
  // The small dialogs and the file dialogs; tests answer them instead.
  virtual bool AskNewTable(int deviceId, int sensor, int* newId, int* newSensor);
  virtual bool AskNewPoint(int reading, double litres, int* newReading, double* newLitres);
  virtual QString AskCsvPath(bool forSaving, const QString& suggestedName);

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // One pass of the worker, handed to the window thread.
  struct Pass {
    int linkId = 0;
    bool answered = false;      // the status request succeeded
    bool connectedNow = false;  // this pass read the configuration: `hwMode` is new
    uint32_t hwMode = 0;
    OVDRV_Status_t status{};
  };

  void BuildLayout();
  void Open();
  void LoadTables();
  void StartPoller();
  void OnPass(const Pass& pass);
  void OnWorkerFinished();
  void RequestClose();

  void SetControllerControls(bool enabled);
  void ShowReading(int n);

  // Lists and selections.
  int SelectedTable() const;
  int SelectedPoint() const;
  int SensorOfCombo() const;
  void FillTableList(int select);
  void FillPoints(int selectRow);
  void SelectTable(int row);
  void OnTableSelected();
  void OnSensorChosen();
  void UpdateButtons();

  // Buttons.
  void NewTable();
  void DeleteTable();
  void NewPoint();
  void DeletePoint();
  void ExportCsv();
  void ImportCsv();

  std::filesystem::path dataDirectory_;
  CSerialPort* port_ = nullptr;
  CTraceList list_;
  bool readOnly_ = false;

  orvanta::gui::CWorkerThread worker_;
  bool opened_ = false;
  bool closeRequested_ = false;
  bool closing_ = false;
  bool destroying_ = false;

  // Window-thread state from the worker's passes.
  bool connected_ = false;
  int linkId_ = 0;
  OVDRV_Status_t lastStatus_{};
  CSensorWatch watch_;
  int n_ = 0;

  QGroupBox* controllerGroup_ = nullptr;
  QLabel* idLabel_ = nullptr;
  QLineEdit* idEdit_ = nullptr;
  QComboBox* sensorList_ = nullptr;
  CLevelBar* levelBar_ = nullptr;
  QLabel* maxLabel_ = nullptr;
  QLabel* minLabel_ = nullptr;
  QLabel* readingText_ = nullptr;
  QTableWidget* tableList_ = nullptr;
  QPushButton* newTableButton_ = nullptr;
  QPushButton* deleteTableButton_ = nullptr;
  QTableWidget* pointList_ = nullptr;
  QPushButton* newPointButton_ = nullptr;
  QPushButton* deletePointButton_ = nullptr;
  CListCtrlStyled* fullTable_ = nullptr;
  CTraceChart* chart_ = nullptr;
  QPushButton* exportButton_ = nullptr;
  QPushButton* importButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};
