#pragma once
// A tile server of the tests' own on 127.0.0.1 (a free port): it answers
// GET /{z}/{x}/{y}.png with a generated PNG whose colour encodes z/x/y,
// counts and records the requests, and can misbehave the ways a real server
// or a hostile one does: 404, 500, a held answer (slow), no image, a huge
// body, a decompression bomb, a redirect to file:// or ftp://. Header-only
// and without moc, so that the benchmarks use it too. No test, screenshot
// or benchmark talks to any other tile server.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <boost/crc.hpp>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "maps/web_mercator.h"

namespace orvanta::gui::testing {

// The colour of a test tile: z, x and y can be read back from a pixel.
inline QColor TileColour(const maps::TileId& t) {
  return QColor(40 + t.z * 9, 30 + (t.x * 37) % 200, 30 + (t.y * 53) % 200);
}

// A solid tile in its colour; `pretty`: a pale map-like square with a grid
// and its address, for the screenshots.
inline QImage TestTileImage(const maps::TileId& t, bool pretty = false) {
  QImage image(maps::kTileSize, maps::kTileSize, QImage::Format_RGB32);
  if (!pretty) {
    image.fill(TileColour(t));
    return image;
  }
  const QColor base = TileColour(t);
  image.fill(QColor(236 + base.red() % 12, 234 + base.green() % 14, 222 + base.blue() % 20));
  QPainter painter(&image);
  painter.setPen(QPen(QColor(205, 200, 190), 1));
  for (int i = 0; i < maps::kTileSize; i += 32) {
    painter.drawLine(i, 0, i, maps::kTileSize);
    painter.drawLine(0, i, maps::kTileSize, i);
  }
  painter.setPen(QPen(QColor(250, 250, 250), 5));
  painter.drawLine(0, 200, maps::kTileSize, 150);
  painter.setPen(QPen(QColor(170, 200, 230), 9));
  painter.drawLine(60, 0, 120, maps::kTileSize);
  painter.setPen(QColor(150, 150, 150));
  painter.drawText(6, 16, QStringLiteral("%1/%2/%3").arg(t.z).arg(t.x).arg(t.y));
  return image;
}

inline QByteArray PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A PNG whose header claims `side` x `side` pixels, with a few bytes of data:
// a decoder that trusted it would allocate gigabytes.
inline QByteArray BombPng(uint32_t side = 60000) {
  const auto chunk = [](const char* type, const QByteArray& data) {
    QByteArray c;
    const uint32_t length = uint32_t(data.size());
    for (int shift = 24; shift >= 0; shift -= 8) c.append(char((length >> shift) & 0xFF));
    const QByteArray body = QByteArray(type, 4) + data;
    boost::crc_32_type crc;
    crc.process_bytes(body.constData(), size_t(body.size()));
    c.append(body);
    for (int shift = 24; shift >= 0; shift -= 8) c.append(char((crc.checksum() >> shift) & 0xFF));
    return c;
  };
  QByteArray header;
  for (uint32_t v : {side, side})
    for (int shift = 24; shift >= 0; shift -= 8) header.append(char((v >> shift) & 0xFF));
  header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));  // 8-bit RGB
  return QByteArray("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", header) + chunk("IDAT", QByteArray("\x78\x9C\x03\x00\x00\x00\x00\x01", 8)) +
         chunk("IEND", {});
}

class TileServer {
 public:
  enum class Mode { kTiles, kNotFound, kServerError, kHold, kGarbage, kHugeDeclared, kHugeStreamed, kBomb,
                    kRedirectFile, kRedirectFtp };

