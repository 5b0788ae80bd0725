/*
 * Prompts for one password in a masked field and hands the text back unchecked: OK goes straight
 * to QDialog::accept. A caller may put earlier text in with SetPassword before showing the dialog,
 * and reads Password after it is accepted.
 */
#include "app/password_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/password_field.h"
#include "app/shell_texts.h"

namespace orvanta::gui {

using namespace texts;

PasswordDialog::PasswordDialog(QWidget* parent) : QDialog(parent), edit_(MakePasswordField(this)) {
  setWindowTitle(Q(kPassCaption));
  edit_->setObjectName(QStringLiteral("password"));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cancel"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(Q(kPassProtected), this));
  auto* prompt = new QLabel(Q(kPassEnter), this);
  prompt->setBuddy(edit_);
  layout->addWidget(prompt);
  layout->addWidget(edit_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  edit_->setFocus();
}

// The old text is selected as a whole, so the first character typed replaces it, while pressing OK
// at once submits it again.
void PasswordDialog::SetPassword(const QString& password) {
  edit_->setText(password);
  edit_->selectAll();
}

QString PasswordDialog::Password() const { return edit_->text(); }

}  // namespace orvanta::gui
