/*
 * Shows one wrapped sentence naming the tile server beside two buttons, and turns a click into
 * answered(true) or answered(false). It neither hides nor deletes itself: the receiver of the
 * signal does that.
 */
#include "maps/map_notice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace orvanta::gui {

MapNotice::MapNotice(const QString& server, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("mapNotice"));
  setFrameShape(QFrame::StyledPanel);
  // A child widget is transparent by default; without this the map would show through the text.
  setAutoFillBackground(true);
  auto* text = new QLabel(tr("Для карты положения передаются серверу %1.").arg(server), this);
  text->setObjectName(QStringLiteral("mapNoticeText"));
  text->setWordWrap(true);
  auto* keep = new QPushButton(tr("Понятно"), this);
  keep->setObjectName(QStringLiteral("mapNoticeKeep"));
  auto* off = new QPushButton(tr("Отключить онлайн-карту"), this);
  off->setObjectName(QStringLiteral("mapNoticeOff"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 4, 4, 4);
  // The stretch gives spare width to the text, not the buttons.
  layout->addWidget(text, 1);
  layout->addWidget(keep);
  layout->addWidget(off);
  connect(keep, &QPushButton::clicked, this, [this] { emit answered(true); });
  connect(off, &QPushButton::clicked, this, [this] { emit answered(false); });
}

}  // namespace orvanta::gui
