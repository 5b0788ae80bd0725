// The fuel-tank calibration dialog: tables, points and their values,
// "Calibrate.ini" after every change, its questions and messages, files it
// must not overwrite or must not read, CSV out and in, and the live reading
// from the simulated controller through the link service.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <sys/stat.h>

#include "calibration/fuel_level_bar.h"
#include "calibration/calibration_dialog.h"
#include "calibration/calibration_point_dialog.h"
#include "calibration/calibration_table_dialog.h"
#include "calibration/calibration_chart.h"
#include "calibration/calibration_csv.h"
#include "common/gui_test_support.h"
#include "common/temp_dir.h"
#include "config/field_groups.h"
#include "controller/operations.h"
#include "widgets/styled_list.h"

using namespace orvanta;
using namespace orvanta::gui;
using orvanta::ControllerSession;
using testing::MessageBoxScript;
using testing::SimulatedController;

namespace {

// The dialog with its small dialogs and file dialogs answered by the test.
class ScriptedCalibrationDialog : public CalibrationDialog {
 public:
  using CalibrationDialog::CalibrationDialog;

  // One scripted answer to the new-table question. The sensor counts from 0, so {31, 0} appears in
  // the list as "0031 (1)".
  struct Table {
    int id, sensor;
  };
  struct Point {
    int reading;
    double litres;
  };
  // Answers are taken from the front, one for each question, and an empty queue acts like a
  // cancelled dialog. A test must push its answer before clicking the button, because click() runs
  // the handler at once.
  std::deque<Table> tables;
  std::deque<Point> points;
  // Export and import are both given this path, and it is not used up, so a test can export to a
  // file and import the same one.
  QString csvPath;
  // What the dialog offered.
  int offeredId = -1, offeredSensor = -1, offeredReading = -1;

 protected:
  // The offered values are stored before the queue is checked, so a test can read them even when
  // the answer is a cancel. They stay -1 until the question is first asked.
  bool AskNewTable(int deviceId, int sensor, int* newId, int* newSensor) override {
    offeredId = deviceId;
    offeredSensor = sensor;
    if (tables.empty()) return false;
    *newId = tables.front().id;
    *newSensor = tables.front().sensor;
    tables.pop_front();
    return true;
  }
  // Works like AskNewTable with the points queue. The offered litres are ignored, so only the
  // offered reading can be checked afterwards.
  bool AskNewPoint(int reading, double, int* newReading, double* newLitres) override {
    offeredReading = reading;
    if (points.empty()) return false;
    *newReading = points.front().reading;
    *newLitres = points.front().litres;
    points.pop_front();
    return true;
  }
  QString AskCsvPath(bool, const QString&) override { return csvPath; }
};

// Finds a child by object name and type together, at any depth. The result is null when either
// does not match, and the tests use it unchecked, so the names here must follow those set in the
// dialog.
template <class T>
T* Child(const QWidget& parent, const char* name) {
  return parent.findChild<T*>(QString::fromLatin1(name));
}
QPushButton* Button(const QWidget& dialog, const char* name) { return Child<QPushButton>(dialog, name); }

// Reads the texts of one column from top to bottom, so a comparison checks row count, order and
// content at once. Each cell of the column must have an item, as item() returns null for an unset
// one.
QStringList Column(const QTableWidget* list, int column) {
  QStringList texts;
  for (int row = 0; row < list->rowCount(); ++row) texts << list->item(row, column)->text();
  return texts;
}

void SelectRow(QTableWidget* list, int row) { list->selectRow(row); }

constexpr int kLimitMs = 30000;  // sanitizer builds on a loaded machine are slow

// Makes the controller's inputs of `sensors` fuel-level sensors, as a job on
// the line the window will use.
bool ConfigureSensors(LinkService& link, std::array<bool, 3> sensors) {
  // The spy is attached before the job is submitted, so that its end cannot be missed.
  QSignalSpy finished(&link, &LinkService::finished);
  link.Submit([sensors](ControllerSession& session, JobControl&) {
    DeviceConfig config{};
    // The whole configuration is read, changed in the sensor flags and written back, so the other
    // settings keep their values. A failed read returns 0 and nothing is written.
    if (ReadConfiguration(session.Engine(), &config, false) <= 0) return 0;
    HwModeGroup hw = GetHwMode(config);
    for (size_t k = 0; k < sensors.size(); ++k) hw.fuelSensor[k] = sensors[k];
    SetHwMode(&config, hw);
    return WriteConfiguration(session.Engine(), config);
  });
  // Argument 1 of the signal is the job's result, and above 0 means success. Only the first
  // finished job is looked at, so call this while nothing else uses the link, that is, before a
  // dialog is opened on it.
  return finished.wait(kLimitMs) && finished[0][1].toInt() > 0;
}

// The number of requests the simulated controller has counted so far. Tests compare two values
// taken at different times to tell whether the dialog is still sending.
uint32_t Requests(SimulatedController& sim) {
  return sim.Host().Inspect([](const orvanta::sim::Controller& c) { return c.Count().requests; });
}

}  // namespace

