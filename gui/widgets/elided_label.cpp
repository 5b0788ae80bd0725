/*
 * Fits a text to the label's width. The full text, the kept tail and the explanation are stored,
 * and every change of them or of the size recomputes the shown text and the tool tip.
 */
#include "widgets/elided_label.h"

#include <QFontMetrics>

namespace orvanta::gui {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  // Long texts are shortened, never widen the window.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::SetFullText(const QString& text, int keptTail) {
  full_ = text;
  // A tail longer than the text is cut to it: 10 for a text of 3 characters becomes 3.
  keptTail_ = qBound(0, keptTail, int(text.size()));
  Refit();
}

void ElidedLabel::SetExplanation(const QString& explanation) {
  explanation_ = explanation;
  Refit();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Refit();
}

void ElidedLabel::Refit() {
  const QFontMetrics metrics = fontMetrics();
  const QString tail = full_.right(keptTail_);
  const QString head = full_.left(full_.size() - keptTail_);
  // In a label 100 pixels wide with a tail of 30, the head is shortened to 70. A tail wider than
  // the label gives a negative room, which counts as 0 below.
  const int room = contentsRect().width() - metrics.horizontalAdvance(tail);
  const QString shown = metrics.horizontalAdvance(full_) <= contentsRect().width()
                            ? full_
                            : metrics.elidedText(head, Qt::ElideMiddle, qMax(room, 0)) + tail;
  setText(shown);
  const bool shortened = shown != full_;
  QString tip = shortened ? full_ : QString();
  if (!explanation_.isEmpty()) tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + explanation_;
  setToolTip(tip);
}

}  // namespace orvanta::gui
