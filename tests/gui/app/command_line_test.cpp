// orvanta-setup's --help and --version as a shell runs them: answered with
// status 0 on stdout, wherever they stand among the arguments, in an
// environment with no display at all (no DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM), where starting the window system would end the program;
// a window name --open does not know refused as a usage error.
#include <QProcess>
#include <QTest>

#include "version/version.h"

using namespace orvanta;

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void AnswersWithoutADisplay_data() {
    const QString version = QString::fromUtf8(orvanta::kVersion.data(), qsizetype(orvanta::kVersion.size()));
    const QString usage = QStringLiteral("usage: orvanta-setup [--port PATH] [--data-dir DIR] [--lang ru|en] [--open WINDOW]");
    const QString usageEnd = QStringLiteral("  --version       print the version and exit");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("--version") << QStringList{"--version"} << "orvanta-setup " + version << "orvanta core " + version;
    QTest::newRow("--version after options") << QStringList{"--port", "/dev/ttyUSB0", "--lang", "en", "--version"}
                                             << "orvanta-setup " + version << "orvanta core " + version;
    QTest::newRow("--help") << QStringList{"--help"} << usage << usageEnd;
    QTest::newRow("-h") << QStringList{"-h"} << usage << usageEnd;
    QTest::newRow("--help after options") << QStringList{"--data-dir", "/nonexistent", "--help"} << usage << usageEnd;
  }

  void AnswersWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, firstLine);
    QFETCH(QString, lastLine);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only this copy loses the variables; the test's own environment keeps them.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ORVANTA_BINARY_DIR "/gui/orvanta-setup"), arguments);
    QVERIFY2(program.waitForFinished(30000), qPrintable(program.errorString()));
    const QString err = QString::fromUtf8(program.readAllStandardError());
    // An exit code means something only after a normal exit, so the exit status is tested first.
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, qPrintable(err));
    QVERIFY2(err.isEmpty(), qPrintable(err));
    const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split('\n');
    // Splitting "a\nb\n" gives "a", "b" and an empty string. The empty last element shows that the
    // output ends with a newline, and three elements make the index size - 2 below valid.
    QVERIFY2(lines.size() >= 3 && lines.last().isEmpty(), qPrintable(lines.join('\n')));
    QCOMPARE(lines.first(), firstLine);
    QCOMPARE(lines[lines.size() - 2], lastLine);
  }

  // --open names a window of the service menu: anything else is a usage
  // error (status 2) that says what it takes, before any window opens.
  void RefusesAnUnknownWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown name") << QStringList{"--open", "settings"}
                                  << "orvanta-setup: --open takes one of diagnostics, reports, firmware, calibration";
    QTest::newRow("capitals") << QStringList{"--open", "Diagnostics"} << "not \"Diagnostics\"";
    QTest::newRow("empty") << QStringList{"--open="} << "not \"\"";
    QTest::newRow("missing value") << QStringList{"--open"} << "orvanta-setup: Missing value after '--open'.";
  }
  void RefusesAnUnknownWindow() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ORVANTA_BINARY_DIR "/gui/orvanta-setup"), arguments);
    QVERIFY2(program.waitForFinished(30000), qPrintable(program.errorString()));
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 2);
    QVERIFY2(err.contains(message), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("usage: orvanta-setup")), qPrintable(err));
  }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
