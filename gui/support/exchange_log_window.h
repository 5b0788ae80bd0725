#pragma once
// "Журнал обмена": the session's exchanges live as a table, newest at the
// bottom, following the end unless the user has scrolled up; a filter for
// the errors alone, the count of every result, and "Сохранить..." for the
// log as text (a file for its owner alone).
//
// The window only reads: it takes what the log has gained on a short timer
// on the GUI thread (the log may be read while the exchange thread appends
// to it), never waits for the line and does not pause the keep-alive poll,
// whose requests it shows. It is modeless and may stay open beside the
// other windows.
#include <QDialog>
#include <QPointer>
#include <array>

#include "exchange_log/exchange_entry.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace orvanta::gui {

class ExchangeLogFilter;
class ExchangeLogModel;
class LinkService;

class ExchangeLogWindow : public QDialog {
  Q_OBJECT
 public:
  // How often the window looks for new exchanges.
  static constexpr int kRefreshMs = 200;

  explicit ExchangeLogWindow(LinkService& link, QWidget* parent = nullptr);

  // Takes the exchanges appended since the last look (the timer calls it).
  void Refresh();
  // Writes the log as text to `path`; a failure is told in a message box.
  bool SaveTo(const QString& path);

  const ExchangeLogModel& Model() const { return *model_; }
  // The table as shown (filtered).
  QTableView* Table() const { return table_; }
  // The last row is in view and stays so as rows come.
  bool FollowsEnd() const;

 signals:
  // New rows arrived.
  void refreshed();

 private:
  void AskAndSave();
  void ShowCounts(const ExchangeCounts& counts);

  QPointer<LinkService> link_;
  ExchangeLogModel* model_;
  ExchangeLogFilter* filter_;
  QTableView* table_;
  QCheckBox* errorsOnly_;
  std::array<QLabel*, kExchangeResultCount> counters_{};
  QLabel* saved_;
  QTimer* timer_;
};

}  // namespace orvanta::gui
