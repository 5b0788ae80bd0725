/*
 * Lets the user edit an ID in a digits-only field and hands it back as text. The constructor
 * prefills the field, selects its content and wires the two buttons. accept() checks the upper
 * limit before it lets the dialog close, and the caller then takes the value from IdText().
 */
#include "app/change_id_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/shell_texts.h"
#include "fileio/number_text.h"
#include "widgets/filtered_edit.h"
#include "widgets/message_box.h"

namespace orvanta::gui {

using namespace texts;

namespace {
constexpr int kMaxId = 65535;
constexpr int kIdDigits = 5;
}  // namespace

ChangeIdDialog::ChangeIdDialog(const QString& idText, QWidget* parent) : QDialog(parent), edit_(new FilteredEdit(this)) {
  setWindowTitle(QString());
  edit_->setObjectName(QStringLiteral("id"));
  // A digits-only field of five characters; '.' moves on, as in every FilteredEdit.
  edit_->SetAllowedCharacters(QStringLiteral("0123456789"));
  // Five digits still allow 99999, so the length limit alone does not keep the range; accept()
  // does the rest.
  edit_->setMaxLength(kIdDigits);
  edit_->setText(idText.left(kIdDigits));
  edit_->selectAll();

  auto* label = new QLabel(Q(kIdPrompt), this);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setBuddy(edit_);
  auto* save = new QPushButton(Q(kIdSave), this);
  save->setObjectName(QStringLiteral("save"));
  save->setDefault(true);
  auto* cancel = new QPushButton(Q(kCancel), this);
  cancel->setObjectName(QStringLiteral("cancel"));
  connect(save, &QPushButton::clicked, this, &ChangeIdDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* grid = new QGridLayout(this);
  grid->addWidget(label, 0, 0);
  grid->addWidget(edit_, 0, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 1, 0, 1, 2);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  // The field comes first in the focus chain, the buttons after it.
  setTabOrder(edit_, save);
  setTabOrder(save, cancel);
  edit_->setFocus();
}

// The text as typed, leading zeros included. It is returned after a cancel too, so callers check
// the dialog's result first.
QString ChangeIdDialog::IdText() const { return edit_->text(); }

void ChangeIdDialog::accept() {
  // 65535 passes and 65536 is refused; the early return skips QDialog::accept(), which would close
  // the dialog.
  if (orvanta::LeadingInt(edit_->text().toStdString()) > kMaxId) {
    ShowMessage(this, orvanta::MessageIcon::kError, Q(kIdOutOfRange).arg(0).arg(kMaxId));
    return;
  }
  QDialog::accept();
}

}  // namespace orvanta::gui
