#pragma once
// The main window "Orvanta-Setup". (Skeleton: the window comes with its own change.)
#include <QMainWindow>

class COrvantaRSetupDlg : public QMainWindow {
  Q_OBJECT
 public:
  explicit COrvantaRSetupDlg(QWidget* parent = nullptr);
};
