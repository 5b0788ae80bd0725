/*
 * Turns a tile's bytes into a square image ready to draw, or into a user text, with the cheaper
 * checks first: byte count, sniffed format, the size in the header, and only then the pixels. Its
 * working state is local to the call.
 */
#include "maps/tile_decoder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <span>

#include "maps/tile_image.h"
#include "maps/web_mercator.h"

namespace orvanta::gui {
namespace {
QString Text(const char* text) { return QCoreApplication::translate("TileDecoder", text); }
}  // namespace

DecodedTile DecodeTile(const QByteArray& bytes) {
  if (size_t(bytes.size()) > maps::kMaxTileBytes) return {{}, Text(QT_TRANSLATE_NOOP("TileDecoder", "слишком большой тайл"))};
  const auto format = maps::SniffTileFormat(
      std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())));
  const char* hint = nullptr;
  switch (format) {
    case maps::TileFormat::kPng: hint = "png"; break;
    case maps::TileFormat::kJpeg: hint = "jpeg"; break;
    case maps::TileFormat::kWebp: hint = "webp"; break;
    case maps::TileFormat::kVector:
      // Vector tiles get their own text, since the bytes are a real tile that merely cannot be
      // drawn here.
      return {{}, Text(QT_TRANSLATE_NOOP("TileDecoder", "векторные тайлы не поддерживаются"))};
    case maps::TileFormat::kUnknown:
      return {{}, Text(QT_TRANSLATE_NOOP("TileDecoder", "ответ сервера не изображение"))};
  }
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, hint);
  reader.setDecideFormatFromContent(false);
  // The header's size, before a single pixel is decoded.
  const QSize size = reader.size();
  // A header that yields no size is refused too; a side of exactly kMaxTileSide still passes.
  if (!size.isValid() || size.width() > maps::kMaxTileSide || size.height() > maps::kMaxTileSide)
    return {{}, Text(QT_TRANSLATE_NOOP("TileDecoder", "размер изображения недопустим"))};
  QImage image;
  if (!reader.read(&image) || image.isNull())
    return {{}, Text(QT_TRANSLATE_NOOP("TileDecoder", "изображение повреждено"))};
  // The layer places and cuts tiles as kTileSize squares, so a tile of twice that side is halved
  // and an oblong one is stretched.
  if (image.width() != maps::kTileSize || image.height() != maps::kTileSize)
    image = image.scaled(maps::kTileSize, maps::kTileSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return {image.convertToFormat(QImage::Format_ARGB32_Premultiplied), {}};
}

}  // namespace orvanta::gui
