#include "app/status_bar.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>

namespace {
constexpr int kIconSize = 16;
constexpr int kMinimumHeight = 18;

QString IconFile(StatusIcon icon) {
  switch (icon) {
    case StatusIcon::kPadlock: return QStringLiteral(":/resources/app/padlock.svg");
    case StatusIcon::kExchangeGrey: return QStringLiteral(":/resources/app/exchange_grey.svg");
    case StatusIcon::kExchangeGreen: return QStringLiteral(":/resources/app/exchange_green.svg");
    case StatusIcon::kExchangeRed: return QStringLiteral(":/resources/app/exchange_red.svg");
    case StatusIcon::kNone: break;
  }
  return {};
}
}  // namespace

CMainStatusBar::CMainStatusBar(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  setMinimumHeight(kMinimumHeight);
  for (int i = 0; i < kParts; ++i) {
    Part& part = parts_[size_t(i)];
    part.box = new QWidget(this);
    part.box->setObjectName(QStringLiteral("statusPart%1").arg(i));
    part.icon = new QLabel(part.box);
    part.icon->setFixedSize(kIconSize, kIconSize);
    part.icon->hide();
    part.text = new QLabel(part.box);
    // Long texts are cut, never widen the window.
    part.text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(part.box);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(4);
    layout->addWidget(part.icon);
    layout->addWidget(part.text, 1);
    addWidget(part.box);
  }
  SetExtendedLayout(false);
}

void CMainStatusBar::SetText(int part, const QString& text) { parts_[size_t(part)].text->setText(text); }

QString CMainStatusBar::Text(int part) const { return parts_[size_t(part)].text->text(); }

void CMainStatusBar::SetIcon(int part, StatusIcon icon) {
  Part& p = parts_[size_t(part)];
  p.shown = icon;
  if (icon == StatusIcon::kNone) {
    p.icon->clear();
    p.icon->hide();
    return;
  }
  p.icon->setPixmap(QIcon(IconFile(icon)).pixmap(kIconSize, kIconSize));
  p.icon->show();
}

StatusIcon CMainStatusBar::Icon(int part) const { return parts_[size_t(part)].shown; }

void CMainStatusBar::SetToolTip(int part, const QString& tip) { parts_[size_t(part)].box->setToolTip(tip); }

void CMainStatusBar::SetExtendedLayout(bool extended) {
  // Stretch factors give the parts' shares of the width.
  for (const Part& part : parts_) removeWidget(part.box);
  addWidget(parts_[0].box, extended ? 3 : 4);
  addWidget(parts_[1].box, 1);
  if (extended) addWidget(parts_[2].box, 1);
  parts_[0].box->show();
  parts_[1].box->show();
  parts_[2].box->setVisible(extended);
}
