/*
 * Asks for the current password and then for either a new password typed twice or the removal of
 * the old one. The two radio buttons share one button group, and each switch runs UpdateFields,
 * which enables the new-password pair only in change mode. OK goes to the overridden accept, which
 * closes the dialog only once its checks pass. Nothing here stores the result: the caller reads
 * Mode and NewPassword after the dialog is accepted.
 */
#include "app/password_change_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/password_field.h"
#include "app/shell_texts.h"
#include "widgets/message_box.h"

namespace orvanta::gui {

using namespace texts;

namespace {
// The label of `field`, which names it for a screen reader too.
QLabel* RightAligned(const char* text, QWidget* field) {
  auto* label = new QLabel(Q(text), field->parentWidget());
  label->setBuddy(field);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}
}  // namespace

PasswordChangeDialog::PasswordChangeDialog(const QString& currentPassword, QWidget* parent)
    : QDialog(parent),
      currentPassword_(currentPassword),
      current_(MakePasswordField(this)),
      newPassword_(MakePasswordField(this)),
      confirmation_(MakePasswordField(this)),
      remove_(new QRadioButton(Q(kPassRemove), this)),
      change_(new QRadioButton(Q(kPassChange), this)) {
  setWindowTitle(Q(kPassChangeCaption));
  current_->setObjectName(QStringLiteral("currentPassword"));
  newPassword_->setObjectName(QStringLiteral("newPassword"));
  confirmation_->setObjectName(QStringLiteral("confirmPassword"));
  remove_->setObjectName(QStringLiteral("removePassword"));
  change_->setObjectName(QStringLiteral("changePassword"));

  auto* modes = new QButtonGroup(this);
  modes->addButton(remove_, kRemove);
  modes->addButton(change_, kChange);
  // Checked before the connect below, so UpdateFields does not run for it; the call at the end of
  // the constructor sets the initial state.
  change_->setChecked(true);
  connect(modes, &QButtonGroup::idToggled, this, [this](int, bool) { UpdateFields(); });

  // With no password known there is nothing to give or to remove.
  if (currentPassword_.isEmpty()) {
    current_->setEnabled(false);
    remove_->setEnabled(false);
  }

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cancel"));
  connect(ok, &QPushButton::clicked, this, &PasswordChangeDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* grid = new QGridLayout(this);
  grid->addWidget(RightAligned(kPassCurrent, current_), 0, 0);
  grid->addWidget(current_, 0, 1);
  grid->addWidget(remove_, 1, 1);
  grid->addWidget(change_, 2, 1);
  grid->addWidget(RightAligned(kPassNew, newPassword_), 3, 0);
  grid->addWidget(newPassword_, 3, 1);
  grid->addWidget(RightAligned(kPassConfirm, confirmation_), 4, 0);
  grid->addWidget(confirmation_, 4, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 5, 0, 1, 2);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  UpdateFields();
}

// Only remove_ is read: a button group is exclusive by default, so an unchecked remove_ means
// change_ is checked.
int PasswordChangeDialog::Mode() const { return remove_->isChecked() ? kRemove : kChange; }

// Disabling the field does not clear it, so in remove mode this can still return text typed before
// the switch; look at Mode first.
QString PasswordChangeDialog::NewPassword() const { return newPassword_->text(); }

void PasswordChangeDialog::UpdateFields() {
  const bool changing = Mode() == kChange;
  newPassword_->setEnabled(changing);
  confirmation_->setEnabled(changing);
}

void PasswordChangeDialog::accept() {
  using orvanta::MessageIcon;
  // With no password known the disabled field is empty and equals the empty currentPassword_, so
  // this check passes.
  if (current_->text() != currentPassword_) {
    ShowMessage(this, MessageIcon::kWarning, Q(kPassWrongCurrent));
    return;
  }
  // Two empty fields match, so change mode accepts an empty new password; remove mode skips the
  // comparison, whatever text the disabled fields hold.
  if (Mode() == kChange && newPassword_->text() != confirmation_->text()) {
    ShowMessage(this, MessageIcon::kWarning, Q(kPassMismatch));
    return;
  }
  QDialog::accept();
}

}  // namespace orvanta::gui