  explicit TileServer(Mode mode = Mode::kTiles) : mode_(mode) {
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { Accept(); });
    server_.listen(QHostAddress::LocalHost, 0);
  }
  ~TileServer() { Stop(); }

  void SetMode(Mode mode) { mode_ = mode; }
  // "Cache-Control" of every tile (a day by default).
  void SetCacheControl(QByteArray value) { cacheControl_ = std::move(value); }
  void SetPretty(bool on) { pretty_ = on; }

  // The template for ORVANTA_TILE_URL / the map's setup.
  QString UrlTemplate() const {
    return QStringLiteral("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(server_.serverPort());
  }
  bool Listening() const { return server_.isListening(); }
  // Closes the port and every connection: the server is gone.
  void Stop() {
    server_.close();
    for (QTcpSocket* socket : sockets_) {
      socket->disconnect(&server_);
      socket->abort();
      socket->deleteLater();
    }
    sockets_.clear();
    held_.clear();
  }

  int Requests() const { return int(requested_.size()); }
  const std::vector<maps::TileId>& Requested() const { return requested_; }
  int RequestsFor(const maps::TileId& t) const { return int(std::count(requested_.begin(), requested_.end(), t)); }
  const QByteArray& LastUserAgent() const { return userAgent_; }
  // Requests received and not yet answered (kHold), and the most at once.
  int Held() const { return int(held_.size()); }
  int MostHeld() const { return mostHeld_; }
  // Answers the oldest held request with its tile.
  void ReleaseOne() {
    if (held_.empty()) return;
    const auto [socket, tile] = held_.front();
    held_.pop_front();
    if (std::find(sockets_.begin(), sockets_.end(), socket) != sockets_.end()) Reply(socket, "200 OK", Png(tile), "image/png");
  }

 private:
  void Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      sockets_.push_back(socket);
      QObject::connect(socket, &QTcpSocket::readyRead, &server_, [this, socket] { Read(socket); });
      QObject::connect(socket, &QTcpSocket::disconnected, &server_, [this, socket] {
        std::erase(sockets_, socket);
        buffers_.erase(socket);
        std::erase_if(held_, [socket](const auto& h) { return h.first == socket; });
        socket->deleteLater();
      });
    }
  }

  void Read(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    for (qsizetype end = buffer.indexOf("\r\n\r\n"); end >= 0; end = buffer.indexOf("\r\n\r\n")) {
      const QByteArray head = buffer.left(end);
      buffer.remove(0, end + 4);
      Answer(socket, head);
    }
  }

  void Answer(QTcpSocket* socket, const QByteArray& head) {
    const QList<QByteArray> lines = head.split('\n');
    for (const QByteArray& line : lines)
      if (line.toLower().startsWith("user-agent:")) userAgent_ = line.mid(11).trimmed();
    const QList<QByteArray> parts = lines.value(0).split(' ');
    const QList<QByteArray> path = parts.value(1).split('/');  // "", z, x, "y.png"
    maps::TileId tile{path.value(1).toInt(), path.value(2).toInt(), path.value(3).split('.').value(0).toInt()};
    requested_.push_back(tile);
    switch (mode_) {
      case Mode::kTiles: return Reply(socket, "200 OK", Png(tile), "image/png");
      case Mode::kNotFound: return Reply(socket, "404 Not Found", "no such tile", "text/plain");
      case Mode::kServerError: return Reply(socket, "500 Internal Server Error", "broken", "text/plain");
      case Mode::kGarbage: return Reply(socket, "200 OK", "<html>this is no tile</html>", "image/png");
      case Mode::kBomb: return Reply(socket, "200 OK", BombPng(), "image/png");
      case Mode::kRedirectFile: return Redirect(socket, "file:///etc/passwd");
      case Mode::kRedirectFtp: return Redirect(socket, "ftp://127.0.0.1/tile.png");
      case Mode::kHugeDeclared:
        // Claims 50 MB, sends a little and waits: the client must give up on the claim.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 52428800\r\n\r\n");
        socket->write(QByteArray(4096, 'x'));
        return;
      case Mode::kHugeStreamed:
        // No length: 3 MB and the end of the connection.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n");
        socket->write(QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(3 * 1024 * 1024, '\0'));
        socket->disconnectFromHost();
        return;
      case Mode::kHold:
        held_.emplace_back(socket, tile);
        mostHeld_ = std::max(mostHeld_, int(held_.size()));
        return;
    }
  }

  QByteArray Png(const maps::TileId& tile) {
    auto it = pngs_.find(tile);
    if (it == pngs_.end()) it = pngs_.emplace(tile, PngBytes(TestTileImage(tile, pretty_))).first;
    return it->second;
  }

  void Reply(QTcpSocket* socket, const QByteArray& status, const QByteArray& body, const QByteArray& type) {
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nCache-Control: " + cacheControl_ + "\r\n\r\n" + body);
  }

  void Redirect(QTcpSocket* socket, const QByteArray& to) {
    socket->write("HTTP/1.1 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\n\r\n");
  }

  QTcpServer server_;
  Mode mode_;
  QByteArray cacheControl_ = "max-age=86400";
  bool pretty_ = false;
  std::vector<QTcpSocket*> sockets_;
  std::map<QTcpSocket*, QByteArray> buffers_;
  std::deque<std::pair<QTcpSocket*, maps::TileId>> held_;
  int mostHeld_ = 0;
  std::vector<maps::TileId> requested_;
  std::map<maps::TileId, QByteArray> pngs_;
  QByteArray userAgent_;
};

}  // namespace orvanta::gui::testing
