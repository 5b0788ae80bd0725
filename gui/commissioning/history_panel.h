#pragma once
// The kept runs of a controller (by IMEI) or a vehicle (by plate or VIN),
// newest first, read from the journal; a run's certificate can be saved
// again from here.
#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace orvanta::gui {

class HistoryPanel : public QWidget {
  Q_OBJECT
 public:
  HistoryPanel(std::filesystem::path journal, QWidget* parent = nullptr);

  // Lists the runs of `imeiPlateOrVin` (and puts it in the search field).
  void ShowRunsOf(const QString& imeiPlateOrVin);
  std::optional<std::string> SelectedRun() const;

 signals:
  // "Сертификат выбранной проверки...".
  void certificateRequested(const QString& runId);

 private:
  void Search();

  std::filesystem::path journal_;
  QLineEdit* search_;
  QTableWidget* runs_;
  QPushButton* certificate_;
};

}  // namespace orvanta::gui
