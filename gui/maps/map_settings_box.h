#pragma once
// The map's part of "Установки": whether tiles are loaded from the internet,
// the tile server's address template and attribution, and an MBTiles map
// file (used first when set). An address without {z}, {x} and {y}, or not
// http/https, is told at once and cannot be applied; a map file that cannot
// be used is told when chosen.
#include <QGroupBox>

#include "maps/tile_source_choice.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace orvanta::gui {

class MapSettingsBox : public QGroupBox {
  Q_OBJECT
 public:
  explicit MapSettingsBox(QWidget* parent = nullptr);

  void SetValues(const maps::MapSettings& values);
  // The values as edited; the notice's answer follows the check box.
  maps::MapSettings Values() const;
  bool Acceptable() const;
  // What is wrong with the address or the file; empty when nothing is.
  QString Problem() const;

 signals:
  void acceptableChanged(bool acceptable);

 private:
  void CheckAddress();
  void CheckFile();
  void ChooseFile();
  void ShowProblems();

  maps::MapSettings values_;
  QCheckBox* online_;
  QLineEdit* url_;
  QLineEdit* attribution_;
  QLineEdit* file_;
  QLabel* problem_;
  QString urlProblem_, fileProblem_;
};

}  // namespace orvanta::gui
