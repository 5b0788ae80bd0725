// The map under the track, against a tile server of the test's own: the
// tiles of the fitted view are asked for once each and drawn behind the
// line; a second opening with the server gone comes from the disk cache;
// never more than a few requests at once; a failing, slow or hostile
// server leaves the line drawn with a note; an MBTiles file made here is
// drawn without any server; the attribution is in every picture.
#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sqlite3.h>

#include <cmath>
#include <set>

#include "maps/map_fixture.h"
#include "maps/online_tile_source.h"
#include "reports/track_geometry.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;

namespace {

maps::TileId TileUnder(const MapView& view, double x, double y) {
  const maps::WorldPoint w = view.Viewport().ToWorld(x, y);
  const double side = std::ldexp(1.0, view.Viewport().Zoom());
  return {view.Viewport().Zoom(), int(std::floor(w.x * side)), int(std::floor(w.y * side))};
}

bool Near(const QColor& a, const QColor& b, int tolerance = 6) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Points of the picture at least 14 pixels from the track, outside the
// corners where the legend, the scale, the attribution and notes stand.
std::vector<QPoint> OpenGround(const TrackView& view) {
  std::vector<QPoint> ground;
  const auto& points = view.Projection().Points();
  for (int y = 40; y < view.height() - 50; y += 23)
    for (int x = 20; x < view.width() - 20; x += 29) {
      bool clear = true;
      for (const TrackPoint& p : points) clear = clear && std::hypot(p.x - x, p.y - y) > 14;
      if (clear) ground.emplace_back(x, y);
    }
  return ground;
}

// The tile colours show through on open ground.
bool TilesShow(const TrackView& view, const QImage& picture, QString* why) {
  const auto ground = OpenGround(view);
  if (ground.size() < 10) return *why = QStringLiteral("no open ground"), false;
  for (const QPoint& at : ground) {
    const QColor expected = TileColour(TileUnder(view, at.x(), at.y()));
    if (!Near(picture.pixelColor(at), expected)) {
      *why = QStringLiteral("at %1,%2: %3 instead of %4").arg(at.x()).arg(at.y()).arg(picture.pixelColor(at).name(), expected.name());
      return false;
    }
  }
  return true;
}

// The line is drawn over the tiles: at the middle report, its speed colour.
bool LineShows(const TrackView& view, const QImage& picture) {
  const auto& points = view.Projection().Points();
  const TrackPoint& middle = points[points.size() / 2];
  const Rgb rgb = SpeedBandColour(SpeedBand(middle.speed));
  return Near(picture.pixelColor(int(std::lround(middle.x)), int(std::lround(middle.y))), QColor(rgb.r, rgb.g, rgb.b),
              40);
}

// The attribution's box stands in the corner with dark text on it.
bool AttributionShows(const MapView& view, const QImage& picture) {
  const QRect box = view.AttributionBox().toAlignedRect().intersected(picture.rect());
  if (box.width() < 20 || view.Attribution().isEmpty()) return false;
  int dark = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) dark += qGray(picture.pixel(x, y)) < 110;
  return dark >= 15;
}

