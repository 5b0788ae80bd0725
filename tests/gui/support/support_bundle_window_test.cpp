// The support bundle from the desktop program: the progress window makes
// the same ZIP as the command line against a password-protected simulated
// controller (each file listed and readable, no secret in any of them), the
// reduced bundle without a controller, the notice that tells the outcome,
// and a bundle stopped before it ran, which writes nothing.
#ifndef ORVANTA_SUPPORT_BUNDLE
#include <QTest>

// A build without libzip has no support bundle.
class SupportBundleWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void NoBundleInThisBuild() { QSKIP("built without libzip"); }
};

#else
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <sys/stat.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "common/gui_test_support.h"
#include "config/text_fields.h"
#include "controller/operations.h"
#include "support/save_path.h"
#include "support/support_bundle_dialog.h"
#include "support/zip_entries.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;

namespace {
// Where the bundle's port stands when there is no controller to ask.
enum BundlePort { kNoPort, kSilentPort, kPortGone };

constexpr const char* kPassword = "Kq7#pWz";
constexpr const char* kSimPin = "73914682";
constexpr const char* kInternetPassword = "NetPw93xq";

const std::vector<std::string> kWithController = {
    "README.txt",       "program.txt",       "port-check.txt",    "exchange-log.txt", "controller.txt",
    "diagnostics.json", "configuration.ovp", "configuration.txt", "reports.csv",      "reports.gpx"};
const std::vector<std::string> kWithoutController = {"README.txt", "program.txt", "port-check.txt",
                                                     "exchange-log.txt"};

int Lines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

// The track points of a GPX file; -1 when it is not well-formed XML.
int TrackPoints(const std::string& gpx) {
  QXmlStreamReader reader(QByteArray::fromStdString(gpx));
  int points = 0;
  while (!reader.atEnd())
    if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("trkpt")) ++points;
  return reader.hasError() ? -1 : points;
}

