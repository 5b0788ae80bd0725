#pragma once
// The fuel-tank calibration window: calibration tables per controller and
// sensor kept in "Calibrate.ini" (rewritten after every change), their
// points and the values computed from them, and the live reading of the
// chosen sensor of the connected controller.
//
// The live reading is one read of the core's sensor poll at a time, each a
// job of the link service; the next is started from this window's thread
// kPollMs after the last one ended, and each read's values come back
// through the window's handoff. Closing sends nothing more after the read
// under way.
#include <filesystem>
#include <memory>
#include <optional>

#include "calibration/calibration_tables.h"
#include "calibration/sensor_poll.h"
#include "link/tool_window.h"

class QPushButton;
class QTableWidget;
class QTimer;

namespace orvanta::gui {

class CalibrationChart;
class SensorReadingPanel;
class StyledList;

class CalibrationDialog : public ToolWindow {
  Q_OBJECT
 public:
  // `link` reads the live reading; `dataDirectory` holds "Calibrate.ini".
  CalibrationDialog(LinkService& link, std::filesystem::path dataDirectory, QWidget* parent = nullptr);

  // The tables as the dialog holds them (and the file has them).
  const CalibrationTables& Tables() const { return list_; }
  // The file could not be read completely: nothing may change it.
  bool ReadOnly() const { return readOnly_; }

  // Between the end of one read and the start of the next.
  static constexpr int kPollMs = 500;

 public slots:
  // Escape and the window's close end it as its close button does.
  void reject() override;

 protected:
  // The small dialogs and the file dialogs; tests answer them instead.
  virtual bool AskNewTable(int deviceId, int sensor, int* newId, int* newSensor);
  virtual bool AskNewPoint(int reading, double litres, int* newReading, double* newLitres);
  virtual QString AskCsvPath(bool forSaving, const QString& suggestedName);

  void showEvent(QShowEvent* event) override;
  void Closing() override;

 private:
  void BuildLayout();
  void Open();
  void LoadTables();
  // Runs one read of the sensor poll on the line; its sample goes to the
  // reading panel.
  void ReadSensor();

  // Lists and selections.
  int SelectedTable() const;
  int SelectedPoint() const;
  void FillTableList(int select);
  void FillPoints(int selectRow);
  void SelectTable(int row);
  void OnTableSelected();
  // The user chose a sensor: its table of this controller is selected.
  void OnSensorChosen(int sensor);
  void UpdateButtons();

  // Buttons.
  void NewTable();
  void DeleteTable();
  void NewPoint();
  // Enter on a point: its value in the point dialog, changed in place.
  void EditPoint();
  void DeletePoint();
  void ExportCsv();
  void ImportCsv();

  std::filesystem::path dataDirectory_;
  CalibrationTables list_;
  bool readOnly_ = false;
  bool opened_ = false;

  // Used by one read at a time on the exchange thread, never here.
  std::shared_ptr<orvanta::SensorPoll> poll_ = std::make_shared<orvanta::SensorPoll>();
  QTimer* nextRead_ = nullptr;

  SensorReadingPanel* reading_ = nullptr;
  QTableWidget* tableList_ = nullptr;
  QPushButton* newTableButton_ = nullptr;
  QPushButton* deleteTableButton_ = nullptr;
  QTableWidget* pointList_ = nullptr;
  QPushButton* newPointButton_ = nullptr;
  QPushButton* deletePointButton_ = nullptr;
  StyledList* fullTable_ = nullptr;
  CalibrationChart* chart_ = nullptr;
  QPushButton* exportButton_ = nullptr;
  QPushButton* importButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

}  // namespace orvanta::gui
