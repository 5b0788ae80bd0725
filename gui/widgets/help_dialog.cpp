/*
 * Lays out the window's contents once, in the constructor; the parts are children of the dialog,
 * and the button leads to QDialog::close, which also ends the object's life.
 */
#include "widgets/help_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace orvanta::gui {

HelpDialog::HelpDialog(const QString& caption, const QString& message, QWidget* parent)
    : QDialog(parent), message_(message) {
  setWindowTitle(caption);
  setModal(false);
  // The dialog must be made with new, and a pointer to it must not be used after closing.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* icon = new QLabel(this);
  const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(size, size));
  auto* text = new QLabel(message, this);
  text->setWordWrap(true);
  auto* close = new QPushButton(tr("Закрыть"), this);
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::close);

  auto* row = new QHBoxLayout;
  row->addWidget(icon, 0, Qt::AlignTop);
  row->addWidget(text, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(close, 0, Qt::AlignHCenter);
  // The window follows the layout's size hint and cannot be resized by hand.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace orvanta::gui