mode_t Mode(const QString& path) {
  struct stat info {};
  return ::stat(path.toLocal8Bit().constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// Runs the window as the program does and waits for the outcome.
bool RunBundle(SupportBundleDialog& dialog) {
  QSignalSpy finished(&dialog, &SupportBundleDialog::bundleFinished);
  dialog.open();
  return finished.wait(120000);
}

}  // namespace

class SupportBundleWindowTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

  QString File(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

 private slots:
  void cleanup() { SetSavePathChooser({}); }

  // Everything support asks for, from a controller whose configuration
  // holds a SIM PIN and an internet password behind an access password.
  void HoldsWhatTheControllerTells() {
    MessageBoxScript boxes;
    orvanta::sim::Options options;
    options.password = kPassword;
    SimulatedController sim(options);
    QVERIFY2(sim.Start(), sim.Error().c_str());
    LinkService& link = sim.Link(kPassword);
    {
      // The secrets go into the controller first.
      auto written = std::make_shared<int>(0);
      link.Submit([written](orvanta::ControllerSession& session, JobControl&) {
        DeviceConfig config{};
        if (session.Repeatable([&] { return ReadConfiguration(session.Engine(), &config, false); }) <= 0) return 0;
        SetSimPin(&config, kSimPin);
        SetText(&config, GprsTextField::Password, kInternetPassword);
        *written = session.Once([&] { return WriteConfiguration(session.Engine(), config); });
        return *written;
      });
      QTRY_VERIFY_WITH_TIMEOUT(!link.Busy(), 20000);
      QCOMPARE(*written, 1);
    }

    const QString path = File("with-controller.zip");
    SupportBundleDialog dialog(link, path, sim.DevicePath());
    QVERIFY(RunBundle(dialog));
    QVERIFY(dialog.Outcome() && dialog.Outcome()->written);
    QVERIFY(dialog.Outcome()->controllerAnswered);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QVERIFY2(dialog.CounterText().endsWith(QStringLiteral("/ 1000")), qPrintable(dialog.CounterText()));
    QCOMPARE(Mode(path), mode_t(0600));
    // The notice names the file.
    QCOMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Texts().first().contains(path), qPrintable(boxes.Texts().first()));

    const std::optional<ZipEntries> bundle = ReadZip(path.toStdString());
    QVERIFY(bundle);
    QCOMPARE(Names(*bundle), kWithController);
    const std::string readme = Content(*bundle, "README.txt");
    for (const std::string& name : kWithController)
      if (name != "README.txt") QVERIFY2(readme.find("  " + name + "\n") != std::string::npos, name.c_str());
    QVERIFY(Content(*bundle, "program.txt").find("orvanta-setup ") != std::string::npos);
    const auto diagnostics = nlohmann::json::parse(Content(*bundle, "diagnostics.json"), nullptr, false);
    QVERIFY(!diagnostics.is_discarded());
    QCOMPARE(diagnostics["controllerId"].get<int>(), 4);
    QVERIFY(diagnostics["status"].is_object() && diagnostics["stats"].is_object());
    const std::string configuration = Content(*bundle, "configuration.txt");
    QVERIFY(configuration.find("simPin: set") != std::string::npos);
    QCOMPARE(Lines(Content(*bundle, "reports.csv")), 1001);  // a heading and the last 1000 reports
    QCOMPARE(TrackPoints(Content(*bundle, "reports.gpx")), 1000);
    const std::string log = Content(*bundle, "exchange-log.txt");
    QVERIFY(log.find(" names=report-block ") != std::string::npos);

    // No secret in any file, nor in what the window and the notice show.
    for (const char* secret : {kPassword, kSimPin, kInternetPassword}) {
      for (const auto& [name, content] : *bundle)
        QVERIFY2(content.find(secret) == std::string::npos, (name + " holds " + secret).c_str());
      QVERIFY(!boxes.Texts().first().contains(QString::fromLatin1(secret)));
    }
  }

  // Without a controller the bundle holds what the program knows and says
  // why the rest is missing: no port chosen, a port where nobody answers, or
  // a port that has gone (the adapter pulled), each in its own words.
  void HoldsWhatTheProgramKnowsWithoutAController_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("notWhy");
    QTest::newRow("no port") << int(kNoPort) << QStringLiteral("порт не выбран") << QStringLiteral("не отвечает");
    QTest::newRow("silent port") << int(kSilentPort) << QStringLiteral("не отвечает")
                                 << QStringLiteral("не найден или занят");
    QTest::newRow("port gone") << int(kPortGone) << QStringLiteral("не найден или занят")
                               << QStringLiteral("не отвечает");
  }
  void HoldsWhatTheProgramKnowsWithoutAController() {
    QFETCH(int, port);
    QFETCH(QString, why);
    QFETCH(QString, notWhy);
    const bool portOpen = port != kNoPort;
    MessageBoxScript boxes;
    SimulatedController sim;
    std::unique_ptr<LinkService> absent;
    LinkService* link = nullptr;
    if (portOpen) {
      QVERIFY2(sim.Start(), sim.Error().c_str());
      link = &sim.Link();
      if (port == kSilentPort) sim.Host().Modify([](orvanta::sim::Controller& c) { c.SetFaults(0, 1, 0, false); });
      if (port == kPortGone) sim.Host().Stop();  // its device path now leads nowhere
    } else {
      absent = std::make_unique<LinkService>(std::make_unique<orvanta::ControllerSession>());
      link = absent.get();
    }
    const QString path = File(portOpen ? "silent.zip" : "no-port.zip");
    SupportBundleDialog dialog(*link, path, portOpen ? sim.DevicePath() : std::string());
    QVERIFY(RunBundle(dialog));
    QVERIFY(dialog.Outcome() && dialog.Outcome()->written);
    QVERIFY(!dialog.Outcome()->controllerAnswered);
    QCOMPARE(Mode(path), mode_t(0600));
    const std::optional<ZipEntries> bundle = ReadZip(path.toStdString());
    QVERIFY(bundle);
    QCOMPARE(Names(*bundle), kWithoutController);
    const QString readme = QString::fromStdString(Content(*bundle, "README.txt"));
    QVERIFY2(readme.contains(why) && !readme.contains(notWhy), qPrintable(readme));
    QCOMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Texts().first().contains(why) && !boxes.Texts().first().contains(notWhy),
             qPrintable(boxes.Texts().first()));
    QVERIFY(Lines(Content(*bundle, "port-check.txt")) > 0);
  }

  // A file that cannot be written is told as such.
  void TellsAFileThatCannotBeWritten() {
    MessageBoxScript boxes;
    LinkService absent(std::make_unique<orvanta::ControllerSession>());
    const QString path = File("no/such/folder/bundle.zip");
    SupportBundleDialog dialog(absent, path, std::string());
    QVERIFY(RunBundle(dialog));
    QVERIFY(dialog.Outcome() && !dialog.Outcome()->written);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Boxes().front().icon, orvanta::MessageIcon::kError);
    QVERIFY(boxes.Texts().first().contains(path));
  }

  // "Прервать" before the job has run: nothing is gathered or written.
  void AbortedWritesNothing() {
    MessageBoxScript boxes;
    SimulatedController sim;
    QVERIFY2(sim.Start(), sim.Error().c_str());
    LinkService& link = sim.Link();
    // A job ahead of the bundle's keeps it queued until the window has closed.
    auto release = std::make_shared<std::atomic<bool>>(false);
    link.Submit([release](orvanta::ControllerSession&, JobControl& control) {
      while (!*release && !control.Pause(5)) {
      }
      return 1;
    });
    const QString path = File("aborted.zip");
    {
      SupportBundleDialog dialog(link, path, sim.DevicePath());
      dialog.open();
      dialog.findChild<QPushButton*>(QStringLiteral("abortButton"))->click();
      QVERIFY(!dialog.isVisible());
      QVERIFY(!dialog.JobsRunning());
    }
    *release = true;
    QTRY_VERIFY_WITH_TIMEOUT(!link.Busy(), kLineLimitMs);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(boxes.Count(), 0);
  }

  // The save dialog is offered a dated ZIP name; a name typed without its
  // extension gets it.
  void SuggestsADatedZipFile() {
    QString suggested;
    SetSavePathChooser([&](QWidget*, const QString&, const QString& suggestion, const QString&) {
      suggested = suggestion;
      return File("typed-without-extension");
    });
    QCOMPARE(SupportBundleDialog::ChoosePath(nullptr), File("typed-without-extension.zip"));
    QVERIFY2(suggested.endsWith(QStringLiteral("orvanta-support-%1.zip")
                                    .arg(QDate::currentDate().toString(Qt::ISODate))),
             qPrintable(suggested));
  }
};

#endif

QTEST_MAIN(SupportBundleWindowTest)
#include "support_bundle_window_test.moc"
