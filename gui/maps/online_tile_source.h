#pragma once
// Tiles from a tile server: Qt Network requests, at most kMaxConcurrent at a
// time (the rest wait in a queue, nearest to the view's middle first, and
// are dropped once the view has moved on), each with the program's name and
// version as User-Agent; redirects only to http or https; a reply refused as
// soon as it is larger than maps::kMaxTileBytes; decoded on the thread pool.
// Replies go through a disk cache of bounded size in the data directory that
// keeps the server's expiry; when the server cannot be reached, the cache's
// copy is shown even if it has expired. A tile the cache holds unexpired is
// read from it at once, without a request slot (from the disk on the GUI
// thread: one file of at most maps::kMaxTileBytes).
#include <QHash>
#include <deque>
#include <memory>
#include <set>

#include "maps/tile_source.h"
#include "maps/tile_url.h"

class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;
class QUrl;

namespace orvanta::gui {

class Handoff;

class OnlineTileSource : public TileSource {
  Q_OBJECT
 public:
  static constexpr int kMaxConcurrent = 4;
  // A request that takes longer is given up (its slot goes to the next).
  static constexpr int kTransferTimeoutMs = 20000;
  static constexpr qint64 kDefaultCacheBytes = 256LL * 1024 * 1024;

  // `cacheDirectory` empty: no disk cache.
  OnlineTileSource(maps::TileUrlTemplate url, QString attribution, const QString& cacheDirectory,
                   qint64 cacheBytes = kDefaultCacheBytes, QObject* parent = nullptr);
  ~OnlineTileSource() override;

  maps::ZoomRange Zooms() const override { return {0, 19}; }
  QString Attribution() const override { return attribution_; }
  void Request(const maps::TileId& tile) override;
  void Retain(const std::vector<maps::TileId>& wanted) override;

  // For tests: requests on the wire now, and the most there ever were.
  int InFlight() const { return int(inFlight_.size()); }
  int MostInFlight() const { return mostInFlight_; }
  QNetworkDiskCache* Cache() const { return cache_; }

  // The User-Agent every request carries ("orvanta-setup/0.1").
  static QByteArray UserAgent();

 private:
  struct Flight {
    maps::TileId tile;
    QByteArray body;
  };
  void StartNext();
  void Send(const maps::TileId& tile);
  // The cache's copy of `url`, fresh or expired; empty without one.
  QByteArray CachedCopy(const QUrl& url) const;
  // The cache's copy of `tile` while it has not expired; empty otherwise.
  QByteArray FreshCachedCopy(const maps::TileId& tile) const;
  void OnReadyRead(QNetworkReply* reply);
  void OnFinished(QNetworkReply* reply);
  void Fail(const maps::TileId& tile, const QString& reason);
  void Decode(const maps::TileId& tile, const QByteArray& bytes);

  maps::TileUrlTemplate url_;
  QString attribution_;
  QNetworkAccessManager* network_;
  QNetworkDiskCache* cache_ = nullptr;
  std::deque<maps::TileId> queue_;
  std::set<maps::TileId> pending_;  // queued or in flight
  QHash<QNetworkReply*, Flight> inFlight_;
  int mostInFlight_ = 0;
  std::shared_ptr<Handoff> handoff_;
};

}  // namespace orvanta::gui
