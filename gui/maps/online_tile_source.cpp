#include "maps/online_tile_source.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThreadPool>
#include <algorithm>

#include "link/handoff.h"
#include "maps/tile_decoder.h"
#include "maps/tile_image.h"
#include "version/version.h"

namespace orvanta::gui {
namespace {
constexpr int kMaxRedirects = 3;

QString Text(const char* text) { return QCoreApplication::translate("OnlineTileSource", text); }

// A reply's error as the map's note tells it.
QString ReplyError(QNetworkReply* reply) {
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status != 0 && status != 200) return Text(QT_TRANSLATE_NOOP("OnlineTileSource", "сервер ответил %1")).arg(status);
  if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError)
    return Text(QT_TRANSLATE_NOOP("OnlineTileSource", "сервер не ответил вовремя"));
  return Text(QT_TRANSLATE_NOOP("OnlineTileSource", "сервер недоступен"));
}

bool ServerUnreachable(QNetworkReply::NetworkError error) {
  return error >= QNetworkReply::ConnectionRefusedError && error < QNetworkReply::ContentAccessDenied &&
         error != QNetworkReply::OperationCanceledError;
}
}  // namespace

OnlineTileSource::OnlineTileSource(maps::TileUrlTemplate url, QString attribution, const QString& cacheDirectory,
                                   qint64 cacheBytes, QObject* parent)
    : TileSource(parent),
      url_(std::move(url)),
      attribution_(std::move(attribution)),
      network_(new QNetworkAccessManager(this)),
      handoff_(Handoff::To(this)) {
  if (!cacheDirectory.isEmpty()) {
    QDir().mkpath(cacheDirectory);
    cache_ = new QNetworkDiskCache(this);
    cache_->setCacheDirectory(cacheDirectory);
    // The disk cache trims itself to its maximum before it stores a reply,
    // not after: room for the largest tile is kept free so that the folder
    // never grows past `cacheBytes`.
    const qint64 room = std::min(cacheBytes / 2, qint64(maps::kMaxTileBytes) + 64 * 1024);
    cache_->setMaximumCacheSize(cacheBytes - room);
    network_->setCache(cache_);
  }
  network_->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

OnlineTileSource::~OnlineTileSource() {
  handoff_->Detach();
  // The replies go with the network manager; none of their signals reaches
  // this half-destroyed source.
  for (auto it = inFlight_.begin(); it != inFlight_.end(); ++it) {
    it.key()->disconnect(this);
    it.key()->abort();
  }
}

QByteArray OnlineTileSource::UserAgent() {
  return QByteArray("orvanta-setup/") + QByteArray(kVersion.data(), qsizetype(kVersion.size()));
}

void OnlineTileSource::Request(const maps::TileId& tile) {
  if (!maps::IsValidTile(tile) || !pending_.insert(tile).second) return;
  queue_.push_back(tile);
  StartNext();
}

void OnlineTileSource::Retain(const std::vector<maps::TileId>& wanted) {
  const std::set<maps::TileId> keep(wanted.begin(), wanted.end());
  std::erase_if(queue_, [&](const maps::TileId& t) {
    if (keep.count(t)) return false;
    pending_.erase(t);
    return true;
  });
  // The view asks in the order it wants them: the middle first.
  std::stable_sort(queue_.begin(), queue_.end(), [&](const maps::TileId& a, const maps::TileId& b) {
    const auto rank = [&](const maps::TileId& t) { return std::find(wanted.begin(), wanted.end(), t) - wanted.begin(); };
    return rank(a) < rank(b);
  });
}

void OnlineTileSource::StartNext() {
  while (!queue_.empty()) {
    const maps::TileId tile = queue_.front();
    // A tile the cache holds unexpired takes no request slot: decoded at once.
    const QByteArray fresh = FreshCachedCopy(tile);
    if (!fresh.isEmpty()) {
      queue_.pop_front();
      Decode(tile, fresh);
      continue;
    }
    if (inFlight_.size() >= kMaxConcurrent) return;
    queue_.pop_front();
    Send(tile);
  }
}

QByteArray OnlineTileSource::FreshCachedCopy(const maps::TileId& tile) const {
  if (!cache_) return {};
  const QUrl url(QString::fromStdString(url_.Expand(tile)));
  const QNetworkCacheMetaData meta = cache_->metaData(url);
  if (!meta.isValid() || !meta.expirationDate().isValid() ||
      meta.expirationDate() <= QDateTime::currentDateTimeUtc())
    return {};
  return CachedCopy(url);
}

void OnlineTileSource::Send(const maps::TileId& tile) {
  QNetworkRequest request(QUrl(QString::fromStdString(url_.Expand(tile))));
  request.setHeader(QNetworkRequest::UserAgentHeader, UserAgent());
  request.setMaximumRedirectsAllowed(kMaxRedirects);
  request.setTransferTimeout(kTransferTimeoutMs);
  QNetworkReply* reply = network_->get(request);
  inFlight_.insert(reply, Flight{tile, {}});
  mostInFlight_ = std::max(mostInFlight_, int(inFlight_.size()));
  // Only http and https: a redirect to a file, ftp or any other scheme ends
  // the request.
  connect(reply, &QNetworkReply::redirected, this, [reply](const QUrl& to) {
    if (maps::IsWebUrl(to.toString().toStdString())) {
      emit reply->redirectAllowed();
      return;
    }
    reply->setProperty("badRedirect", true);
    reply->abort();
  });
  connect(reply, &QNetworkReply::readyRead, this, [this, reply] { OnReadyRead(reply); });
  connect(reply, &QNetworkReply::finished, this, [this, reply] { OnFinished(reply); });
}

void OnlineTileSource::OnReadyRead(QNetworkReply* reply) {
  auto it = inFlight_.find(reply);
  if (it == inFlight_.end()) return;
  // Refused as soon as it says or shows it is too large: never read whole.
  const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
  it->body += reply->read(qint64(maps::kMaxTileBytes) + 1 - it->body.size());
  if (declared > qint64(maps::kMaxTileBytes) || size_t(it->body.size()) > maps::kMaxTileBytes) {
    it->body.clear();
    it->body.squeeze();
    reply->setProperty("tooLarge", true);
    reply->abort();
  }
}

void OnlineTileSource::OnFinished(QNetworkReply* reply) {
  auto it = inFlight_.find(reply);
  if (it == inFlight_.end()) return;
  if (reply->isOpen() && !reply->property("tooLarge").toBool()) OnReadyRead(reply);
  const Flight flight = inFlight_.take(reply);
  reply->deleteLater();
  const QNetworkReply::NetworkError error = reply->error();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // A redirect the network access refused itself (to a scheme it does not follow).
  const std::string redirect =
      reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl().toString().toStdString();

  if (reply->property("tooLarge").toBool()) {
    Fail(flight.tile, Text(QT_TRANSLATE_NOOP("OnlineTileSource", "слишком большой тайл")));
  } else if (reply->property("badRedirect").toBool() || (status >= 300 && status < 400 && !maps::IsWebUrl(redirect))) {
    Fail(flight.tile, Text(QT_TRANSLATE_NOOP("OnlineTileSource", "переадресация не на http/https отклонена")));
  } else if (error == QNetworkReply::NoError && (status == 200 || status == 0)) {
    Decode(flight.tile, flight.body);
  } else if (ServerUnreachable(error)) {
    // Offline: what the cache has of the tile, expired or not.
    const QByteArray cached = CachedCopy(reply->request().url());
    if (cached.isEmpty())
      Fail(flight.tile, Text(QT_TRANSLATE_NOOP("OnlineTileSource", "сервер недоступен")));
    else
      Decode(flight.tile, cached);
  } else {
    Fail(flight.tile, ReplyError(reply));
  }
  StartNext();
}

QByteArray OnlineTileSource::CachedCopy(const QUrl& url) const {
  if (!cache_) return {};
  std::unique_ptr<QIODevice> data(cache_->data(url));
  if (!data || data->size() > qint64(maps::kMaxTileBytes)) return {};
  return data->readAll();
}

void OnlineTileSource::Fail(const maps::TileId& tile, const QString& reason) {
  pending_.erase(tile);
  emit tileFailed(tile, reason);
}

void OnlineTileSource::Decode(const maps::TileId& tile, const QByteArray& bytes) {
  QThreadPool::globalInstance()->start([self = this, handoff = handoff_, tile, bytes] {
    DecodedTile decoded = DecodeTile(bytes);
    // Runs on the GUI thread only while the source is there.
    handoff->Post([self, tile, decoded = std::move(decoded)] {
      self->pending_.erase(tile);
      if (decoded.image.isNull())
        emit self->tileFailed(tile, decoded.error);
      else
        emit self->tileArrived(tile, decoded.image);
    });
  });
}

}  // namespace orvanta::gui
