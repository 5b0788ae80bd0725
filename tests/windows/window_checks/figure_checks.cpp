// Figures of the Windows program, for scripts/bench-windows.sh (never run
// as tests): a full-memory download through the report viewer, and the
// longest stall of the GUI thread while the main window reads and writes
// with the poll running. Each tells its figures to the Linux side, which
// prints them.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "check_registry.h"
#include "check_setup.h"
#include "common/message_box_script.h"
#include "common/widget_input.h"
#include "gui_gap_meter.h"
#include "link/link_service.h"
#include "peer.h"
#include "reports/report_list_model.h"
#include "reports/report_window.h"
#include "shell/profile_selector.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::checks;
using namespace orvanta::gui::testing;

class FigureChecks : public QObject {
  Q_OBJECT

 private slots:
  // Told "count": the reports to download. Tells "downloaded" with the
  // seconds from the click on "Отобразить последние" to the title that ends
  // the request, and the rows listed.
  void DownloadsTheFullMemory() {
    MessageBoxScript boxes;
    WriteSettings(PortSetting(Port()) + kQuietSettings);
    auto window = StartMainWindow();
    QVERIFY(WaitIdentified(*window));
    QVERIFY(Heard(QStringLiteral("count")));
    const QString count = QString::fromUtf8(Told(QStringLiteral("count")));
    window->OpenReportViewer();
    auto* viewer = OpenedTool<ReportWindow>(*window);
    QVERIFY(viewer);
    Child<QLineEdit>(viewer, "countEdit")->setText(count);
    const QString done = QString::fromUtf8("Просмотр последних %1 отчетов").arg(count);
    QEventLoop loop;
    connect(viewer, &QWidget::windowTitleChanged, &loop, [&](const QString& title) {
      if (title == done) loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(Child<QPushButton>(viewer, "lastReportsButton"), Qt::LeftButton);
    loop.exec();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    QVERIFY(Tell(QStringLiteral("downloaded"),
                 QByteArray::number(seconds, 'f', 3) + ' ' + QByteArray::number(viewer->Model()->rowCount())));
  }

  // 20 read/write cycles, the poll running between them. Tells "stall"
  // with the longest gap of the GUI thread's event loop in milliseconds, the
  // mean cycle in milliseconds and the exchanges that ended well (of 40).
  void MeasuresTheGuiStall() {
    MessageBoxScript boxes;
    WriteSettings(PortSetting(Port()) + kQuietSettings);
    auto window = StartMainWindow();
    QVERIFY(WaitIdentified(*window));
    constexpr int kCycles = 20;
    constexpr int kPollMs = 200;
    orvanta::bench::GapMeter meter;
    QElapsedTimer clock;
    clock.start();
    int good = 0;
    const auto finish = [&] {
      while (window->Link().Busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    };
    for (int i = 0; i < kCycles; ++i) {
      window->ReadOperation();
      finish();
      good += window->Selector().State() == ProfileState::kController ? 1 : 0;
      window->WriteOperation();
      finish();
      good += window->Selector().State() == ProfileState::kController && !window->Selector().Modified() ? 1 : 0;
      QEventLoop between;  // the poll runs again between the cycles
      QTimer::singleShot(kPollMs, &between, &QEventLoop::quit);
      between.exec();
    }
    const double cycleMs = double(clock.elapsed()) / kCycles - kPollMs;
    QVERIFY(Tell(QStringLiteral("stall"), QByteArray::number(meter.LongestMs(), 'f', 1) + ' ' +
                                              QByteArray::number(cycleMs, 'f', 1) + ' ' + QByteArray::number(good)));
  }
};

ORVANTA_WINDOW_CHECKS(FigureChecks);

#include "figure_checks.moc"
