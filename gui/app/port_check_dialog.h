#pragma once
// "Проверка подключения": the check of this machine's serial ports as a
// list, a green or red mark on each line and the advice under a problem.
// The checks run on a thread of their own: they read many small files and
// open ports (never the controller's line, so not on the link service);
// their findings come back through the dialog's handoff.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "doctor/finding.h"

namespace orvanta::gui {
class Handoff;
}

class QLabel;
class QListWidget;
class QPushButton;

namespace orvanta::gui {

class PortCheckDialog : public QDialog {
  Q_OBJECT
 public:
  using Checks = std::function<std::vector<orvanta::doctor::Finding>()>;

  // The checks of this machine, `port` first of all (empty: every port).
  explicit PortCheckDialog(const std::string& port, QWidget* parent = nullptr);
  // Any checks (the tests give their own machine's).
  explicit PortCheckDialog(Checks checks, QWidget* parent = nullptr);
  ~PortCheckDialog() override;

  // Runs the checks again; refused (false) while they still run.
  bool CheckAgain();
  bool IsChecking() const;

  // Each row's finding is under this role (true: fine).
  static constexpr int kOkRole = Qt::UserRole + 1;

 signals:
  // The list shows the findings of the last run.
  void checksFinished();

 private:
  void ShowFindings(const std::vector<orvanta::doctor::Finding>& findings);

  Checks checks_;
  QListWidget* list_;
  QLabel* summary_;
  QPushButton* again_;
  std::shared_ptr<Handoff> handoff_;
  std::thread checking_;
  bool running_ = false;
};

}  // namespace orvanta::gui
