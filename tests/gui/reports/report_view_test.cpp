// The report viewer with reports loaded: sorting by the column titles, the
// time display modes and their settings, the interval tool tips, the four
// exports with the folder their dialogs start in, and the track and chart
// beside the list.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>

#include "common/export_moment.h"
#include "reports/dispatch_export.h"
#include "reports/report_export_dialog.h"
#include "reports/report_interval.h"
#include "reports/report_saving.h"
#include "reports/report_text.h"
#include "reports/report_viewer_fixture.h"
#include "reports/speed_chart.h"
#include "reports/text_export.h"
#include "reports/track_export.h"
#include "reports/track_view.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;

// Drives a ReportWindow through its widgets and compares what it shows or writes with what the
// ordering and formatting functions give when called directly. Each test opens a Viewer on its own
// simulated controller, fills the list with LoadLast, then clicks buttons, titles or the track and
// reads the result back. SaveScript stands in for the save dialog and the file opener, so a path
// has to be queued before the button that asks for it is clicked. The time zone set in
// initTestCase holds for the whole process. The declaration here lets the optional offset travel
// in a QVariant, which is how QSignalSpy keeps signal arguments.
Q_DECLARE_METATYPE(std::optional<orvanta::TimeOfDay>)

namespace {
QString Utf(const char* text) { return QString::fromUtf8(text); }

// Loads the last `n` reports into an open viewer.
bool LoadLast(Viewer& v, int n) {
  v.Child<QLineEdit>("countEdit")->setText(QString::number(n));
  v.Click("lastReportsButton");
  const QString title = Utf("Просмотр последних %1 отчетов").arg(n);
  // Loading runs in the background; the title with the count is the sign that it is done. The
  // result is false when it does not appear within kLoadMs, so callers wrap the call in QVERIFY.
  return QTest::qWaitFor([&] { return v.dlg->windowTitle() == title; }, kLoadMs);
}

// Clicks the middle of a column title, away from the edges where a drag would resize the section.
// The column is scrolled into view first, because the position is relative to the visible part of
// the header: a section at 100, 80 wide and 24 high, is clicked at (140, 12). The list needs at
// least one row, or there is no index to scroll to.
void ClickTitle(QTableView* list, int column) {
  QHeaderView* header = list->horizontalHeader();
  list->scrollTo(list->model()->index(0, column));
  const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
  // Mouse events of a header are handled on its viewport, so the click is sent there and not to
  // the header itself.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// Reads without the Text flag, so "\r\n" line ends stay as written. A file that cannot be opened
// gives the same empty string as an empty file; the comparison with the expected content then
// fails.
std::string FileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

using testutil::AfterTitle;
using testutil::WithoutClock;

// Answers the save dialogs from a script and records what they were shown.
struct SaveScript {
  // Taken from the front, one for each dialog. The number beside the path is the zero-based place
  // of the chosen file type in the dialog's filter list.
  std::deque<ChosenFile> answers;
  // One entry for each dialog shown, cancelled ones included, so its size also counts the dialogs.
  QStringList defaults;
  QList<QStringList> filters;
  QStringList opened;
  SaveScript() {
    // The hooks capture this object's address, so a SaveScript must stay where it was built for as
    // long as they are installed.
    SetSaveFileChooser([this](QWidget*, const QString& path, const QStringList& f, const QStringList&) {
      defaults << path;
      filters << f;
      // With nothing queued the dialog counts as cancelled. Tests use this to end a repeated
      // dialog or to look only at the suggested path.
      if (answers.empty()) return ChosenFile{};
      ChosenFile chosen = answers.front();
      answers.pop_front();
      return chosen;
    });
    SetFileOpener([this](const QString& path) { opened << path; });
  }
  ~SaveScript() {
    // Takes out the hooks before the members they write to are gone. Tests declare the script
    // after the Viewer, so this runs while the window still exists.
    SetSaveFileChooser({});
    SetFileOpener({});
  }
};

}  // namespace

class ReportViewTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // "Как в Windows" in a zone three hours east of UTC, without daylight saving.
    qputenv("TZ", "MSK-3");
    // Makes the C library read TZ again. In the POSIX notation the sign counts westward, so
    // "MSK-3" is UTC plus three hours.
    tzset();
  }

  void TitlesSortTheListAndMovementKeepsTheOrder() {
    Viewer v;
    QVERIFY(v.Open());
    QVERIFY(LoadLast(v, 300));
    // Column 0 is the time. Neighbours with equal times pass in both directions, since is_sorted
    // only objects to a pair in the wrong order.
    const auto byTime = [&](bool descending) {
      const auto rows = v.Table().RowsInOrder();
      return std::is_sorted(rows.begin(), rows.end(), ReportOrder{0, descending});
    };
    // A fresh load lists the newest report first, so the first click on the time title below turns
    // the order to ascending.
    QVERIFY(byTime(true));
    QTableView* list = v.dlg->List();
    list->selectRow(7);
    // The report's id is remembered, not its row, because sorting gives the report another row.
    const auto selected = v.Table().RowId(7);

    ClickTitle(list, 0);
    QVERIFY(byTime(false));
    QCOMPARE(list->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    ClickTitle(list, 0);
    QVERIFY(byTime(true));
    // The selection moves with its report.
    QCOMPARE(v.Table().RowId(size_t(list->currentIndex().row())), selected);

    // Speed ascending; equal speeds keep their time order.
    const auto timeOrder = v.Table().RowsInOrder();
    ClickTitle(list, 6);
    auto expected = timeOrder;
    // Starts from the order before the click, which is descending by time, so reports of equal
    // speed are expected newest first. A plain sort could put them in any order.
    std::stable_sort(expected.begin(), expected.end(), ReportOrder{6, false});
    QCOMPARE(v.Table().RowsInOrder(), expected);
    QCOMPARE(v.Table().RowId(size_t(list->currentIndex().row())), selected);

    // "Движение" has no key: the order stays, the direction toggles.
    ClickTitle(list, 19);
    QCOMPARE(v.Table().RowsInOrder(), expected);
    // The clicked column is recorded as the order even though no row moves; the second click can
    // toggle the direction only because of that.
    QCOMPARE(v.Table().Order().column, 19);
    QVERIFY(!v.Table().Order().descending);
    ClickTitle(list, 19);
    QCOMPARE(v.Table().RowsInOrder(), expected);
    QVERIFY(v.Table().Order().descending);
    QCOMPARE(v.dlg->PendingRequest(), int(kRequestNone));
  }

  void TimeModesRewriteTheTimesAndReachTheOpener() {
    // The spy below can record the signal's optional offset only if the type is known to the
    // meta-type system by the time it connects.
    qRegisterMetaType<std::optional<TimeOfDay>>();
    Viewer v;
    // Mode 3 shows UTC, so the 03:00 given here has no effect on the first times; it waits as the
    // offset of the manual mode.
    QVERIFY(v.Open(3, TimeOfDay{3, 0, 0}));
    QVERIFY(LoadLast(v, 20));
    QSignalSpy settings(v.dlg.get(), &ReportWindow::timeSettingsChanged);
    const ReportPoint& first = v.Table().Row(0);
    const auto timeText = [&] { return v.dlg->Model()->index(0, 0).data().toString().toStdString(); };
    const bool valid = first.status & kStatusTimeValid;
    // The last argument is the number of minutes taken away from UTC. A report at 12:00 shows
    // 12:00 with 0, 09:00 with 180, 15:00 with -180 and 13:30 with -90.
    QCOMPARE(timeText(), FormatReportTime(first.time, valid, 0));

    auto* combo = v.Child<QComboBox>("timeModeCombo");
    auto* sign = v.Child<QPushButton>("signButton");
    combo->setCurrentIndex(2);
    // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user, so
    // the test sends it itself.
    emit combo->activated(2);  // "Локальное": "+" 03:00 shows UTC minus three hours
    QVERIFY(!sign->isHidden());
    QCOMPARE(timeText(), FormatReportTime(first.time, valid, 180));
    QTest::mouseClick(sign, Qt::LeftButton);  // "-": UTC plus three hours
    QCOMPARE(sign->text(), QStringLiteral("-"));
    QCOMPARE(timeText(), FormatReportTime(first.time, valid, -180));
    // The first argument holds two things: its size is the mode (1 manual, 2 the zone's time, 3
    // UTC) and a minus means the sign button shows "-". The offset in the second argument stays a
    // positive 03:00.
    QCOMPARE(settings.last().at(0).toInt(), -1);
    QCOMPARE(settings.last().at(1).value<std::optional<TimeOfDay>>(), std::optional(TimeOfDay{3, 0, 0}));
    v.Child<QTimeEdit>("offsetPicker")->setTime(QTime(1, 30));
    // The picker changes only the size of the offset; the "-" chosen before still applies, so 1:30
    // becomes -(60 + 30) = -90.
    QCOMPARE(timeText(), FormatReportTime(first.time, valid, -90));

    combo->setCurrentIndex(1);
    emit combo->activated(1);  // "Как в Windows": the zone's time, Moscow here
    QVERIFY(sign->isHidden());
    QCOMPARE(timeText(), FormatReportTime(first.time, valid, -180));
    QCOMPARE(settings.last().at(0).toInt(), -2);  // the sign is kept for the manual mode
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    QCOMPARE(timeText(), FormatReportTime(first.time, valid, 0));
    QCOMPARE(settings.last().at(0).toInt(), -3);
  }

  void IntervalTipsShowTheTimeSinceThePreviousReport() {
    Viewer v;
    QVERIFY(v.Open());
    QVERIFY(LoadLast(v, 50));
    const auto received = v.Received();
    for (int row = 0; row < v.Rows(); ++row) {
      const auto id = v.Table().RowId(size_t(row));
      ReportInterval expected = 0;
      // Ids follow the order of reception, so the previous report is id - 1 wherever sorting has
      // put it in the list. The first report has none before it and is expected to show an
      // interval of 0.
      if (id > 0) {
        const auto now = ReportSeconds(received[id].time), before = ReportSeconds(received[id - 1].time);
        expected = *now - *before;
      }
      QCOMPARE(v.dlg->Model()->index(row, 5).data(Qt::ToolTipRole).toString().toStdString(),
               IntervalTipText(expected));
    }
  }

  void ExportsWriteTheCoreFilesOfTheListedReports() {
    Viewer v;
    QVERIFY(v.Open());
    QVERIFY(LoadLast(v, 40));
    QTemporaryDir dir;
    SaveScript script;
    MessageBoxScript boxes;
    // Taken in the order of the list, which is the order the exported files must have too.
    const auto rows = v.Table().RowsInOrder();
    const int id = v.Link().Session().ControllerId();
    // A fixed moment cannot equal that of the save, so the text file is not compared as a whole:
    // its first line is compared directly and the rest through AfterTitle.
    const ControllerTime created{2026, 1, 1, 0, 0, 0};

    const QString text = dir.filePath(QStringLiteral("reports.txt"));
    script.answers = {{text, 0}};
    v.Click("saveTextButton");
    QCOMPARE(script.filters.last(), (QStringList{Utf("Текстовые документы (*.txt)"), Utf("Таблица CSV (*.csv)"),
                                                 Utf("Трек GPX (*.gpx)"), Utf("Все файлы (*.*)")}));
    QVERIFY(QFileInfo(script.defaults.last()).fileName().startsWith(QStringLiteral("Reports-")));
    // The text file's name ends in the controller id in upper-case hexadecimal: id 26 gives
    // "-1A.txt". The dispatch file below uses the decimal id as its extension, padded to three
    // digits: id 4 gives ".004".
    QVERIFY(script.defaults.last().endsWith(QStringLiteral("-%1.txt").arg(QString::number(id, 16).toUpper())));
    QCOMPARE(QFileInfo(script.defaults.last()).absolutePath(), ReportStartFolder({}));
    const std::string written = FileBytes(text);
    const std::string core = FormatTextExport(rows, id, 0, created);
    QCOMPARE(written.substr(0, written.find("\r\n")), core.substr(0, core.find("\r\n")));
    QCOMPARE(AfterTitle(written), AfterTitle(core));
    QCOMPARE(script.opened, QStringList{text});

    const QString csv = dir.filePath(QStringLiteral("reports.csv"));
    const QString gpx = dir.filePath(QStringLiteral("track.gpx"));
    const QString gpxByName = dir.filePath(QStringLiteral("any.gpx"));
    script.answers = {{csv, 1}};
    v.Click("saveTextButton");
    script.answers = {{gpx, 2}};
    v.Click("saveTextButton");
    script.answers = {{gpxByName, 3}};  // "Все файлы": by the extension
    v.Click("saveTextButton");
    QCOMPARE(FileBytes(csv), FormatCsvExport(rows));
    QCOMPARE(FileBytes(gpx), FormatGpxExport(rows, id));
    QCOMPARE(FileBytes(gpxByName), FormatGpxExport(rows, id));
    // One opening each for the text, the CSV and the two GPX files.
    QCOMPARE(script.opened.size(), 4);

    const QString dispatch = dir.filePath(QStringLiteral("14093022.%1").arg(id, 3, 10, QLatin1Char('0')));
    script.answers = {{dispatch, 0}};
    v.Click("saveDispatchButton");
    QCOMPARE(script.filters.last(), (QStringList{Utf("Формат кельмарк (*.%1)").arg(id, 3, 10, QLatin1Char('0')),
                                                 Utf("Все файлы (*.*)")}));
    QVERIFY(script.defaults.last().endsWith(QStringLiteral(".%1").arg(id, 3, 10, QLatin1Char('0'))));
    QCOMPARE(WithoutClock(FileBytes(dispatch)), WithoutClock(FormatDispatchExport(rows, id, 0, {})));
    QCOMPARE(script.opened.size(), 4);  // the dispatch file is not opened
    QCOMPARE(boxes.Count(), 0);
  }

  // The track and the table have buttons of their own besides the text
  // button's file types.
  void ExportButtonsWriteTheTrackAndTheTable() {
    Viewer v;
    QVERIFY(v.Open());
    QVERIFY(LoadLast(v, 40));
    QTemporaryDir dir;
    SaveScript script;
    MessageBoxScript boxes;
    const auto rows = v.Table().RowsInOrder();
    const int id = v.Link().Session().ControllerId();
    struct Case {
      const char* button;
      const char* text;
      const char* filter;
      QString suffix;
      std::string content;
    };
    const Case cases[] = {
        {"exportGpxButton", "Экспорт трека (&GPX)...", "Трек GPX (*.gpx)", QStringLiteral(".gpx"),
         FormatGpxExport(rows, id)},
        {"exportCsvButton", "Экспорт таблицы (&CSV)...", "Таблица CSV (*.csv)", QStringLiteral(".csv"),
         FormatCsvExport(rows)},
    };
    for (const Case& c : cases) {
      auto* button = v.Child<QPushButton>(c.button);
      QVERIFY(button->isVisible());
      QCOMPARE(button->text(), Utf(c.text));
      const QString path = dir.filePath(QStringLiteral("export") + c.suffix);
      // Type 0 is this button's own format here, while the same number in the text button's dialog
      // means a text document.
      script.answers = {{path, 0}};
      v.Click(c.button);
      QCOMPARE(script.filters.last(), (QStringList{Utf(c.filter), Utf("Все файлы (*.*)")}));
      QVERIFY(QFileInfo(script.defaults.last()).fileName().startsWith(QStringLiteral("Reports-")));
      QVERIFY(script.defaults.last().endsWith(c.suffix));
      QCOMPARE(FileBytes(path), c.content);
      QCOMPARE(script.opened.last(), path);
    }
    QCOMPARE(boxes.Count(), 0);
  }

  // "Сохранить изображение...": the track as drawn, as PNG, in the folder
  // the other saves use.
  void SaveImageButtonWritesThePictureOfTheTrack() {
    Viewer v;
    QVERIFY(v.Open());
    QVERIFY(LoadLast(v, 60));
    QTemporaryDir dir;
    SaveScript script;
    MessageBoxScript boxes;
    auto* button = v.Child<QPushButton>("saveImageButton");
    QCOMPARE(button->text(), Utf("Сохранить &изображение..."));
    const QString path = dir.filePath(QStringLiteral("track.png"));
    script.answers = {{path, 0}};
    v.Click("saveImageButton");
    QCOMPARE(script.filters.last(), (QStringList{Utf("Изображение PNG (*.png)"), Utf("Все файлы (*.*)")}));
    QVERIFY(QFileInfo(script.defaults.last()).fileName().startsWith(QStringLiteral("Reports-")));
    QVERIFY(script.defaults.last().endsWith(QStringLiteral(".png")));
    QImage saved;
    // Naming the format makes the load fail if the file holds another kind of image under a .png
    // name.
    QVERIFY(saved.load(path, "PNG"));
    // The picture has the resolution of the screen: a track view of 600 by 400 at a ratio of 1.5
    // is saved as 900 by 600.
    QCOMPARE(saved.size(), v.dlg->Track()->size() * v.dlg->Track()->devicePixelRatioF());
    QVERIFY(script.opened.isEmpty());  // a picture is not opened
    // Without a map (the fixture gives none) the track is on the plain canvas, with a note.
    QCOMPARE(v.dlg->Track()->Note(), Utf("Карта отключена"));
    QCOMPARE(boxes.Count(), 0);
  }

  // The save dialogs start in the folder a report was saved to last (the
  // opener keeps it in the settings), else in the documents folder.
  void SaveDialogsStartInTheFolderUsedLast() {
    QTemporaryDir first, second;
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location can be empty on a system without one; the home folder is then
    // expected.
    if (documents.isEmpty()) documents = QDir::homePath();
    // The three cases are a folder that exists, none remembered, and one that does not exist; the
    // last two fall back to the documents folder.
    const struct {
      QString last, start;
    } folders[] = {{first.path(), first.path()}, {QString(), documents}, {first.filePath(QStringLiteral("gone")), documents}};
    for (const auto& f : folders) QCOMPARE(ReportStartFolder(f.last), f.start);

    Viewer v;
    QVERIFY(v.Open());
    QVERIFY(LoadLast(v, 10));
    SaveScript script;
    MessageBoxScript boxes;
    // Connected before SetReportFolder, so the single signal counted below also shows that setting
    // the folder from outside does not report it back.
    QSignalSpy changed(v.dlg.get(), &ReportWindow::reportFolderChanged);
    v.dlg->SetReportFolder(first.path());
    script.answers = {{second.filePath(QStringLiteral("reports.txt")), 0}};
    v.Click("saveTextButton");
    QCOMPARE(QFileInfo(script.defaults.last()).absolutePath(), first.path());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).toString(), second.path());
    // Every save dialog starts there from now on; a cancelled one changes nothing.
    for (const char* button : {"saveDispatchButton", "exportGpxButton", "exportCsvButton", "saveTextButton"}) {
      // No answer is queued, so each of these dialogs is cancelled after its start folder has been
      // recorded.
      v.Click(button);
      QCOMPARE(QFileInfo(script.defaults.last()).absolutePath(), second.path());
    }
    QCOMPARE(changed.count(), 1);
    QCOMPARE(boxes.Count(), 0);
  }

  void ReplacingAFileIsAskedAndAFailureIsTold() {
    Viewer v;
    QVERIFY(v.Open());
    QVERIFY(LoadLast(v, 10));
    QTemporaryDir dir;
    SaveScript script;
    MessageBoxScript boxes;
    const QString path = dir.filePath(QStringLiteral("old.txt"));
    {
      QFile old(path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    // "No": the dialog comes again; cancelled there, the file stays.
    boxes.Answer(MessageAnswer::No);
    script.answers = {{path, 0}};
    v.Click("saveTextButton");
    QCOMPARE(boxes.Texts(), QStringList{Utf("old.txt уже существует.\nЗаменить его?")});
    QCOMPARE(boxes.Boxes().front().icon, MessageIcon::kQuestion);
    // The first dialog got the queued path; the second, shown after "No", found the queue empty
    // and was cancelled.
    QCOMPARE(script.defaults.size(), 2);
    QCOMPARE(FileBytes(path), std::string("old"));
    QVERIFY(script.opened.isEmpty());
    // "Yes": replaced.
    boxes.Clear();
    boxes.Answer(MessageAnswer::Yes);
    script.answers = {{path, 0}};
    v.Click("saveTextButton");
    // The old content was three bytes long, so this size can only come from the new export.
    QVERIFY(FileBytes(path).size() > 1000);
    QCOMPARE(script.opened.size(), 1);

    // A file that cannot be created is told, not skipped in silence.
    boxes.Clear();
    // The folder is never created, so opening the file for writing must fail.
    script.answers = {{dir.filePath(QStringLiteral("no-such-dir/x.txt")), 0}};
    v.Click("saveTextButton");
    script.answers = {{dir.filePath(QStringLiteral("no-such-dir/x.004")), 0}};
    v.Click("saveDispatchButton");
    const QString told = Utf("Ошибка записи файла на диск.\nФайл: ") + dir.filePath(QStringLiteral("no-such-dir/x.%1")) +
                         Utf("\nОшибка: папка не найдена");
    // Exactly two boxes, one for each save: a missing file brings up no question about replacing
    // it.
    QCOMPARE(boxes.Texts(), (QStringList{told.arg(QStringLiteral("txt")), told.arg(QStringLiteral("004"))}));
    QCOMPARE(boxes.Boxes().front().icon, MessageIcon::kError);
    QCOMPARE(script.opened.size(), 1);
  }

  void TrackAndChartFollowTheList() {
    Viewer v;
    QVERIFY(v.Open());
    QVERIFY(LoadLast(v, 400));
    TrackView* track = v.dlg->Track();
    const auto received = v.Received();
    // The chart is filled some time after the list, so its count is waited for. The marks below
    // are compared once the points are complete.
    QTRY_COMPARE_WITH_TIMEOUT(v.dlg->Chart()->SpeedPointCount(), int(received.size()), kLoadMs);
    const auto count = [&](auto match) { return int(std::count_if(received.begin(), received.end(), match)); };
    QCOMPARE(v.dlg->Chart()->IgnitionMarkCount(), count([](const auto& r) { return r.event == 7; }));
    QCOMPARE(v.dlg->Chart()->InputMarkCount(), count([](const auto& r) { return r.event >= 10 && r.event <= 14; }));

    // Selecting a row rings its report on the track.
    QTableView* list = v.dlg->List();
    list->selectRow(25);
    QCOMPARE(track->Selected(), std::optional(v.Table().RowId(25)));

    // A click on the track selects the row of the report there.
    const TrackPoint target = track->Projection().Points()[track->Projection().Points().size() / 3];
    // Mouse positions are whole pixels, so rounding can move the click by up to half a pixel in
    // each direction.
    QTest::mouseClick(track, Qt::LeftButton, {}, QPoint(int(std::lround(target.x)), int(std::lround(target.y))));
    const auto clicked = v.Table().RowId(size_t(list->currentIndex().row()));
    const auto point = track->Projection().PointOf(clicked);
    QVERIFY(point);
    // Places are compared and not ids, because several reports can lie on or next to the same
    // pixel and any of them may be picked. The limit of 1.5 pixels covers the rounding, at most
    // about 0.71, and a close neighbour.
    QVERIFY(std::hypot(point->x - target.x, point->y - target.y) <= 1.5);
    QCOMPARE(track->Selected(), std::optional(clicked));
  }
};

// Creates the QApplication the widgets need and runs the private slots as tests. The .moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ReportViewTest)
#include "report_view_test.moc"
