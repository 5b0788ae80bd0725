// The map's part of "Установки": an address without {z}/{x}/{y} or not
// http/https is told at once and cannot be applied; a map file that is no
// map is told; the values round-trip, and the check box turns online maps
// on and off without losing the address.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/settings_dialog.h"
#include "maps/map_settings_box.h"

using namespace orvanta;
using namespace orvanta::gui;

namespace {
QString U(const char* text) { return QString::fromUtf8(text); }
}  // namespace

class MapSettingsTest : public QObject {
  Q_OBJECT
 private slots:
  void BadAddressesCannotBeAppliedAndAreTold() {
    SettingsDialog dialog(false, nullptr);
    dialog.SetMapSettings(maps::MapSettings{});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* url = dialog.findChild<QLineEdit*>(QStringLiteral("tileUrl"));
    auto* apply = dialog.findChild<QPushButton*>(QStringLiteral("apply"));
    auto* problem = dialog.findChild<QLabel*>(QStringLiteral("mapProblem"));
    QVERIFY(apply->isEnabled());
    QVERIFY(problem->isHidden());

    struct Case {
      const char* address;
      const char* problem;  // empty: acceptable
    };
    const Case cases[] = {
        {"https://tiles.example/{z}/{x}.png", "Адрес тайлов: в адресе нет {y}"},
        {"file:///srv/tiles/{z}/{x}/{y}.png", "Адрес тайлов: адрес должен начинаться с http:// или https://"},
        {"https://tiles.example/{s}/{z}/{x}/{y}.png", "Адрес тайлов: в адресе неизвестная подстановка в {}"},
        {"http://127.0.0.1:8080/{z}/{x}/{y}.png", ""},
        {"", ""},  // empty: online maps off
    };
    for (const Case& c : cases) {
      url->setText(U(c.address));
      QCOMPARE(apply->isEnabled(), *c.problem == 0);
      QCOMPARE(problem->isVisible(), *c.problem != 0);
      if (*c.problem) QCOMPARE(problem->text(), U(c.problem));
    }
    url->setText(U("https://tiles.example/{z}/{x}.png"));
    // Online maps off: the address is not used, so it does not stop the dialog.
    dialog.findChild<QCheckBox*>(QStringLiteral("onlineMaps"))->setChecked(false);
    QVERIFY(apply->isEnabled());
    QVERIFY(!url->isEnabled());
  }

  void ValuesRoundTripAndAMapFileThatIsNoMapIsTold() {
    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("заметки.mbtiles"));
    {
      QFile file(notes);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("not a database");
    }
    maps::MapSettings values;
    values.tileUrl = "https://tiles.example/{z}/{x}/{y}.png";
    values.tileAttribution = "© Депо";
    values.mapFile = notes.toStdString();
    values.online = maps::OnlineMapsAnswer::kNotAsked;

    MapSettingsBox box;
    box.SetValues(values);
    QCOMPARE(box.Values(), values);
    QCOMPARE(box.Problem(), U("Файл карты: это не файл MBTiles (не база SQLite)"));
    QVERIFY(box.Acceptable());  // the file is told, the rest still applies

    box.findChild<QCheckBox*>(QStringLiteral("onlineMaps"))->setChecked(false);
    maps::MapSettings off = values;
    off.online = maps::OnlineMapsAnswer::kOff;
    QCOMPARE(box.Values(), off);
    box.SetValues(off);
    box.findChild<QCheckBox*>(QStringLiteral("onlineMaps"))->setChecked(true);
    QCOMPARE(box.Values().online, maps::OnlineMapsAnswer::kOn);  // turned on here: nothing left to ask
    QCOMPARE(box.Values().tileUrl, values.tileUrl);
  }
};

QTEST_MAIN(MapSettingsTest)
#include "map_settings_test.moc"
