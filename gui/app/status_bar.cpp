/*
 * Builds a status bar of three boxes, each an icon label beside an elided text, and addresses them
 * by index. Texts and icons are kept per part, so a caller can set the same state again and again:
 * an unchanged icon is skipped and an unchanged text sends no signal. The layout switch takes the
 * boxes out and puts them back with other stretch factors, leaving their contents alone. Part
 * indices are not checked and must lie between 0 and kParts - 1.
 */
#include "app/status_bar.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>

#include "widgets/elided_label.h"

namespace orvanta::gui {

namespace {
constexpr int kIconSize = 16;
constexpr int kMinimumHeight = 18;

// The icons drawn once, not looked up again at every poll.
const QPixmap& IconPixmap(StatusIcon icon);

QString IconFile(StatusIcon icon) {
  switch (icon) {
    case StatusIcon::kPadlock: return QStringLiteral(":/resources/app/padlock.png");
    case StatusIcon::kExchangeGrey: return QStringLiteral(":/resources/app/exchange_grey.png");
    case StatusIcon::kExchangeGreen: return QStringLiteral(":/resources/app/exchange_green.png");
    case StatusIcon::kExchangeRed: return QStringLiteral(":/resources/app/exchange_red.png");
    case StatusIcon::kNone: break;
  }
  return {};
}

// The static array is filled at the first call, which needs a running QGuiApplication, as pixmaps
// do. It is indexed by the enum value, so a new StatusIcon needs a larger array and a place in the
// loop. The kNone slot stays a null pixmap.
const QPixmap& IconPixmap(StatusIcon icon) {
  static const std::array<QPixmap, 5> pixmaps = [] {
    std::array<QPixmap, 5> drawn;
    for (StatusIcon kind : {StatusIcon::kPadlock, StatusIcon::kExchangeGrey, StatusIcon::kExchangeGreen,
                            StatusIcon::kExchangeRed})
      drawn[size_t(kind)] = QIcon(IconFile(kind)).pixmap(kIconSize, kIconSize);
    return drawn;
  }();
  return pixmaps[size_t(icon)];
}
}  // namespace

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  setMinimumHeight(kMinimumHeight);
  for (int i = 0; i < kParts; ++i) {
    Part& part = parts_[size_t(i)];
    part.box = new QWidget(this);
    part.box->setObjectName(QStringLiteral("statusPart%1").arg(i));
    part.icon = new QLabel(part.box);
    part.icon->setFixedSize(kIconSize, kIconSize);
    // Hidden to match the kNone that Part::shown starts with; SetIcon relies on the two agreeing
    // when it skips an unchanged icon.
    part.icon->hide();
    part.text = new ElidedLabel(part.box);
    auto* layout = new QHBoxLayout(part.box);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(4);
    layout->addWidget(part.icon);
    layout->addWidget(part.text, 1);
    addWidget(part.box);
  }
  SetExtendedLayout(false);
}

// The comparison comes before the text is replaced. SetFullText is called even for an equal text,
// since keptTail may differ, but textChanged goes out just for a real change.
void MainStatusBar::SetText(int part, const QString& text, int keptTail) {
  const bool changed = parts_[size_t(part)].text->FullText() != text;
  parts_[size_t(part)].text->SetFullText(text, keptTail);
  if (changed) emit textChanged(part, text);
}

QString MainStatusBar::Text(int part) const { return parts_[size_t(part)].text->FullText(); }

void MainStatusBar::SetIcon(int part, StatusIcon icon) {
  Part& p = parts_[size_t(part)];
  if (p.shown == icon) return;
  p.shown = icon;
  if (icon == StatusIcon::kNone) {
    p.icon->clear();
    p.icon->hide();
    return;
  }
  p.icon->setPixmap(IconPixmap(icon));
  p.icon->show();
}

StatusIcon MainStatusBar::Icon(int part) const { return parts_[size_t(part)].shown; }

void MainStatusBar::SetToolTip(int part, const QString& tip) { parts_[size_t(part)].text->SetExplanation(tip); }

// removeWidget also hides a widget, hence the show() calls at the end. The factors 4 and 1 give 80
// % and 20 %; 3, 1 and 1 give 60 %, 20 % and 20 %. Part 2 is left out of the normal layout and
// stays hidden, but keeps its text and icon.
void MainStatusBar::SetExtendedLayout(bool extended) {
  // Stretch factors give the parts' shares of the width.
  for (const Part& part : parts_) removeWidget(part.box);
  addWidget(parts_[0].box, extended ? 3 : 4);
  addWidget(parts_[1].box, 1);
  if (extended) addWidget(parts_[2].box, 1);
  parts_[0].box->show();
  parts_[1].box->show();
  parts_[2].box->setVisible(extended);
}

}  // namespace orvanta::gui
