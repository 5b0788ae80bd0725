// The commissioning window against a simulated vehicle, worked with the
// keyboard alone in both languages: the run started with its Alt key, each
// instruction carried out on the vehicle and each question answered with
// the Alt key of "Да"/"Нет"/"Пропустить"/"Повторить", the vehicle typed into
// the form, a failed step repeated, the certificate saved and the history
// listing the run; Tab reaches every control and leaves every list; the
// window closed in the middle of a step leaves the output as it was.
#include <QAbstractScrollArea>
#include <QFileInfo>
#include <QLabel>
#include <QTabBar>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include "app/translation.h"
#include "commissioning/commissioning_fixture.h"
#include "commissioning/history_panel.h"
#include "commissioning/journal.h"
#include "commissioning/step_table.h"
#include "commissioning/vehicle_panel.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;
using namespace orvanta::commissioning;

namespace {

struct Keys {
  Qt::Key start, yes, no, skip, repeat, plate, vin, certificate;
};
// The Alt keys of the Russian and the English window.
constexpr Keys kRussianKeys{Qt::Key(0x421), Qt::Key(0x414), Qt::Key(0x41D), Qt::Key(0x41E), Qt::Key(0x41F),
                            Qt::Key(0x413), Qt::Key_V, Qt::Key(0x415)};
constexpr Keys kEnglishKeys{Qt::Key_S, Qt::Key_Y, Qt::Key_N, Qt::Key_K, Qt::Key_R, Qt::Key_P, Qt::Key_V, Qt::Key_C};

}  // namespace

class CommissioningWindowTest : public QObject {
  Q_OBJECT

  QTranslator* english_ = nullptr;

  bool English() const {
    const char* tag = QTest::currentDataTag();
    return tag && qstrcmp(tag, "en") == 0;
  }
  const Keys& Key() const { return English() ? kEnglishKeys : kRussianKeys; }

  static void AddLanguages() {
    QTest::addColumn<bool>("english");
    QTest::newRow("ru") << false;
    QTest::newRow("en") << true;
  }

 private slots:
  void init() {
    const bool english = English();
    if (english && !english_) {
      english_ = new QTranslator(this);
      QVERIFY(english_->load(QString::fromLatin1(kEnglishTranslationResource)));
      QCoreApplication::installTranslator(english_);
    } else if (!english && english_) {
      QCoreApplication::removeTranslator(english_);
      delete english_;
      english_ = nullptr;
    }
    text::SetUserLanguage(english ? text::Language::kEnglish : text::Language::kRussian);
  }

