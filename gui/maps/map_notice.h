#pragma once
// The first-use notice over a map: positions go to the tile server. It sits
// in the map's top edge and blocks nothing; "Понятно" keeps online maps,
// "Отключить онлайн-карту" turns them off.
#include <QFrame>

class QLabel;

namespace orvanta::gui {

class MapNotice : public QFrame {
  Q_OBJECT
 public:
  MapNotice(const QString& server, QWidget* parent);

 signals:
  void answered(bool keepOnline);
};

}  // namespace orvanta::gui
