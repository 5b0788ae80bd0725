// The settings as the window keeps them: a data folder that cannot be
// written is told once per run of failures (the port state saves the
// settings at every retry of a lost port), and the values stay in memory.
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "app/settings_store.h"
#include "common/temp_dir.h"

using namespace orvanta;
using namespace orvanta::gui;

class SettingsStoreTest : public QObject {
  Q_OBJECT

 private slots:
  void UnwritableFolderIsToldOnceUntilASaveSucceeds() {
    testutil::TempDir dir;
    const std::filesystem::path folder = dir / "data";
    testutil::WriteAll(folder, "a file where the folder should be");
    std::vector<std::string> told;
    SettingsStore store(folder, [&](MessageIcon, const std::string& text) { told.push_back(text); });
    store.Values().comPort = 7;
    for (int retry = 0; retry < 3; ++retry) QVERIFY(!store.Save(true));
    QCOMPARE(int(told.size()), 1);
    QVERIFY(told[0].find("Файл: " + (folder / "orvanta.ini").string()) != std::string::npos);
    QCOMPARE(store.Values().comPort, 7);

    std::filesystem::remove(folder);
    std::filesystem::create_directory(folder);
    QVERIFY(store.Save(true));
    QVERIFY(testutil::ReadAll(folder / "orvanta.ini").find("COM=7\r\n") != std::string::npos);

    // A new failure after a good save is told again.
    std::filesystem::remove_all(folder);
    testutil::WriteAll(folder, "again");
    store.Values().comPort = 8;
    QVERIFY(!store.Save(true));
    QCOMPARE(int(told.size()), 2);
  }
};

QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "settings_store_test.moc"