// Qt Test calls init() and cleanup() around each test and around each data row, so every run has
// its own folder and no calibration file until the test writes one.
class CalibrationDialogTest : public QObject {
  Q_OBJECT
 private:
  std::unique_ptr<testutil::TempDir> dir_;
  std::filesystem::path file_;
  // The line of a window without a controller: a port that is not there.
  std::unique_ptr<LinkService> absent_;

  // Shown on `link`, or without a controller.
  std::unique_ptr<ScriptedCalibrationDialog> Open(LinkService* link = nullptr) {
    // The service made here is kept in the fixture because the dialog is built on a reference to
    // it. The caller's dialog is a local variable, so it is gone before cleanup() drops the
    // service.
    if (!link) {
      auto session = std::make_unique<ControllerSession>();
      session->Open("/dev/orvanta-no-such-port");
      absent_ = std::make_unique<LinkService>(std::move(session));
      link = absent_.get();
    }
    // The dialog works in the test's folder. A test writes file_ before calling Open, since the
    // list, the read-only state and any message about the file are checked as soon as it returns.
    auto dialog = std::make_unique<ScriptedCalibrationDialog>(*link, dir_->path());
    dialog->show();
    return dialog;
  }

 private slots:
  void init() {
    dir_ = std::make_unique<testutil::TempDir>();
    file_ = *dir_ / "Calibrate.ini";
  }
  // Runs after the test function has returned and its dialog is destroyed, so no window still
  // refers to the service.
  void cleanup() { absent_.reset(); }

