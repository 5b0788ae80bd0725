#pragma once
// "Отчет для поддержки": the progress window of the support bundle. It
// starts the bundle's job on the line as it opens, tells which step runs
// and how many reports have arrived, and closes by itself when the file is
// written; the result is told in a notice over the main window. "Прервать"
// (or closing the window) stops the job before its next step: a gathering
// under way ends first, and nothing is written.
#include <QString>
#include <optional>
#include <string>

#include "link/tool_window.h"
#include "support/support_bundle_job.h"

class QLabel;
class QProgressBar;

namespace orvanta::gui {

class SupportBundleDialog : public ToolWindow {
  Q_OBJECT
 public:
  // Writes the bundle to `path`; `port` is the port in use (empty: none).
  SupportBundleDialog(LinkService& link, const QString& path, const std::string& port, QWidget* parent = nullptr);

  // Asks for the ZIP file to write, suggesting a name with today's date;
  // empty when the user cancels.
  static QString ChoosePath(QWidget* parent);

  // The outcome, once the job has ended.
  const std::optional<SupportBundleOutcome>& Outcome() const { return outcome_; }
  // What the notice tells of the outcome.
  QString ResultText() const;
  QString StageText() const;
  QString CounterText() const;

 signals:
  // The job has ended (also when it was stopped).
  void bundleFinished();

 private:
  void ShowStage(SupportBundleStage stage);
  void ShowReports(int received, int total);
  void Finish(SupportBundleOutcome outcome);

  QString path_;
  QLabel* stage_;
  QProgressBar* bar_;
  QLabel* counter_;
  std::optional<SupportBundleOutcome> outcome_;
};

}  // namespace orvanta::gui
