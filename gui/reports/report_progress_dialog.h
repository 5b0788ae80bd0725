#pragma once
// The progress window of a report download, "Информация об отчетах": a bar
// with "received / total" under it and the button "Прервать". It aborts the
// download when the user presses the button (or Enter, or Escape, or closes
// the window), and by itself when no progress has come for 10 seconds (a
// controller that stopped answering). While the controller does not answer,
// a line under the counter tells so. Window-modal over the viewer.
#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace orvanta::gui {

class ReportProgressDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kWatchdogMs = 10000;
  static constexpr int kWatchdogTickMs = 1000;

  explicit ReportProgressDialog(QWidget* viewer);

  // Reports received so far out of the total expected (UM_PROGRESS_STEP).
  void Step(int received, int total);
  // The download has ended (UM_PROGRESS_CLOSE).
  void Finish();
  // Why the download makes no progress now; empty: it does again.
  void ShowProblem(const QString& problem);

  QString CounterText() const;
  QString ProblemText() const;
  int BarValue() const;
  int BarMaximum() const;

 signals:
  // The user or the watchdog aborts the download (UM_PROGRESS_NOTIFY with
  // the abort flag); the window closes after sending it.
  void abortRequested();

 public slots:
  // Escape and the window's close box: "Прервать".
  void reject() override;

 private:
  void Abort();
  void OnTick();

  QLabel* counter_;
  QLabel* problem_;
  QProgressBar* bar_;
  QPushButton* abortButton_;
  QTimer* watchdog_;
  QElapsedTimer sinceProgress_;
  int total_ = -1;
  bool ended_ = false;
};

}  // namespace orvanta::gui