  void NewTablePointsValuesAndTheFile() {
    MessageBoxScript boxes;
    auto dialog = Open();
    auto* tableList = Child<QTableWidget>(*dialog, "tableList");
    auto* pointList = Child<QTableWidget>(*dialog, "pointList");
    auto* full = Child<StyledList>(*dialog, "fullTable");
    // With no table in the list there is nothing to add a point to or to delete, so both buttons
    // start disabled.
    QVERIFY(!Button(*dialog, "newPointButton")->isEnabled());
    QVERIFY(!Button(*dialog, "deleteTableButton")->isEnabled());

    dialog->tables.push_back({31, 0});
    Button(*dialog, "newTableButton")->click();
    QCOMPARE(Column(tableList, 0), QStringList{QStringLiteral("0031 (1)")});
    // The file holds the ID in four digits and the sensor counted from 0, while the list shows the
    // sensor counted from 1. The table is saved at once, even without points.
    QCOMPARE(testutil::ReadAll(file_), "[KMRobj=0031-0]\r\n");
    QVERIFY(Button(*dialog, "newPointButton")->isEnabled());
    // One row for each reading from 0 to 255, so a row number in this list equals its reading.
    QCOMPARE(full->ItemCount(), 256);
    QCOMPARE(full->ItemText(200, 1), QStringLiteral("200.00"));  // a new table is the identity

    dialog->points.push_back({20, 15.0});
    Button(*dialog, "newPointButton")->click();
    QCOMPARE(dialog->offeredReading, 0);  // no controller: the reading offered is 0
    // Entered after 20 but lower than it: the list and the file must come out sorted by reading,
    // not in the order of entry.
    dialog->points.push_back({10, 5.0});
    Button(*dialog, "newPointButton")->click();
    QCOMPARE(Column(pointList, 0), (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
    QCOMPARE(Column(pointList, 1), (QStringList{QStringLiteral("5.00"), QStringLiteral("15.00")}));
    QCOMPARE(pointList->selectedRanges().first().topRow(), 1);  // the last row is selected
    // The points 10=5 and 20=15 give a slope of 1 litre per reading. Between them 15 gives 5 + 5 =
    // 10. Outside them the line goes on: 0 gives 5 - 10 = -5 and 255 gives 15 + 235 = 250.
    QCOMPARE(full->ItemText(15, 1), QStringLiteral("10.00"));
    QCOMPARE(full->ItemText(0, 1), QStringLiteral("-5.00"));
    QCOMPARE(full->ItemText(255, 1), QStringLiteral("250.00"));
    // Bold marks a reading that was entered as a point. Reading 11 is calculated, so it stays
    // plain.
    QCOMPARE(full->ItemStyle(10), uint32_t(LIS_BOLD));
    QCOMPARE(full->ItemStyle(11), uint32_t(0));
    // Readings are written in four digits and litres with one decimal here, although the lists
    // show two decimals.
    QCOMPARE(testutil::ReadAll(file_), "[KMRobj=0031-0]\r\n0010=5.0\r\n0020=15.0\r\n");
    auto* chart = Child<CalibrationChart>(*dialog, "chart");
    // The line is drawn through all 256 readings, and the two entered points are counted apart
    // from it.
    QCOMPARE(chart->LinePointCount(), 256);
    QCOMPARE(chart->EnteredPointCount(), 2);

    // A reading above 255 changes nothing and says nothing.
    dialog->points.push_back({300, 1.0});
    Button(*dialog, "newPointButton")->click();
    QCOMPARE(pointList->rowCount(), 2);
    QCOMPARE(boxes.Count(), 0);
  }

  void ExistingTableIsRefusedAndTheFileUnchanged() {
    MessageBoxScript boxes;
    testutil::WriteAll(file_, "[KMRobj=0031-0]\r\n0100=50.0\r\n");
    auto dialog = Open();
    dialog->tables.push_back({31, 0});
    Button(*dialog, "newTableButton")->click();
    QCOMPARE(boxes.Texts(), QStringList{QString::fromUtf8("Такая таблица уже есть в списке!")});
    QCOMPARE(boxes.Boxes()[0].icon, orvanta::MessageIcon::kError);
    // The refusal must neither add a second row nor rewrite the file, so the point stored for the
    // table survives.
    QCOMPARE(Child<QTableWidget>(*dialog, "tableList")->rowCount(), 1);
    QCOMPARE(testutil::ReadAll(file_), "[KMRobj=0031-0]\r\n0100=50.0\r\n");
  }

  // The file keeps its old content when it cannot be written, and the user
  // is told so instead of believing the change saved.
  void FailedSaveIsTold() {
    MessageBoxScript boxes;
    testutil::WriteAll(file_, "[KMRobj=0001-0]\r\n");
    auto dialog = Open();
    SelectRow(Child<QTableWidget>(*dialog, "tableList"), 0);
    {
      // The old file is 17 bytes and fits the limit of 20, while the added point line takes 10
      // more and makes 27, so the save has to fail. The block ends the limit before the checks
      // that follow.
      testutil::FileSizeLimit limit(20);
      dialog->points.push_back({10, 5.0});
      Button(*dialog, "newPointButton")->click();
    }
    QCOMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Texts()[0].startsWith(QString::fromUtf8("Не удалось записать файл")), qPrintable(boxes.Texts()[0]));
    QCOMPARE(testutil::ReadAll(file_), "[KMRobj=0001-0]\r\n");
    // The point stays in the list although it is not in the file, so the entry is not lost for the
    // user.
    QCOMPARE(Child<QTableWidget>(*dialog, "pointList")->rowCount(), 1);
  }

  void DeletingAsksFirst() {
    MessageBoxScript boxes;
    testutil::WriteAll(file_, "[KMRobj=0001-0]\r\n0010=5.0\r\n0020=15.0\r\n[KMRobj=0002-1]\r\n");
    auto dialog = Open();
    auto* tableList = Child<QTableWidget>(*dialog, "tableList");
    auto* pointList = Child<QTableWidget>(*dialog, "pointList");
    SelectRow(tableList, 0);
    QCOMPARE(pointList->rowCount(), 2);
    // Selecting a table does not select a point, so there is nothing to delete until a row of the
    // point list is chosen.
    QVERIFY(!Button(*dialog, "deletePointButton")->isEnabled());
    SelectRow(pointList, 0);
    QVERIFY(Button(*dialog, "deletePointButton")->isEnabled());

    // The answer is queued before the click, because the question is asked and answered inside
    // click(). No must leave the list as it is.
    boxes.Answer(MessageAnswer::No);
    Button(*dialog, "deletePointButton")->click();
    QCOMPARE(pointList->rowCount(), 2);
    boxes.Answer(MessageAnswer::Yes);
    Button(*dialog, "deletePointButton")->click();
    QCOMPARE(Column(pointList, 0), QStringList{QStringLiteral("20")});
    QCOMPARE(Child<StyledList>(*dialog, "fullTable")->ItemText(200, 1), QStringLiteral("200.00"));  // one point left: the identity elsewhere
    QCOMPARE(testutil::ReadAll(file_), "[KMRobj=0001-0]\r\n0020=15.0\r\n[KMRobj=0002-1]\r\n");

    boxes.Answer(MessageAnswer::No);
    Button(*dialog, "deleteTableButton")->click();
    QCOMPARE(tableList->rowCount(), 2);
    boxes.Answer(MessageAnswer::Yes);
    Button(*dialog, "deleteTableButton")->click();
    QCOMPARE(Column(tableList, 0), QStringList{QStringLiteral("0002 (2)")});
    // Row 0 was deleted and table 2 has moved up into its place, so the selection stays at row 0
    // and the user can go on from there.
    QCOMPARE(tableList->selectedRanges().first().topRow(), 0);  // the row at the same position
    QCOMPARE(testutil::ReadAll(file_), "[KMRobj=0002-1]\r\n");
    // Four texts for four clicks: the question comes each time, also when the answer before it was
    // No.
    QCOMPARE(boxes.Texts(), (QStringList{QString::fromUtf8("Вы уверены, что хотите удалить выбранное значение?"),
                                         QString::fromUtf8("Вы уверены, что хотите удалить выбранное значение?"),
                                         QString::fromUtf8("Вы уверены, что хотите удалить выбранную таблицу?"),
                                         QString::fromUtf8("Вы уверены, что хотите удалить выбранную таблицу?")}));
  }

  void BlankLineBetweenTablesKeepsEveryTableAfterASave() {
    MessageBoxScript boxes;
    testutil::WriteAll(file_, "[KMRobj=0001-0]\r\n0010=5.0\r\n\r\n[KMRobj=0002-1]\r\n0020=7.5\r\n");
    auto dialog = Open();
    auto* tableList = Child<QTableWidget>(*dialog, "tableList");
    QCOMPARE(Column(tableList, 0), (QStringList{QStringLiteral("0001 (1)"), QStringLiteral("0002 (2)")}));
    SelectRow(tableList, 0);
    dialog->points.push_back({30, 9.0});
    Button(*dialog, "newPointButton")->click();
    // The save writes the whole list again. The blank line is gone, but the second table and its
    // point must still be there, since a reader that stopped at the blank line would lose them
    // here.
    QCOMPARE(testutil::ReadAll(file_),
             "[KMRobj=0001-0]\r\n0010=5.0\r\n0030=9.0\r\n[KMRobj=0002-1]\r\n0020=7.5\r\n");
    QCOMPARE(boxes.Count(), 0);
  }

  // A file the editor could not read completely is never rewritten.
  void IncompleteFileOpensReadOnly() {
    MessageBoxScript boxes;
    std::string many;
    // The loop runs up to and including the limit, so the file has one table more than the editor
    // accepts.
    for (size_t i = 0; i <= orvanta::kMaxCalibrationTables; ++i) many += "[KMRobj=0001-0]\r\n";
    testutil::WriteAll(file_, many);
    auto dialog = Open();
    QVERIFY(dialog->ReadOnly());
    QCOMPARE(boxes.Count(), 1);
    QVERIFY(boxes.Texts()[0].contains(QString::fromUtf8("только для просмотра")));
    // A table is selected first, so that the missing selection cannot be the reason for the
    // disabled buttons. Export stays enabled, as it does not change the calibration file.
    SelectRow(Child<QTableWidget>(*dialog, "tableList"), 0);
    for (const char* name : {"newTableButton", "deleteTableButton", "newPointButton", "importButton"})
      QVERIFY2(!Button(*dialog, name)->isEnabled(), name);
    QVERIFY(Button(*dialog, "exportButton")->isEnabled());
  }

  void FifoInPlaceOfTheFileDoesNotHang() {
    MessageBoxScript boxes;
    // A plain open of a FIFO for reading waits until some process opens it for writing. Nothing
    // does so here, so a dialog that opened it that way would never return from Open().
    QCOMPARE(::mkfifo(file_.c_str(), 0600), 0);
    auto dialog = Open();
    QVERIFY(dialog->ReadOnly());
    QCOMPARE(boxes.Count(), 1);
    QVERIFY(!Button(*dialog, "newTableButton")->isEnabled());
  }

  void TableAsCsvOutAndIn() {
    MessageBoxScript boxes;
    testutil::WriteAll(file_, "[KMRobj=0001-0]\r\n0010=5.0\r\n0020=15.0\r\n[KMRobj=0002-0]\r\n0100=1.0\r\n");
    auto dialog = Open();
    auto* tableList = Child<QTableWidget>(*dialog, "tableList");
    SelectRow(tableList, 0);
    dialog->csvPath = QString::fromStdString((*dir_ / "table.csv").string());
    Button(*dialog, "exportButton")->click();
    // The CSV gives readings without leading zeros and litres without a needless decimal, unlike
    // the calibration file: "0010=5.0" there is "10;5" here.
    QCOMPARE(testutil::ReadAll(*dir_ / "table.csv"), "reading;litres\r\n10;5\r\n20;15\r\n");

    SelectRow(tableList, 1);
    boxes.Answer(MessageAnswer::Yes);  // replace the points of table 2
    Button(*dialog, "importButton")->click();
    QCOMPARE(boxes.Texts(), QStringList{QString::fromUtf8("Заменить точки таблицы 0002 (1) точками из файла?")});
    QCOMPARE(testutil::ReadAll(file_),
             "[KMRobj=0001-0]\r\n0010=5.0\r\n0020=15.0\r\n[KMRobj=0002-0]\r\n0010=5.0\r\n0020=15.0\r\n");

    // A bad file is refused whole, naming the line.
    testutil::WriteAll(*dir_ / "table.csv", "reading;litres\n30;1\n300;2\n");
    Button(*dialog, "importButton")->click();
    QCOMPARE(boxes.Count(), 2);
    QVERIFY2(boxes.Texts()[1].contains(QString::fromUtf8("строка 3")), qPrintable(boxes.Texts()[1]));
    QCOMPARE(Child<QTableWidget>(*dialog, "pointList")->rowCount(), 2);
  }

  // A FIFO, a directory or a file larger than a table can be is not read:
  // the import says why, asks nothing, and the table and the file stay as
  // they were.
  void ImportRefusesWhatIsNoTableFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("fifo") << QStringLiteral("fifo") << QString::fromUtf8("это не обычный файл или его нет");
    QTest::newRow("directory") << QStringLiteral("directory") << QString::fromUtf8("это не обычный файл или его нет");
    // This kind has no branch in the test below, so no file is created at the path.
    QTest::newRow("missing") << QStringLiteral("missing") << QString::fromUtf8("это не обычный файл или его нет");
    // The size in the expected text comes from the same constant as the limit, so the two change
    // together.
    QTest::newRow("oversized") << QStringLiteral("oversized")
                               << QString::fromUtf8("файл больше %1 байт").arg(qulonglong(orvanta::kMaxTraceCsvBytes));
  }
  void ImportRefusesWhatIsNoTableFile() {
    QFETCH(QString, kind);
    QFETCH(QString, why);
    MessageBoxScript boxes;
    const std::string ini = "[KMRobj=0001-0]\r\n0010=5.0\r\n0020=15.0\r\n";
    testutil::WriteAll(file_, ini);
    const std::filesystem::path csv = *dir_ / "table.csv";
    if (kind == QStringLiteral("fifo")) {
      QCOMPARE(::mkfifo(csv.c_str(), 0600), 0);
    } else if (kind == QStringLiteral("directory")) {
      std::filesystem::create_directory(csv);
    } else if (kind == QStringLiteral("oversized")) {
      std::string text = "reading;litres\r\n30;1\r\n";
      // One byte above the limit, padded with line ends after a proper header and point. The file
      // begins like a good table, so it is its size that gets it refused.
      text.resize(orvanta::kMaxTraceCsvBytes + 1, '\n');
      testutil::WriteAll(csv, text);
    }
    auto dialog = Open();
    auto* pointList = Child<QTableWidget>(*dialog, "pointList");
    SelectRow(Child<QTableWidget>(*dialog, "tableList"), 0);
    dialog->csvPath = QString::fromStdString(csv.string());
    Button(*dialog, "importButton")->click();
    // Comparing the whole list also proves that no question was asked. Passing both values to one
    // arg() call fills them in a single pass, so a percent sign in the path cannot be taken for a
    // placeholder.
    QCOMPARE(boxes.Texts(), QStringList{QString::fromUtf8("Не удалось импортировать «%1»: %2. Таблица не изменена.")
                                            .arg(dialog->csvPath, why)});
    QCOMPARE(boxes.Boxes()[0].icon, orvanta::MessageIcon::kError);
    QCOMPARE(Column(pointList, 0), (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
    QCOMPARE(Child<StyledList>(*dialog, "fullTable")->ItemText(15, 1), QStringLiteral("10.00"));
    QCOMPARE(testutil::ReadAll(file_), ini);
  }

  // A calibration file larger than any the program writes is not read, and
  // the window must not replace it with the empty list it has.
  void OversizedFileOpensReadOnly() {
    MessageBoxScript boxes;
    testutil::WriteAll(file_, "[KMRobj=0001-0]\r\n");
    // Growing the file keeps its first line, a good table header, and brings it to one byte above
    // the limit.
    std::filesystem::resize_file(file_, orvanta::kMaxCalibrationFileSize + 1);
    auto dialog = Open();
    QVERIFY(dialog->ReadOnly());
    QCOMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Texts()[0].contains(QString::number(orvanta::kMaxCalibrationFileSize)), qPrintable(boxes.Texts()[0]));
    QVERIFY(boxes.Texts()[0].contains(QString::fromUtf8("только для просмотра")));
    QVERIFY(!Button(*dialog, "newTableButton")->isEnabled());
    QCOMPARE(std::filesystem::file_size(file_), orvanta::kMaxCalibrationFileSize + 1);
  }

  void AddDialogsTakeTheirFields() {
    CalibrationPointDialog point(77, 0.0);
    auto* reading = Child<QLineEdit>(point, "readingEdit");
    auto* kon = Child<QLineEdit>(point, "konEdit");
    QCOMPARE(reading->text(), QStringLiteral("77"));
    QCOMPARE(Child<QLineEdit>(point, "litresEdit")->text(), QStringLiteral("0.0"));
    QCOMPARE(kon->text(), QString());
    // The count is converted into the reading while it is typed, at about a quarter: 1023 gives
    // 255, the highest reading, and 400 gives 100.
    QTest::keyClicks(kon, QStringLiteral("1023"));
    QCOMPARE(reading->text(), QStringLiteral("255"));
    kon->clear();
    QTest::keyClicks(kon, QStringLiteral("400"));
    QCOMPARE(reading->text(), QStringLiteral("100"));
    // Backspace turns 100 into 10, which is the reading the dialog returns below. The count no
    // longer belongs to it and must not stay beside it.
    QTest::keyClick(reading, Qt::Key_Backspace);
    QCOMPARE(kon->text(), QString());  // a reading typed by hand clears the count
    QCOMPARE(point.Reading(), 10);
    auto* litres = Child<QLineEdit>(point, "litresEdit");
    litres->clear();
    // The field drops the letter x as it is typed but takes the comma, and Litres() reads "12,5"
    // as 12.5.
    QTest::keyClicks(litres, QStringLiteral("12,5x"));
    QCOMPARE(litres->text(), QStringLiteral("12,5"));
    QCOMPARE(point.Litres(), 12.5);

    // The sensor is passed and returned counted from 0, so 2 is shown as number 3, and the ID is
    // filled up to four digits.
    CalibrationTableDialog table(31, 2);
    QCOMPARE(Child<QLineEdit>(table, "idEdit")->text(), QStringLiteral("0031"));
    QCOMPARE(Child<QComboBox>(table, "sensorList")->currentText(), QString::fromUtf8("ДУЖ №3"));
    QCOMPARE(table.DeviceId(), 31);
    QCOMPARE(table.Sensor(), 2);
  }

  void LevelBarFollowsTheReading() {
    QCOMPARE(FuelLevelBar::BarRect(0).height(), 0);
    // QRect built from two points includes both corners, so the full bar is 91 pixels high, from 2
    // to 92.
    QCOMPARE(FuelLevelBar::BarRect(255), QRect(QPoint(2, 2), QPoint(31, 92)));
    // The bar grows upwards from a fixed bottom. Reading 128 gives 128 * 91 / 255 = 45 in whole
    // numbers, so the top is at 93 - 45 = 48.
    QCOMPARE(FuelLevelBar::BarRect(128).top(), 93 - 128 * 91 / 255);
    FuelLevelBar bar;
    // A reading above the range is cut to 255, which keeps the bar inside its frame.
    bar.SetReading(300);
    QCOMPARE(bar.Reading(), 255);
  }

  // The controller's sensors, its ID and the live reading; the controls go
  // off when it stops answering.
  void LiveReadingFromTheController() {
    MessageBoxScript boxes;
    SimulatedController sim;
    QVERIFY2(sim.Start(), sim.Error().c_str());
    LinkService& link = sim.Link();
    // Done before the dialog opens, so that the dialog finds these sensors when it first reads the
    // controller and its reads do not end up in the helper's spy.
    QVERIFY(ConfigureSensors(link, {true, false, true}));
    // The table for sensor 2 comes before the one for sensor 0, so a match by row position instead
    // of by sensor would select the wrong row below.
    testutil::WriteAll(file_, "[KMRobj=0004-2]\r\n0010=5.0\r\n0020=15.0\r\n[KMRobj=0004-0]\r\n");

    auto dialog = Open(&link);
    auto* id = Child<QLineEdit>(*dialog, "idEdit");
    auto* sensors = Child<QComboBox>(*dialog, "sensorList");
    auto* reading = Child<QLabel>(*dialog, "readingText");
    QTRY_COMPARE_WITH_TIMEOUT(id->text(), QStringLiteral("4"), kLimitMs);
    QVERIFY(sensors->isEnabled());
    // The second sensor is off and left out, so a position in this list is not a sensor number:
    // position 1 is sensor 3.
    QCOMPARE(sensors->count(), 2);
    QCOMPARE(sensors->itemText(0), QString::fromUtf8("ДУЖ №1"));
    QCOMPARE(sensors->itemText(1), QString::fromUtf8("ДУЖ №3"));
    // Asks the simulator for its present input value. The QTRY checks evaluate it again on each
    // attempt, so the expected text follows the input if it changes while waiting.
    const auto an = [&](int sensor) {
      return sim.Host().Inspect([sensor](const orvanta::sim::Controller& c) {
        const ControllerStatus s = c.Status();
        return sensor == 0 ? s.an1 : s.an3;
      });
    };
    QTRY_COMPARE_WITH_TIMEOUT(reading->text(), QStringLiteral("N=%1").arg(an(0)), kLimitMs);
    // The text is "N=" and the number. Skipping two characters leaves the number, which the bar
    // must show as well.
    QCOMPARE(Child<FuelLevelBar>(*dialog, "levelBar")->Reading(), reading->text().mid(2).toInt());

    // Choosing "ДУЖ №3" selects the controller's table for it.
    sensors->setCurrentIndex(1);
    // Changing the index from code does not emit activated(), which Qt sends only for a choice by
    // the user, so the test sends it itself.
    emit sensors->activated(1);
    auto* tableList = Child<QTableWidget>(*dialog, "tableList");
    QCOMPARE(tableList->selectedRanges().first().topRow(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(reading->text(), QStringLiteral("N=%1").arg(an(2)), kLimitMs);
    QVERIFY(Child<CalibrationChart>(*dialog, "chart")->Marker().has_value());
    // ... and selecting the controller's table for sensor 1 selects "ДУЖ №1".
    SelectRow(tableList, 1);
    QCOMPARE(sensors->currentIndex(), 0);

    dialog->points.push_back({50, 20.0});
    Button(*dialog, "newPointButton")->click();
    QVERIFY2(dialog->offeredReading > 0, "the sensor's latest reading is offered");
    // The controller has no table for sensor 1 in the file yet, so this one is accepted without a
    // message. The dialog offers the controller's ID and the sensor now selected, which is 0.
    dialog->tables.push_back({4, 1});
    Button(*dialog, "newTableButton")->click();
    QCOMPARE(dialog->offeredId, 4);
    QCOMPARE(dialog->offeredSensor, 0);
    QCOMPARE(boxes.Count(), 0);

    // The controller falls silent.
    sim.Host().Modify([](orvanta::sim::Controller& c) { c.SetFaults(0, 1, 0, false); });
    QTRY_VERIFY_WITH_TIMEOUT(!sensors->isEnabled(), 10000);
    // These two are checked without waiting, so the ID and the reading must be cleared in the same
    // step that disables the sensor list.
    QCOMPARE(id->text(), QString());
    QCOMPARE(reading->text(), QStringLiteral("N=0"));
  }

  // The reads are jobs of the line, one read each: another window's job
  // runs between two of them, and the reading goes on after it.
  void OtherJobsRunBetweenTwoReads() {
    MessageBoxScript boxes;
    SimulatedController sim;
    QVERIFY2(sim.Start(), sim.Error().c_str());
    LinkService& link = sim.Link();
    auto dialog = Open(&link);
    QTRY_COMPARE_WITH_TIMEOUT(Child<QLineEdit>(*dialog, "idEdit")->text(), QStringLiteral("4"), kLimitMs);
    QSignalSpy finished(&link, &LinkService::finished);
    const JobId other = link.Submit([](ControllerSession&, JobControl&) { return 42; });
    // The dialog's own reads finish on the same link and are in the spy too, so the job is found
    // by its ID and not by its place.
    QTRY_VERIFY_WITH_TIMEOUT(
        std::any_of(finished.begin(), finished.end(),
                    [other](const QList<QVariant>& end) { return end[0].value<JobId>() == other; }),
        kLimitMs);
    QVERIFY(dialog->isVisible());
    // The count is taken after the other job has ended. Only a further read by the dialog can
    // raise it, which shows that the poll was not stopped by that job.
    const uint32_t after = Requests(sim);
    QTRY_VERIFY_WITH_TIMEOUT(Requests(sim) > after, kLimitMs);
  }

  // Closed while open() or exec() runs it, the window sends nothing more
  // once the read under way has ended.
  void ClosingEndsThePollAndNothingIsSentAfter_data() {
    QTest::addColumn<bool>("exec");
    QTest::newRow("open") << false;
    QTest::newRow("exec") << true;
  }
  void ClosingEndsThePollAndNothingIsSentAfter() {
    QFETCH(bool, exec);
    MessageBoxScript boxes;
    SimulatedController sim;
    QVERIFY2(sim.Start(), sim.Error().c_str());
    LinkService& link = sim.Link();
    // Built directly and not through Open(), which would show it: here open() or exec() has to do
    // that.
    ScriptedCalibrationDialog dialog(link, dir_->path());
    QSignalSpy closed(&dialog, &QDialog::finished);
    auto* id = Child<QLineEdit>(dialog, "idEdit");
    if (exec) {
      // Closed from inside exec() once the controller has been found.
      QTimer closer;
      // exec() does not return until the dialog is closed, so the test cannot wait for the ID in
      // sequence. This timer looks every 20 ms from inside the dialog's event loop and clicks only
      // once the controller has been found.
      QObject::connect(&closer, &QTimer::timeout, &dialog, [&] {
        if (id->text() != QStringLiteral("4")) return;
        closer.stop();
        Button(dialog, "closeButton")->click();
      });
      closer.start(20);
      QTimer giveUp;  // a window that never finds the controller fails the test instead of hanging it
      giveUp.setSingleShot(true);
      QObject::connect(&giveUp, &QTimer::timeout, &dialog, [&] { dialog.done(QDialog::Rejected); });
      giveUp.start(kLimitMs);
      // The close button ends the dialog with Accepted and the time limit with Rejected, so the
      // result tells which of the two closed it.
      QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    } else {
      dialog.open();
      QTRY_COMPARE_WITH_TIMEOUT(id->text(), QStringLiteral("4"), kLimitMs);
      Button(dialog, "closeButton")->click();
    }
    // After open() the click may return before the dialog has finished, because a read can still
    // be under way. The signal has to come exactly once.
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kLimitMs);
    QVERIFY(!dialog.isVisible());
    // The read under way may still send requests, so the link must be idle before the count to
    // compare with is taken.
    QTRY_VERIFY_WITH_TIMEOUT(!link.Busy(), kLimitMs);
    // Nothing comes after: over three of the reading's periods (the one span
    // a timer the window left running would show in) no request goes out.
    const uint32_t sent = Requests(sim);
    // qWait() keeps the event loop running, so a timer left behind could fire and its request
    // would show in the count.
    QTest::qWait(3 * CalibrationDialog::kPollMs);
    QCOMPARE(Requests(sim), sent);
  }
};

// Creates the QApplication that widgets need before the tests run. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CalibrationDialogTest)
#include "calibration_dialog_test.moc"
