// Handling the map: wheel, +/-, drag, arrows and Home; following the newest
// report in real time until the user moves the map; the scale bar's whole
// numbers; the first-use notice that blocks nothing; the PNG picture with
// the attribution.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWheelEvent>
#include <optional>

#include "maps/map_fixture.h"
#include "maps/scale_bar.h"
#include "reports/report_export_dialog.h"
#include "reports/report_saving.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;

namespace {

// Sends one vertical wheel turn straight to the widget. sendEvent delivers before it returns, so
// the caller can read the new viewport on the next line. An angle of 120 is one notch of an
// ordinary mouse wheel in Qt.
void Wheel(QWidget* widget, QPoint at, int angle) {
  QWheelEvent event(at, widget->mapToGlobal(at), {}, {0, angle}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QApplication::sendEvent(widget, &event);
}

// Goes by way of the halfway point, so the widget sees the mouse travel and not just a jump: from
// (200, 150) to (260, 110) it passes (230, 130).
void Drag(QWidget* widget, QPoint from, QPoint to) {
  QTest::mousePress(widget, Qt::LeftButton, {}, from);
  QTest::mouseMove(widget, from + (to - from) / 2);
  QTest::mouseMove(widget, to);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

// Only the second report's position is replaced; its other fields and the whole first report stay
// as TownDrive makes them.
std::vector<ReportPoint> LongHaul() {
  // Moscow to Vladivostok: thousands of kilometres across the view.
  std::vector<ReportPoint> reports = TownDrive(2);
  reports[1].latitude = 43.1;
  reports[1].longitude = 131.9;
  return reports;
}

}  // namespace

// Each slot builds its own TrackOnMap, so the tests share no map state. Input goes through real Qt
// events, and the result is read back from the view's viewport, texts and pictures.
class MapViewTest : public QObject {
  Q_OBJECT
 private slots:
  void WheelKeysAndDragMoveTheMapAndHomeFitsAgain() {
    TrackOnMap map(nullptr);  // the plain canvas handles the same way
    QVERIFY(map.Show());
    // A copy, not a reference: it keeps the fitted zoom and centre for comparison after the view
    // has moved on.
    const maps::MapViewport fitted = map.view.Viewport();
    QVERIFY(!map.view.UserMoved());

    // The wheel zooms in at the mouse: the ground under it stays there.
    const QPoint at(120, 90);
    // The ground point is taken with the viewport from before the wheel and projected with the one
    // after it. Landing within half a pixel of the mouse shows that the zoom was anchored there
    // and not at the centre.
    const maps::WorldPoint under = fitted.ToWorld(at.x(), at.y());
    Wheel(&map.view, at, 120);
    QCOMPARE(map.view.Viewport().Zoom(), fitted.Zoom() + 1);
    const maps::ScreenPoint again = map.view.Viewport().ToScreen(under);
    QVERIFY(std::abs(again.x - at.x()) < 0.5 && std::abs(again.y - at.y()) < 0.5);
    QVERIFY(map.view.UserMoved());

    QTest::keyClick(&map.view, Qt::Key_Minus);
    QTest::keyClick(&map.view, Qt::Key_Minus);
    // One wheel step in and two keys out: +1 - 2 = -1, so the map can also go further out than the
    // fitted zoom.
    QCOMPARE(map.view.Viewport().Zoom(), fitted.Zoom() - 1);
    QTest::keyClick(&map.view, Qt::Key_Plus);
    QCOMPARE(map.view.Viewport().Zoom(), fitted.Zoom());

    // A drag moves the ground with the mouse; so do the arrows.
    const maps::WorldPoint centre = map.view.Viewport().Centre();
    const maps::ScreenPoint before = map.view.Viewport().ToScreen(centre);
    Drag(&map.view, QPoint(200, 150), QPoint(260, 110));
    maps::ScreenPoint after = map.view.Viewport().ToScreen(centre);
    // The drag is 60 to the right and 40 up. Screen y grows downwards, so the ground's y changes
    // by -40, hence the plus sign in the second check.
    QVERIFY(std::abs(after.x - before.x - 60) < 0.5 && std::abs(after.y - before.y + 40) < 0.5);
    QTest::keyClick(&map.view, Qt::Key_Left);
    QTest::keyClick(&map.view, Qt::Key_Up);
    after = map.view.Viewport().ToScreen(centre);
    // Left and Up shift the view, so the ground goes the other way, right and down, beyond where
    // the drag left it. Only the direction is checked, not the size of a step.
    QVERIFY(after.x > before.x + 60 && after.y > before.y - 40);

    // A drag is no click: nothing is selected on the way.
    QSignalSpy clicks(&map.view, &TrackView::reportClicked);
    const TrackPoint first = map.view.Projection().Points().front();
    // Starts exactly on the first report, where a click would have something to pick, so a drag
    // mistaken for a click would show up in the spy.
    Drag(&map.view, QPoint(int(first.x), int(first.y)), QPoint(int(first.x) + 40, int(first.y)));
    QCOMPARE(clicks.count(), 0);

    QTest::keyClick(&map.view, Qt::Key_Home);
    QVERIFY(!map.view.UserMoved());
    QCOMPARE(map.view.Viewport().Zoom(), fitted.Zoom());
    // The track has not changed since the start, so fitting it again must give exactly the same
    // viewport, whatever wheel, keys and drags did in between.
    QCOMPARE(map.view.Viewport().Centre(), fitted.Centre());
  }

  void RealTimeFollowsTheNewestReportUntilTheUserMovesTheMap() {
    const auto drive = TownDrive(80);
    // The model starts with the first half of the drive; the other 40 reports arrive later in two
    // blocks of 20, as they would in real time.
    TrackOnMap map(nullptr, std::vector<ReportPoint>(drive.begin(), drive.begin() + 40));
    QVERIFY(map.Show());
    map.view.SetFollowNewest(true);
    // True when the report lies at (200, 150), the middle of the view, within half a pixel.
    const auto middleIs = [&](const ReportPoint& r) {
      const maps::ScreenPoint p = map.view.Viewport().ToScreen(maps::ToWorld(r.latitude, r.longitude));
      return std::abs(p.x - 200) < 0.5 && std::abs(p.y - 150) < 0.5;
    };
    QVERIFY(middleIs(drive[39]));
    const int zoom = map.view.Viewport().Zoom();
    // Reports 40 to 59 are added, which makes drive[59] the newest. The view is asked for its new
    // position only after Refresh.
    map.model.AddBlock(std::span(drive).subspan(40, 20));
    map.view.Refresh();
    QVERIFY(middleIs(drive[59]));
    QCOMPARE(map.view.Viewport().Zoom(), zoom);  // following keeps the zoom

    QTest::keyClick(&map.view, Qt::Key_Right);  // the user looks elsewhere
    // The centre after the key press is the reference: reports 60 to 79 arrive next and must not
    // pull the map away from it.
    const maps::WorldPoint looked = map.view.Viewport().Centre();
    map.model.AddBlock(std::span(drive).subspan(60, 20));
    map.view.Refresh();
    QCOMPARE(map.view.Viewport().Centre(), looked);
    QTest::keyClick(&map.view, Qt::Key_Home);  // back to the track
    QVERIFY(!map.view.UserMoved());
  }

  void TheScaleBarReadsWholeNumbersWithTheirUnit() {
    TrackOnMap haul(nullptr, LongHaul());
    QVERIFY(haul.Show());
    // The view's quarter, 100 pixels, at the view's middle latitude.
    const auto expected = [&](int zoom) {
      haul.view.setFocus();
      while (haul.view.Viewport().Zoom() > zoom) QTest::keyClick(&haul.view, Qt::Key_Minus);
      while (haul.view.Viewport().Zoom() < zoom) QTest::keyClick(&haul.view, Qt::Key_Plus);
      // Read only after the loops above have reached the wanted zoom, as the metres per pixel
      // depend on it.
      const maps::ScaleBar bar = maps::ChooseScaleBar(haul.view.Viewport().MetresPerPixel(), 100);
      return QString::number(bar.value) + QString::fromUtf8(bar.kilometres ? " км" : " м");
    };
    for (int zoom : {2, 3, 5, 8, 12, 15, 18}) {
      // Must come before ScaleText is read: the call also brings the view to this zoom, besides
      // working out the text.
      const QString text = expected(zoom);
      QCOMPARE(haul.view.ScaleText(), text);
      // Checks the form apart from the value: no leading zero, fraction or exponent. "500 м"
      // passes, "0 км" and "2e+03 км" do not.
      QVERIFY2(QRegularExpression(QString::fromUtf8("^[1-9][0-9]* (м|км)$")).match(haul.view.ScaleText()).hasMatch(),
               qPrintable(haul.view.ScaleText()));
    }
    // Thousands of kilometres stay whole numbers (once "2e+03 km").
    QTest::keyClick(&haul.view, Qt::Key_Home);
    while (haul.view.Viewport().Zoom() > 1) QTest::keyClick(&haul.view, Qt::Key_Minus);
    // At zoom 1 the bar has to stand for whole thousands of kilometres, the case in which a short
    // number format would turn to an exponent.
    QVERIFY(haul.view.ScaleText().endsWith(QString::fromUtf8("000 км")));

    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/i18n/orvanta-setup_en.qm")));
    // The view stays open while the language changes, so its scale text has to follow without
    // being built anew.
    QCoreApplication::installTranslator(&english);
    QVERIFY(haul.view.ScaleText().endsWith(QStringLiteral("000 km")));
    while (haul.view.Viewport().Zoom() < 18) QTest::keyClick(&haul.view, Qt::Key_Plus);
    QVERIFY(haul.view.ScaleText().endsWith(QStringLiteral(" m")));
    // Later tests compare Russian texts, so the application goes back to them here.
    QCoreApplication::removeTranslator(&english);
  }

  void TheNoticeBlocksNothingAndItsAnswerIsKept() {
    // Both answers are played through, each with its own server and empty cache, so no tile or
    // request count carries over.
    for (const bool keep : {true, false}) {
      TileServer server;
      QTemporaryDir cache;
      MapSetup setup = OnlineSetup(server.UrlTemplate(), cache.path());
      setup.choice.askFirst = true;
      // Empty until a button is pressed, which keeps "not answered" apart from an answer of false.
      std::optional<bool> answer;
      setup.answer = [&](bool keepOnline) { answer = keepOnline; };
      TrackOnMap map(&setup);
      QVERIFY(map.Show());
      QVERIFY(map.view.Notice() && map.view.Notice()->isVisible());
      // The notice names the host the tiles come from, here the local test server.
      QVERIFY(map.view.Notice()->findChild<QLabel*>(QStringLiteral("mapNoticeText"))->text().contains(QStringLiteral("127.0.0.1")));
      // The map is handled and drawn with the notice up.
      QVERIFY(map.WaitForTiles());
      map.view.setFocus();
      const int zoom = map.view.Viewport().Zoom();
      QTest::keyClick(&map.view, Qt::Key_Minus);
      QCOMPARE(map.view.Viewport().Zoom(), zoom - 1);

      QTest::mouseClick(map.view.Notice()->findChild<QPushButton*>(keep ? "mapNoticeKeep" : "mapNoticeOff"),
                        Qt::LeftButton);
      QCOMPARE(answer, std::optional(keep));
      // The notice may go only once events are processed, so the test waits for it instead of
      // checking at once.
      QVERIFY(QTest::qWaitFor([&] { return !map.view.Notice(); }, kTileWaitMs));
      QCOMPARE(map.view.Layer() != nullptr, keep);
      if (!keep) {
        QCOMPARE(map.view.Note(), QString::fromUtf8("Онлайн-карта отключена"));
        // Counted after the layer is gone. Home changes the visible area and repaint draws it at
        // once, which would ask for tiles if anything still fetched them.
        const int asked = server.Requests();
        QTest::keyClick(&map.view, Qt::Key_Home);
        map.view.repaint();
        QCOMPARE(server.Requests(), asked);  // nothing more goes to the server
      }
    }
  }

  void ThePictureHasTheMapTheTrackAndTheAttributionButNoNotice() {
    TileServer server;
    QTemporaryDir dir;
    MapSetup setup = OnlineSetup(server.UrlTemplate(), dir.filePath(QStringLiteral("cache")));
    setup.choice.askFirst = true;
    TrackOnMap map(&setup);
    QVERIFY(map.Show());
    QVERIFY(map.WaitForTiles());
    const QString path = dir.filePath(QStringLiteral("track.png"));
    SetSaveFileChooser([&](QWidget*, const QString& defaultPath, const QStringList& filters, const QStringList&) {
      // QVERIFY and QCOMPARE leave their function with a plain return, which a lambda returning
      // ChosenFile cannot do. The inner lambda returns nothing and so can hold them.
      [&] {
        QVERIFY(defaultPath.endsWith(QStringLiteral(".png")));
        QCOMPARE(filters.value(0), QString::fromUtf8("Изображение PNG (*.png)"));
      }();
      return ChosenFile{path, 0};
    });
    QCOMPARE(SaveTrackImage(&map.view, map.view, 4660, dir.path()), path);
    // The chooser refers to this test's locals, so it is taken out before they go out of scope.
    SetSaveFileChooser({});

    QImage saved;
    QVERIFY(saved.load(path, "PNG"));
    // Both pictures are brought to RGB32, so the comparison is about pixels and not about the
    // format the PNG was loaded in.
    const QImage drawn = map.view.RenderImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), drawn);
    // The notice was over the map on screen, not in the picture.
    const QImage screen = map.view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint noticeAt = map.view.Notice()->geometry().center();
    QVERIFY(screen.pixel(noticeAt) != drawn.pixel(noticeAt));
    // World coordinates times 2^zoom give the tile: at zoom 3, x = 0.6 becomes 4.8 and so column
    // 4. The picture must show that tile's own colour where the screen shows the notice.
    QCOMPARE(drawn.pixelColor(noticeAt), TileColour([&] {
               const maps::WorldPoint w = map.view.Viewport().ToWorld(noticeAt.x(), noticeAt.y());
               const double side = std::ldexp(1.0, map.view.Viewport().Zoom());
               return maps::TileId{map.view.Viewport().Zoom(), int(w.x * side), int(w.y * side)};
             }()));
    // The attribution's corner is drawn over the tile.
    const QRect box = map.view.AttributionBox().toAlignedRect();
    // Counts the dark pixels in the attribution's box; a few are not enough, there must be 15.
    // QRect's bottom and right are inclusive, hence the <= in the loops.
    int dark = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) dark += qGray(drawn.pixel(x, y)) < 110;
    QVERIFY(dark >= 15);
  }
};

QTEST_MAIN(MapViewTest)
#include "map_view_test.moc"
