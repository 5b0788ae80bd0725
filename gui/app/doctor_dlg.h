#pragma once
// "Проверка подключения": the check of this machine's serial ports as a
// list, a green or red mark on each line and the advice under a problem.
// The checks run on a worker: they read many small files and open ports.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "doctor/finding.h"
#include "widgets/worker_thread.h"

class QLabel;
class QListWidget;
class QPushButton;

class CDoctorDlg : public QDialog {
  Q_OBJECT
 public:
  using Checks = std::function<std::vector<orvanta::doctor::Finding>()>;

  // The checks of this machine, `port` first of all (empty: every port).
  explicit CDoctorDlg(const std::string& port, QWidget* parent = nullptr);
  // Any checks (the tests give their own machine's).
  explicit CDoctorDlg(Checks checks, QWidget* parent = nullptr);
  ~CDoctorDlg() override;

  // Runs the checks again; refused (false) while they still run.
  bool CheckAgain();
  bool IsChecking() const;

  // Each row's finding is under this role (true: fine).
  static constexpr int kOkRole = Qt::UserRole + 1;

 signals:
  // The list shows the findings of the last run.
  void ChecksFinished();

 private:
  void ShowFindings();

  Checks checks_;
  std::vector<orvanta::doctor::Finding> findings_;  // written by the worker, read once it has returned
  QListWidget* list_;
  QLabel* summary_;
  QPushButton* again_;
  orvanta::gui::CWorkerThread worker_;
};