QImage Grab(QWidget& view) { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// An MBTiles file with the tiles of `tiles`, rows counted from the south.
QString MakeMapFile(const QString& path, const std::vector<maps::TileId>& tiles, int minZoom, int maxZoom) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) return {};
  sqlite3_exec(db,
               "CREATE TABLE metadata (name TEXT, value TEXT);"
               "CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB);",
               nullptr, nullptr, nullptr);
  const std::string meta = "INSERT INTO metadata VALUES ('name', 'Город'), ('format', 'png'), ('attribution', "
                           "'<a href=\"https://example.org\">&copy; Картограф</a>'), ('minzoom', '" +
                           std::to_string(minZoom) + "'), ('maxzoom', '" + std::to_string(maxZoom) + "');";
  sqlite3_exec(db, meta.c_str(), nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO tiles VALUES (?1, ?2, ?3, ?4)", -1, &insert, nullptr);
  for (const maps::TileId& t : tiles) {
    const QByteArray png = PngBytes(TestTileImage(t));
    sqlite3_bind_int(insert, 1, t.z);
    sqlite3_bind_int(insert, 2, t.x);
    sqlite3_bind_int(insert, 3, (1 << t.z) - 1 - t.y);
    sqlite3_bind_blob(insert, 4, png.constData(), int(png.size()), SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
  return path;
}

std::set<maps::TileId> VisibleSet(const MapView& view) {
  std::set<maps::TileId> tiles;
  for (const auto& t : view.Viewport().VisibleTiles()) tiles.insert(t.tile);
  return tiles;
}

}  // namespace

class MapTilesTest : public QObject {
  Q_OBJECT
 private slots:
  void TheFittedViewsTilesAreAskedOnceAndDrawnBehindTheLine() {
    TileServer server;
    QVERIFY(server.Listening());
    QTemporaryDir cache;
    const MapSetup setup = OnlineSetup(server.UrlTemplate(), cache.path());
    TrackOnMap map(&setup);
    QVERIFY(map.Show());
    QVERIFY(map.WaitForTiles());

    // The fit: the deepest zoom at which the drive fits the view.
    const int zoom = map.view.Viewport().Zoom();
    QVERIFY(zoom >= 10 && zoom <= 12);
    const auto visible = VisibleSet(map.view);
    const std::set<maps::TileId> requested(server.Requested().begin(), server.Requested().end());
    QCOMPARE(requested, visible);
    QCOMPARE(server.Requests(), int(visible.size()));  // once each
    QCOMPARE(server.LastUserAgent(), OnlineTileSource::UserAgent());
    QVERIFY(server.LastUserAgent().startsWith("orvanta-setup/"));

    const QImage picture = Grab(map.view);
    QString why;
    QVERIFY2(TilesShow(map.view, picture, &why), qPrintable(why));
    QVERIFY(LineShows(map.view, picture));
    QVERIFY(AttributionShows(map.view, picture));
    QVERIFY(map.view.Note().isEmpty());
  }

  void ASecondOpeningWithTheServerGoneComesFromTheCache() {
    QTemporaryDir cache;
    auto server = std::make_unique<TileServer>();
    const MapSetup setup = OnlineSetup(server->UrlTemplate(), cache.path());
    {
      TrackOnMap first(&setup);
      QVERIFY(first.Show());
      QVERIFY(first.WaitForTiles());
    }
    const int asked = server->Requests();
    server.reset();  // the port is closed: nothing answers any more

    TrackOnMap second(&setup);
    QVERIFY(second.Show());
    QVERIFY(second.WaitForTiles());
    QString why;
    QVERIFY2(TilesShow(second.view, Grab(second.view), &why), qPrintable(why));
    QVERIFY(asked > 0);
  }

  // A tile that has expired is asked for again while the server is there;
  // once it is gone, the expired copy is still better than nothing.
  void ExpiredTilesAreAskedAgainAndShownOfflineAnyway() {
    QTemporaryDir cache;
    auto server = std::make_unique<TileServer>();
    server->SetCacheControl("no-cache");
    const MapSetup setup = OnlineSetup(server->UrlTemplate(), cache.path());
    int firstRound = 0;
    {
      TrackOnMap first(&setup);
      QVERIFY(first.Show());
      QVERIFY(first.WaitForTiles());
      firstRound = server->Requests();
    }
    {
      TrackOnMap again(&setup);
      QVERIFY(again.Show());
      QVERIFY(again.WaitForTiles());
      QCOMPARE(server->Requests(), 2 * firstRound);
    }
    server.reset();
    TrackOnMap offline(&setup);
    QVERIFY(offline.Show());
    QVERIFY(offline.WaitForTiles());
  }

  void TheDiskCacheStaysWithinItsBound() {
    TileServer server;
    QTemporaryDir cache;
    MapSetup setup = OnlineSetup(server.UrlTemplate(), cache.path());
    setup.cacheBytes = 12 * 1024;
    TrackOnMap map(&setup);
    map.view.resize(1000, 800);
    QVERIFY(map.Show());
    for (int step = 0; step < 3; ++step) {  // three zoom levels' worth of tiles
      QVERIFY(map.WaitForTiles());
      QTest::keyClick(&map.view, Qt::Key_Plus);
    }
    qint64 bytes = 0, files = 0;
    QDirIterator it(cache.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString name = it.next();
      bytes += QFileInfo(name).size();
      ++files;
    }
    QVERIFY(server.Requests() > 40);
    QVERIFY2(bytes <= setup.cacheBytes, qPrintable(QStringLiteral("%1 bytes in %2 files").arg(bytes).arg(files)));
    QVERIFY(files > 0);
  }

  void NoMoreThanAFewRequestsAreOnTheWireAtOnce() {
    TileServer server(TileServer::Mode::kHold);
    QTemporaryDir cache;
    const MapSetup setup = OnlineSetup(server.UrlTemplate(), cache.path());
    TrackOnMap map(&setup);
    map.view.resize(900, 700);  // about a dozen tiles
    QVERIFY(map.Show());
    const int wanted = int(map.view.Viewport().VisibleTiles().size());
    QVERIFY(wanted > 2 * OnlineTileSource::kMaxConcurrent);
    // Answer one held request at a time, once as many as the bound allows
    // (or as are left) have arrived; the server notes the most ever held.
    int answered = 0;
    while (answered < wanted) {
      const int full = std::min(OnlineTileSource::kMaxConcurrent, wanted - answered);
      QVERIFY(QTest::qWaitFor([&] { return server.Held() >= full; }, kTileWaitMs));
      QVERIFY(server.MostHeld() <= OnlineTileSource::kMaxConcurrent);
      server.ReleaseOne();
      ++answered;
    }
    QVERIFY(map.WaitForTiles());
    QCOMPARE(server.MostHeld(), OnlineTileSource::kMaxConcurrent);
    auto* source = static_cast<OnlineTileSource*>(&map.view.Layer()->Source());
    QCOMPARE(source->MostInFlight(), OnlineTileSource::kMaxConcurrent);
  }

  void FailingAndHostileServersLeaveTheLineWithANote() {
    struct Case {
      TileServer::Mode mode;
      const char* reason;
    };
    const Case cases[] = {
        {TileServer::Mode::kNotFound, "сервер ответил 404"},
        {TileServer::Mode::kServerError, "сервер ответил 500"},
        {TileServer::Mode::kGarbage, "ответ сервера не изображение"},
        {TileServer::Mode::kHugeDeclared, "слишком большой тайл"},
        {TileServer::Mode::kHugeStreamed, "слишком большой тайл"},
        {TileServer::Mode::kBomb, "размер изображения недопустим"},
        {TileServer::Mode::kRedirectFile, "переадресация не на http/https отклонена"},
        {TileServer::Mode::kRedirectFtp, "переадресация не на http/https отклонена"},
    };
    for (const Case& c : cases) {
      TileServer server(c.mode);
      QTemporaryDir cache;
      const MapSetup setup = OnlineSetup(server.UrlTemplate(), cache.path());
      TrackOnMap map(&setup);
      QVERIFY(map.Show());
      const QString note = QString::fromUtf8("Карта недоступна: ") + QString::fromUtf8(c.reason);
      QVERIFY2(QTest::qWaitFor([&] { return map.view.Note() == note; }, kTileWaitMs),
               qPrintable(map.view.Note() + QStringLiteral(" / ") + note));
      const QImage picture = Grab(map.view);
      QCOMPARE(map.view.TilesDrawn(), 0);
      QVERIFY(LineShows(map.view, picture));
      QVERIFY(AttributionShows(map.view, picture));
    }
  }

  // Failed tiles are not asked for again on every paint; Home asks again,
  // and a server that has come back fills the map.
  void HomeAsksAgainForTilesThatFailed() {
    TileServer server(TileServer::Mode::kServerError);
    QTemporaryDir cache;
    const MapSetup setup = OnlineSetup(server.UrlTemplate(), cache.path());
    TrackOnMap map(&setup);
    QVERIFY(map.Show());
    const int visible = int(map.view.Viewport().VisibleTiles().size());
    // Every failure has reached the map, not only the server's count: a
    // failure still on its way after Home would mark its tile failed again.
    QVERIFY(QTest::qWaitFor([&] { return map.view.Layer()->FailedCount() == visible && !map.view.Note().isEmpty(); },
                            kTileWaitMs));
    QCOMPARE(server.Requests(), visible);
    map.view.repaint();
    QCOMPARE(server.Requests(), visible);
    server.SetMode(TileServer::Mode::kTiles);
    map.view.setFocus();
    QTest::keyClick(&map.view, Qt::Key_Home);
    QVERIFY(map.WaitForTiles());
    QCOMPARE(server.Requests(), 2 * visible);
    QVERIFY(map.view.Note().isEmpty());
  }

  // A server that never answers: the line is there at once, the window
  // goes on answering, and it closes with the requests still open.
  void ASlowServerHoldsNothingUp() {
    TileServer server(TileServer::Mode::kHold);
    QTemporaryDir cache;
    const MapSetup setup = OnlineSetup(server.UrlTemplate(), cache.path());
    auto map = std::make_unique<TrackOnMap>(&setup);
    QVERIFY(map->Show());
    QVERIFY(QTest::qWaitFor([&] { return server.Held() == OnlineTileSource::kMaxConcurrent; }, kTileWaitMs));
    QVERIFY(LineShows(map->view, Grab(map->view)));
    QVERIFY(map->view.Note().isEmpty());
    // The window takes keys meanwhile: '+' zooms at once.
    const int zoom = map->view.Viewport().Zoom();
    QTest::keyClick(&map->view, Qt::Key_Plus);
    QCOMPARE(map->view.Viewport().Zoom(), zoom + 1);
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    QVERIFY(QTest::qWaitFor([&] { return fired; }, kTileWaitMs));
    map.reset();
  }

  void AMapFileIsDrawnWithoutAnyServer() {
    QTemporaryDir dir;
    // Where the drive will be fitted: make the file from a view over it.
    TrackOnMap probe(nullptr);
    probe.view.resize(400, 300);
    QVERIFY(probe.Show());
    std::vector<maps::TileId> tiles;
    const int zoom = probe.view.Viewport().Zoom();
    for (const auto& t : probe.view.Viewport().VisibleTiles()) tiles.push_back(t.tile);
    const QString file = MakeMapFile(dir.filePath(QStringLiteral("город.mbtiles")), tiles, 3, zoom);
    QVERIFY(!file.isEmpty());

    MapSetup setup;
    setup.choice.mapFile = file.toStdString();
    TrackOnMap map(&setup);
    QVERIFY(map.Show());
    QCOMPARE(map.view.Viewport().Range(), (maps::ZoomRange{3, zoom}));
    QVERIFY(map.WaitForTiles());
    const QImage picture = Grab(map.view);
    QString why;
    QVERIFY2(TilesShow(map.view, picture, &why), qPrintable(why));  // the rows from the south are flipped
    QCOMPARE(map.view.Attribution(), QString::fromUtf8("© Картограф"));
    QVERIFY(AttributionShows(map.view, picture));
    // The file has no deeper level: '+' stops there.
    QTest::keyClick(&map.view, Qt::Key_Plus);
    QCOMPARE(map.view.Viewport().Zoom(), zoom);
  }

  void AMapFileThatIsNoMapIsToldAndTheLineStays() {
    QTemporaryDir dir;
    QFile text(dir.filePath(QStringLiteral("notes.mbtiles")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("SQLite format 3? no, a shopping list");
    text.close();
    MapSetup setup;
    setup.choice.mapFile = text.fileName().toStdString();
    TrackOnMap map(&setup);
    QVERIFY(map.Show());
    QCOMPARE(map.view.Note(), QString::fromUtf8("Файл карты не открыт: это не файл MBTiles (не база SQLite)"));
    QVERIFY(map.view.Layer() == nullptr);
    QVERIFY(LineShows(map.view, Grab(map.view)));
  }
};

QTEST_MAIN(MapTilesTest)
#include "map_tiles_test.moc"
