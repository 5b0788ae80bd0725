// The commissioning window in the middle of a run against the simulated
// vehicle (the first output switched on, its question open), and the first
// page of the certificate of a finished run, rendered with pdftoppm. With
// ORVANTA_SCREENSHOT_DIR set, the pictures are saved there
// (commissioning.png, commissioning-certificate.png).
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "certificate_writer.h"
#include "commissioning/commissioning_fixture.h"
#include "commissioning/vehicle_panel.h"
#include "common/screenshot_file.h"
#include "common/screenshot_language.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;
using namespace orvanta::commissioning;

// Runs one commissioning of a simulated vehicle and takes two pictures on the way. DriveUntil
// plays the technician: it is called once to stop at the first yes/no question, where the window
// is pictured, and again with a condition that never holds, which carries the same run to its end.
// The finished record is then written as a PDF, turned into an image by pdftoppm and saved. The
// second call picks up the question the first one left unanswered.
class CommissioningScreenshotsTest : public QObject {
  Q_OBJECT

  static QString Folder(QTemporaryDir& scratch) {
    const QString named = qEnvironmentVariable("ORVANTA_SCREENSHOT_DIR");
    return named.isEmpty() ? scratch.path() : named;
  }

  // Answers every prompt as a technician whose vehicle works, until `stop`
  // says this prompt is where the picture is taken.
  static bool DriveUntil(TestCommissioningWindow& window, SimulatedVehicle& vehicle,
                         const std::function<bool(const Prompt&)>& stop) {
    for (;;) {
      if (!QTest::qWaitFor([&] { return !window.Running() || window.OpenPrompt(); }, kLimitMs)) return false;
      // The end of the run also counts as success, which is how the second call returns although
      // its condition never holds. Only a wait that times out gives false.
      if (!window.Running()) return true;
      const Prompt prompt = *window.OpenPrompt();
      if (stop(prompt)) return true;
      const std::string& text = prompt.text.pattern;
      // The pattern is compared in Russian whichever language the pictures use. These instructions
      // get no Answer; the changed state of the vehicle is the reply.
      if (text == "Включите зажигание") vehicle.Control("ignition on");
      if (text == "Выключите зажигание") vehicle.Control("ignition off");
      if (text == "Пошевелите контроллер") vehicle.Control("motion on");
      if (prompt.kind == PromptKind::kYesNo || prompt.kind == PromptKind::kVehicle) window.Answer(AnswerKind::kYes);
      if (prompt.kind == PromptKind::kAfterFailure) window.Answer(AnswerKind::kNext);
      // Waits for this prompt to go or be replaced; otherwise the next round could answer the same
      // one twice.
      if (!QTest::qWaitFor([&] { return !window.OpenPrompt() || window.OpenPrompt()->id != prompt.id; }, kLimitMs))
        return false;
    }
  }

 private slots:
  void initTestCase() { QVERIFY(InstallScreenshotLanguage()); }

  void RenderTheWindowAndACertificate() {
    MessageBoxScript boxes;
    SimulatedVehicle vehicle;
    QVERIFY2(vehicle.Start(), vehicle.Error().c_str());
    // Starts with ignition and motion off, so that the instructions to switch on and to move bring
    // a real change.
    vehicle.Control("ignition off");
    vehicle.Control("motion off");
    vehicle.Control("fix 3d 55.75583 37.61730");
    QTemporaryDir data;
    TestCommissioningWindow window(vehicle.Link(), PathFromUtf8(data.path().toStdString()));
    const bool english = ScreenshotLanguage() == text::Language::kEnglish;
    // Filled in before the start, so that the vehicle prompt can be answered with a plain yes.
    window.Vehicle().SetForm({english ? "A123BC 77" : "А123ВС 77", "XTA21099071234567",
                              english ? "GAZelle Next" : "ГАЗель Next", "48210",
                              english ? "Vector Ltd" : "ООО «Вектор»", english ? "P. Petrov" : "Петров П. П.", ""});
    window.resize(1100, 720);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.Start();
    QVERIFY(DriveUntil(window, vehicle, [](const Prompt& p) { return p.kind == PromptKind::kYesNo; }));
    QVERIFY_SCREENSHOT(window, "commissioning.png");

    // The rest of the run, then the certificate's first page.
    QVERIFY(DriveUntil(window, vehicle, [](const Prompt&) { return false; }));
    QVERIFY(!window.Record().steps.empty());
    QTemporaryDir scratch;
    const QString pdf = scratch.filePath(QStringLiteral("certificate.pdf"));
    std::string why;
    QVERIFY2(certificate::WriteCertificate(window.Record(), ScreenshotLanguage(), PathFromUtf8(pdf.toStdString()), &why),
             why.c_str());
    const QString prefix = scratch.filePath(QStringLiteral("page"));
    // Renders page 1 only, at 80 dpi. With -singlefile the output is the prefix plus .png, without
    // a page number, which is the name loaded below.
    QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"),
                               {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"), QStringLiteral("1"),
                                QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                QStringLiteral("-png"), pdf, prefix}),
             0);
    const QImage page(prefix + QStringLiteral(".png"));
    // At 80 dpi, 500 pixels are 6.25 inches; an A4 page comes to about 661. An image that failed
    // to load has width 0 and fails here too.
    QVERIFY(page.width() > 500);
    const QDir folder(Folder(scratch));
    // The path "." creates the folder itself, with any missing parents, and succeeds if it already
    // exists.
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    QVERIFY(page.save(folder.filePath(QStringLiteral("commissioning-certificate.png"))));
  }
};

QTEST_MAIN(CommissioningScreenshotsTest)
#include "commissioning_screenshots_test.moc"