  void KeyboardAloneCommissionsTheVehicle_data() { AddLanguages(); }
  void KeyboardAloneCommissionsTheVehicle() {
    MessageBoxScript boxes;
    SimulatedVehicle vehicle;
    QVERIFY2(vehicle.Start(), vehicle.Error().c_str());
    vehicle.Control("ignition off");
    vehicle.Control("motion off");
    QTemporaryDir data;
    TestCommissioningWindow window(vehicle.Link(), PathFromUtf8(data.path().toStdString()));
    window.certificatePath = data.filePath(QStringLiteral("certificate.pdf"));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    PressAlt(&window, Key().start);  // a mnemonic clicks its button a moment later
    QTRY_VERIFY_WITH_TIMEOUT(window.Running(), kLimitMs);
    bool outputFailedOnce = false;
    bool typedVehicle = false;
    while (window.Running()) {
      QTRY_VERIFY_WITH_TIMEOUT(!window.Running() || window.OpenPrompt(), kLimitMs);
      if (!window.Running()) break;
      const Prompt prompt = *window.OpenPrompt();
      const std::string& text = prompt.text.pattern;
      switch (prompt.kind) {
        case PromptKind::kWait: break;
        case PromptKind::kAct:
          if (text == "Включите зажигание") vehicle.Control("ignition on");
          if (text == "Выключите зажигание") vehicle.Control("ignition off");
          if (text == "Пошевелите контроллер") vehicle.Control("motion on");
          break;
        case PromptKind::kYesNo:
          // The load on OUT2 does not react the first time; OUT4 has none.
          if (prompt.step.line == 2 && !outputFailedOnce) {
            outputFailedOnce = true;
            PressAlt(&window, Key().no);
          } else if (prompt.step.line == 4) {
            QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("skipReason")), QStringLiteral("no load"));
            PressAlt(&window, Key().skip);
          } else {
            PressAlt(&window, Key().yes);
          }
          break;
        case PromptKind::kAfterFailure:
          QCOMPARE(prompt.step, (StepId{StepKind::kOutput, 2}));
          PressAlt(&window, Key().repeat);
          break;
        case PromptKind::kVehicle:
          QCOMPARE(window.findChild<QTabWidget*>(QStringLiteral("commissioningTabs"))->currentWidget(),
                   &window.Vehicle());
          PressAlt(&window, Key().plate);
          Type(QApplication::focusWidget(), QStringLiteral("А123ВС 77"));
          PressAlt(&window, Key().vin);
          // A VIN with an O is refused where it is typed; the corrected one goes.
          Type(QApplication::focusWidget(), QStringLiteral("XTA21O99071234567"));
          QVERIFY(!window.Vehicle().Problem().isEmpty());
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
          Type(QApplication::focusWidget(), QStringLiteral("XTA21099071234567"));
          QVERIFY(window.Vehicle().Problem().isEmpty());
          typedVehicle = true;
          PressAlt(&window, Key().yes);
          break;
      }
      // The run moves on to its next prompt (or ends) once it has what it asked for.
      QTRY_VERIFY_WITH_TIMEOUT(!window.Running() || !window.OpenPrompt() || window.OpenPrompt()->id != prompt.id,
                               kLimitMs);
      QVERIFY(boxes.Texts().isEmpty());
    }
    QVERIFY(typedVehicle);
    const RunRecord& run = window.Record();
    QCOMPARE(QString::fromStdString(RunResultKey(run)), QStringLiteral("passed"));
    QCOMPARE(run.Find({StepKind::kOutput, 2})->attempts, 2);
    QCOMPARE(run.Find({StepKind::kOutput, 4})->state, StepState::kSkipped);
    QCOMPARE(QString::fromStdString(run.Find({StepKind::kOutput, 4})->skipReason), QStringLiteral("no load"));
    QCOMPARE(QString::fromStdString(run.vehicle.vin), QStringLiteral("XTA21099071234567"));
    QCOMPARE(window.Instruction(), English() ? QStringLiteral("Check finished: every step passed.")
                                             : QStringLiteral("Проверка завершена: все шаги пройдены."));

    // The certificate, named after the plate.
    QSignalSpy saved(&window, &CommissioningWindow::certificateSaved);
    PressAlt(&window, Key().certificate);
    QVERIFY(saved.wait(kLimitMs));
    QVERIFY(saved[0][0].toBool());
    QVERIFY(QFileInfo(window.certificatePath).size() > 1000);
    QVERIFY2(window.suggested.contains(QStringLiteral("А123ВС 77")), qPrintable(window.suggested));

    // The history of the controller lists this run.
    auto* history = window.findChild<QTableWidget*>(QStringLiteral("historyList"));
    QCOMPARE(history->rowCount(), 1);
    QCOMPARE(history->item(0, 4)->text(), QString::fromStdString(run.runId));
  }

  void TabReachesEveryControlAndLeavesEveryList_data() { AddLanguages(); }
  void TabReachesEveryControlAndLeavesEveryList() {
    MessageBoxScript boxes;
    LinkService absent(std::make_unique<ControllerSession>());
    QTemporaryDir data;
    CommissioningWindow window(absent, PathFromUtf8(data.path().toStdString()));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("commissioningTabs"));
    for (int page = 0; page < tabs->count(); ++page) {
      tabs->setCurrentIndex(page);
      QWidget* first = window.findChild<QWidget*>(QStringLiteral("profileCombo"));
      first->setFocus(Qt::TabFocusReason);
      QList<QWidget*> visited{first};
      for (int step = 0; step < 100; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == first) break;
        visited << QApplication::focusWidget();
      }
      QCOMPARE(QApplication::focusWidget(), first);  // round the window, out of every list
      for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus) ||
            widget->focusProxy())
          continue;
        if (qobject_cast<QAbstractScrollArea*>(widget->parentWidget())) continue;  // a list's own viewport
        QVERIFY2(visited.contains(widget), qPrintable(widget->objectName() + QStringLiteral(" never reached")));
      }
    }
  }

  void ClosingInTheMiddleLeavesTheOutputAsItWas() {
    MessageBoxScript boxes;
    SimulatedVehicle vehicle;
    QVERIFY2(vehicle.Start(), vehicle.Error().c_str());
    vehicle.Control("ignition off");
    QTemporaryDir data;
    LinkService& link = vehicle.Link();
    {
      TestCommissioningWindow window(link, PathFromUtf8(data.path().toStdString()));
      window.show();
      window.Start();
      // Yes to everything until OUT1 is on and its question is open.
      for (;;) {
        QTRY_VERIFY_WITH_TIMEOUT(window.OpenPrompt(), kLimitMs);
        const Prompt prompt = *window.OpenPrompt();
        if (prompt.kind == PromptKind::kYesNo) break;
        if (prompt.text.pattern == "Включите зажигание") vehicle.Control("ignition on");
        if (prompt.text.pattern == "Выключите зажигание") vehicle.Control("ignition off");
        if (prompt.text.pattern == "Пошевелите контроллер") vehicle.Control("motion on");
        QTRY_VERIFY_WITH_TIMEOUT(!window.OpenPrompt() || window.OpenPrompt()->id != prompt.id, kLimitMs);
      }
      QVERIFY(vehicle.Host().Inspect([](const orvanta::sim::Controller& c) { return c.Status().outputs & 1; }));
      window.reject();  // closes at once; the job ends at its next wait
    }
    QTRY_VERIFY_WITH_TIMEOUT(!link.Busy(), kLimitMs);
    QCOMPARE(vehicle.Host().Inspect([](const orvanta::sim::Controller& c) { return c.Status().outputs & 1; }), 0);
    // The journal keeps what had ended before the window closed.
    const auto runs = CommissioningJournal(PathFromUtf8(data.filePath(QStringLiteral("production.sqlite")).toStdString()))
                          .RunsOfController(vehicle.Host().Inspect([](const orvanta::sim::Controller& c) {
                            return std::string(c.Status().imei);
                          }));
    QCOMPARE(runs.size(), size_t(1));
    QCOMPARE(QString::fromStdString(runs[0].result), QStringLiteral("unfinished"));
  }
};

QTEST_MAIN(CommissioningWindowTest)
#include "commissioning_window_test.moc"
