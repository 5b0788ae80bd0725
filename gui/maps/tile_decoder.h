#pragma once
// A tile's bytes made into an image, or refused with the reason: bytes over
// maps::kMaxTileBytes, bytes that are no raster image, an image whose header
// claims more than maps::kMaxTileSide pixels a side (a decompression bomb is
// refused before anything is decoded) or that does not decode. Any thread.
#include <QImage>
#include <QString>

class QByteArray;

namespace orvanta::gui {

struct DecodedTile {
  QImage image;   // kTileSize square, premultiplied ARGB; null when refused
  QString error;  // why it was refused (user text)
};

DecodedTile DecodeTile(const QByteArray& bytes);

}  // namespace orvanta::gui
