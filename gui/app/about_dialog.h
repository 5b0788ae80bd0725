#pragma once
// "О программе": the program's name, version and purpose.
#include <QDialog>

namespace orvanta::gui {

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace orvanta::gui
