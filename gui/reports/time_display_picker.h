#pragma once
// "Отображение времени:" of the report viewer: UTC, the system zone's time or
// a manual offset with its sign, and the display they make.
#include <QWidget>

#include "reports/report_time_display.h"

class QComboBox;
class QPushButton;
class QTimeEdit;

namespace orvanta::gui {

class TimeDisplayPicker : public QWidget {
  Q_OBJECT
 public:
  explicit TimeDisplayPicker(QWidget* parent = nullptr);

  // Shows `display` (from the settings); no displayChanged.
  void SetDisplay(const orvanta::ReportTimeDisplay& display);
  const orvanta::ReportTimeDisplay& Display() const { return display_; }
  // Takes the mode shown as the user's choice, as the window opens.
  void ChooseShownMode();

 signals:
  // The user changed the mode, the sign or the offset.
  void displayChanged();

 private:
  void OnModeChosen(int index);
  void OnSignClicked();
  void OnOffsetPicked();
  void TakePickedOffset();
  void ShowSignAndOffset();

  orvanta::ReportTimeDisplay display_;
  QComboBox* mode_ = nullptr;
  QPushButton* signButton_ = nullptr;
  QTimeEdit* offsetPicker_ = nullptr;
};

}  // namespace orvanta::gui
