// The exchange log window: live against the simulated controller (poll
// entries, a corrupt and a silent answer from the simulator's faults, the
// filter, the counters, no password anywhere in it), following the end of a
// long log unless scrolled up, the bounded table, "Сохранить..." writing a
// file for its owner alone, and opening it from the main window without
// pausing the keep-alive poll.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "app/app_test_support.h"
#include "common/gui_test_support.h"
#include "controller/operations.h"
#include "exchange_log/exchange_text.h"
#include "sim/controller.h"
#include "support/exchange_log_model.h"
#include "support/exchange_log_window.h"
#include "support/save_path.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;
using orvanta::ExchangeEntry;
using orvanta::ExchangeResult;

namespace {

// The poll as the main window runs it, but faster: a status request each
// turn.
void StartStatusPoll(LinkService& link, int intervalMs) {
  link.SetPoll(
      [](orvanta::ControllerSession& session, bool) {
        ControllerStatus status{};
        ReadStatus(session.Engine(), &status, 150);
      },
      intervalMs);
}

ExchangeEntry Entry(ExchangeResult result) {
  ExchangeEntry entry;
  entry.started = std::chrono::system_clock::now();
  entry.mask = kMaskStatus;
  entry.requestBytes = 12;
  entry.answerBytes = result == ExchangeResult::kAnswered ? 80 : 0;
  entry.durationMs = 40;
  entry.result = result;
  entry.port = "/dev/ttyTEST";
  return entry;
}

// Every text a person can read in the table, cell by cell and in the tool
// tips, and in the window's labels.
QString ReadableText(const ExchangeLogWindow& window) {
  QString text;
  const QAbstractItemModel& model = window.Model();
  for (int row = 0; row < model.rowCount(); ++row)
    for (int column = 0; column < model.columnCount(); ++column) {
      const QModelIndex index = model.index(row, column);
      text += model.data(index).toString() + QLatin1Char('\t') + model.data(index, Qt::ToolTipRole).toString();
    }
  for (const QLabel* label : window.findChildren<QLabel*>()) text += label->text();
  return text;
}

QList<ExchangeResult> ShownResults(const ExchangeLogWindow& window) {
  QList<ExchangeResult> results;
  const QAbstractItemModel* shown = window.Table()->model();
  for (int row = 0; row < shown->rowCount(); ++row)
    results << ExchangeResult(shown->data(shown->index(row, 0), ExchangeLogModel::kResultRole).toInt());
  return results;
}

QString Counter(const ExchangeLogWindow& window, const char* name) {
  return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

std::string FileText(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

class ExchangeLogWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { SetSavePathChooser({}); }

  // The poll's requests come in as rows; a corrupt and a silent answer from
  // the simulator are shown as such, counted, and kept by the filter, while
  // the poll goes on; the controller's password appears nowhere.
  void ShowsThePollLiveWithItsLostFrames() {
    MessageBoxScript boxes;
    orvanta::sim::Options options;
    options.password = "Kq7#pWz";
    SimulatedController sim(options);
    QVERIFY2(sim.Start(), sim.Error().c_str());
    LinkService& link = sim.Link(options.password);
    ExchangeLogWindow window(link);
    window.show();
    StartStatusPoll(link, 50);
    QTRY_VERIFY_WITH_TIMEOUT(window.Model().rowCount() >= 3, 20000);
    const QString statusName = QString::fromStdString(orvanta::RequestNamesText(kMaskStatus));
    const QString firstRequest = window.Model().data(window.Model().index(0, ExchangeLogModel::kRequest)).toString();
    QVERIFY2(firstRequest.contains(statusName), qPrintable(firstRequest));
    QCOMPARE(window.Model().data(window.Model().index(0, ExchangeLogModel::kPort)).toString(),
             QString::fromStdString(sim.DevicePath()));

    struct Fault {
      const char* name;
      uint32_t corruptEvery, silentEvery;
      ExchangeResult shown;
    };
    for (const Fault& fault : {Fault{"corrupt", 1, 0, ExchangeResult::kCorrupt},
                               Fault{"silent", 0, 1, ExchangeResult::kTimedOut}}) {
      sim.Host().Modify([&](orvanta::sim::Controller& c) { c.SetFaults(fault.corruptEvery, fault.silentEvery, 0, false); });
      const int before = window.Model().rowCount();
      QTRY_VERIFY2_WITH_TIMEOUT(ShownResults(window).mid(before).contains(fault.shown), fault.name, 20000);
      sim.Host().Modify([](orvanta::sim::Controller& c) { c.SetFaults(0, 0, 0, false); });
    }
    const int answeredAgain = window.Model().rowCount();
    QTRY_VERIFY_WITH_TIMEOUT(ShownResults(window).mid(answeredAgain).contains(ExchangeResult::kAnswered), 20000);
    QVERIFY(link.PollActive());
    link.SetPoll(nullptr, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!link.Busy(), kLineLimitMs);
    window.Refresh();

    // The counters are the log's, each under its result's name.
    const orvanta::ExchangeCounts counts = link.Session().Log().Counts();
    QVERIFY(counts[size_t(ExchangeResult::kCorrupt)] > 0 && counts[size_t(ExchangeResult::kTimedOut)] > 0);
    const struct {
      const char* label;
      ExchangeResult result;
    } counters[] = {{"countAnswered", ExchangeResult::kAnswered},
                    {"countCorrupt", ExchangeResult::kCorrupt},
                    {"countTimedOut", ExchangeResult::kTimedOut},
                    {"countRefused", ExchangeResult::kRefused}};
    for (const auto& counter : counters)
      QCOMPARE(Counter(window, counter.label), QStringLiteral("%1: %2")
                                                   .arg(ExchangeLogModel::ResultText(counter.result))
                                                   .arg(counts[size_t(counter.result)]));

    // Only the errors, then everything again.
    const QList<ExchangeResult> all = ShownResults(window);
    QList<ExchangeResult> errors;
    for (ExchangeResult result : all)
      if (ExchangeLogModel::IsError(result)) errors << result;
    QVERIFY(!errors.isEmpty() && errors.size() < all.size());
    window.findChild<QCheckBox*>(QStringLiteral("errorsOnly"))->click();
    QCOMPARE(ShownResults(window), errors);
    window.findChild<QCheckBox*>(QStringLiteral("errorsOnly"))->click();
    QCOMPARE(ShownResults(window), all);

    const QString text = ReadableText(window);
    QVERIFY(text.contains(statusName));
    QVERIFY(!text.contains(QString::fromStdString(options.password)));
  }

  // A long log shows its end and keeps following it; scrolled up, the view
  // stays where the user put it while rows still come.
  void FollowsTheEndUnlessScrolledUp() {
    LinkService link(std::make_unique<orvanta::ControllerSession>());
    orvanta::ExchangeLog& log = link.Session().Log();
    ExchangeLogWindow window(link);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto add = [&](int count) {
      for (int i = 0; i < count; ++i) log.Append(Entry(i % 7 ? ExchangeResult::kAnswered : ExchangeResult::kTimedOut));
      window.Refresh();
    };
    add(500);
    QScrollBar* bar = window.Table()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    add(50);
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(window.FollowsEnd());

    bar->setValue(bar->maximum() / 2);
    const int kept = bar->value();
    add(50);
    QCOMPARE(window.Model().rowCount(), 600);
    QCOMPARE(bar->value(), kept);
    QVERIFY(!window.FollowsEnd());

    bar->setValue(bar->maximum());
    add(10);
    QCOMPARE(bar->value(), bar->maximum());
    // The timer takes new entries by itself.
    log.Append(Entry(ExchangeResult::kAnswered));
    QTRY_COMPARE_WITH_TIMEOUT(window.Model().rowCount(), 611, kLineLimitMs);
  }

  // The table keeps as many rows as the log's ring, the newest ones.
  void KeepsTheNewestRowsOfTheRing() {
    const auto entries = [](uint64_t from, uint64_t to) {
      std::vector<ExchangeEntry> list;
      for (uint64_t s = from; s <= to; ++s) {
        list.push_back(Entry(ExchangeResult::kAnswered));
        list.back().sequence = s;
      }
      return list;
    };
    const auto firstSequence = [](const ExchangeLogModel& model) {
      return model.data(model.index(0, ExchangeLogModel::kSequence)).toString();
    };
    ExchangeLogModel model(5);
    model.Append(entries(1, 3));
    QCOMPARE(model.rowCount(), 3);
    model.Append(entries(4, 7));
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(firstSequence(model), QStringLiteral("3"));
    QCOMPARE(model.LastSequence(), 7u);
    model.Append(entries(8, 20));
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(firstSequence(model), QStringLiteral("16"));
    QCOMPARE(model.LastSequence(), 20u);
  }

  // "Сохранить..." writes the log's lines to the file chosen, for its owner
  // alone; a file that cannot be written is told and changes nothing.
  void SavesTheLogForItsOwnerAlone() {
    MessageBoxScript boxes;
    LinkService link(std::make_unique<orvanta::ControllerSession>());
    orvanta::ExchangeLog& log = link.Session().Log();
    for (ExchangeResult result : {ExchangeResult::kAnswered, ExchangeResult::kCorrupt, ExchangeResult::kTimedOut,
                                  ExchangeResult::kAuthorizationFailed, ExchangeResult::kRefused, ExchangeResult::kSent})
      log.Append(Entry(result));
    ExchangeLogWindow window(link);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    QString suggested;
    SetSavePathChooser([&](QWidget*, const QString&, const QString& suggestion, const QString&) {
      suggested = suggestion;
      return path;
    });
    window.findChild<QCheckBox*>(QStringLiteral("errorsOnly"))->click();  // the file holds every exchange all the same
    window.findChild<QPushButton*>(QStringLiteral("save"))->click();
    QVERIFY2(suggested.endsWith(QStringLiteral(".txt")) && suggested.contains(QStringLiteral("exchange-log-")),
             qPrintable(suggested));
    QCOMPARE(boxes.Count(), 0);
    const std::string text = FileText(path);
    QCOMPARE(text, orvanta::FormatExchangeLines(log.Entries()));
    QCOMPARE(std::count(text.begin(), text.end(), '\n'), 6);
    struct stat info {};
    QCOMPARE(::stat(path.toLocal8Bit().constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0600u);
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("savedTo"))->text().contains(path));

    QVERIFY(!window.SaveTo(dir.filePath(QStringLiteral("no/such/folder/log.txt"))));
    QCOMPARE(boxes.Count(), 1);
    QVERIFY(boxes.Texts().first().contains(QStringLiteral("no/such/folder")));
  }

  // From the main window's "Сервис" menu: one window, raised when asked for
  // again, and the keep-alive poll goes on and shows in it.
  void OpensFromTheMainWindowBesideThePoll() {
    MessageBoxScript boxes;
    orvanta::sim::PtyHost host{orvanta::sim::Options{}};
    QVERIFY(host.Start());
    DataDirectory data;
    auto main = ShowMainWindow(data, host.DevicePath(), false);
    QAction* open = nullptr;
    for (QAction* menu : main->menuBar()->actions())
      for (QAction* item : menu->menu()->actions())
        if (item->text() == QStringLiteral("Журнал обмена...")) open = item;
    QVERIFY(open);
    open->trigger();
    const auto logWindows = [] {
      QList<ExchangeLogWindow*> found;
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<ExchangeLogWindow*>(widget); window && window->isVisible()) found << window;
      return found;
    };
    QCOMPARE(logWindows().size(), 1);
    ExchangeLogWindow* window = logWindows().first();
    QVERIFY(main->PollRunning());
    const auto pollRequests = [window] {
      std::vector<ExchangeEntry> entries = window->Model().Entries();
      std::erase_if(entries, [](const ExchangeEntry& entry) {
        return entry.mask != kMaskStatus || entry.result != ExchangeResult::kAnswered;
      });
      return entries;
    };
    QTRY_VERIFY_WITH_TIMEOUT(pollRequests().size() >= 3, 20000);
    open->trigger();
    QCOMPARE(logWindows().size(), 1);
    QCOMPARE(logWindows().first(), window);
    // The poll's cadence shows: its status requests are spaced by its
    // interval (the GPRS suspension at link-up comes between two).
    const std::vector<ExchangeEntry> entries = pollRequests();
    for (size_t i = 1; i < entries.size(); ++i)
      QVERIFY2(entries[i].started - entries[i - 1].started >= std::chrono::milliseconds(500),
               orvanta::FormatExchangeLines({entries[i - 1], entries[i]}).c_str());
    window->close();
    QTRY_COMPARE_WITH_TIMEOUT(logWindows().size(), 0, kLineLimitMs);
    QVERIFY(main->PollRunning());
  }
};

QTEST_MAIN(ExchangeLogWindowTest)
#include "exchange_log_window_test.moc"
