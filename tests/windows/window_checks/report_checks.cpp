// The report viewer opened from the main window: the last reports
// downloaded, the list as it shows them, and the four exports, written into
// the shared folder for the Linux side to compare with the Linux program's.
#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "check_registry.h"
#include "check_setup.h"
#include "common/message_box_script.h"
#include "common/widget_input.h"
#include "peer.h"
#include "reports/report_export_dialog.h"
#include "reports/report_list_model.h"
#include "reports/report_window.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::checks;
using namespace orvanta::gui::testing;

namespace {

// A bound for a broken download, not a timing.
constexpr int kDownloadMs = 180000;

// The list as it shows: the column titles, then each row's cells, a tab
// between cells.
QByteArray ListText(const QAbstractItemModel& model) {
  QStringList lines;
  QStringList cells;
  for (int column = 0; column < model.columnCount(); ++column)
    cells << model.headerData(column, Qt::Horizontal).toString();
  lines << cells.join(QLatin1Char('\t'));
  for (int row = 0; row < model.rowCount(); ++row) {
    cells.clear();
    for (int column = 0; column < model.columnCount(); ++column) cells << model.index(row, column).data().toString();
    lines << cells.join(QLatin1Char('\t'));
  }
  return lines.join(QLatin1Char('\n')).toUtf8();
}

// While it lives, the save dialogs choose the files of the shared folder
// queued here, and no file is opened with the desktop's application.
class SaveIntoSharedFolder {
 public:
  SaveIntoSharedFolder() {
    SetSaveFileChooser([this](QWidget*, const QString&, const QStringList&, const QStringList&) {
      if (files_.isEmpty()) return ChosenFile{};
      return ChosenFile{SharedFile(files_.takeFirst()), 0};
    });
    SetFileOpener([](const QString&) {});
  }
  ~SaveIntoSharedFolder() {
    SetSaveFileChooser({});
    SetFileOpener({});
  }
  void Next(const QString& name) { files_ << name; }

 private:
  QStringList files_;
};

}  // namespace

class ReportChecks : public QObject {
  Q_OBJECT

 private slots:
  // Told "count": how many of the last reports to download. The files
  // "list.txt", "reports.txt", "reports.004", "reports.csv" and
  // "reports.gpx" appear in the shared folder, then "exported".
  void DownloadsListsAndExports() {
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
    QTest::mouseClick(Child<QPushButton>(viewer, "lastReportsButton"), Qt::LeftButton);
    const QString title = QString::fromUtf8("Просмотр последних %1 отчетов").arg(count);
    QTRY_COMPARE_WITH_TIMEOUT(viewer->windowTitle(), title, kDownloadMs);
    QCOMPARE(viewer->Model()->rowCount(), count.toInt());

    QFile list(SharedFile(QStringLiteral("list.txt")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write(ListText(*viewer->Model()));
    list.close();

    SaveIntoSharedFolder save;
    for (const auto& [file, button] : {std::pair{"reports.txt", "saveTextButton"},
                                       std::pair{"reports.004", "saveDispatchButton"},
                                       std::pair{"reports.csv", "exportCsvButton"},
                                       std::pair{"reports.gpx", "exportGpxButton"}}) {
      save.Next(QString::fromLatin1(file));
      QTest::mouseClick(Child<QPushButton>(viewer, button), Qt::LeftButton);
      QVERIFY2(QFile::exists(SharedFile(QString::fromLatin1(file))), file);
    }
    QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Texts().join(QLatin1Char('|'))));
    QVERIFY(Tell(QStringLiteral("exported")));
  }
};

ORVANTA_WINDOW_CHECKS(ReportChecks);

#include "report_checks.moc"
