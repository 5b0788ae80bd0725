/*
 * Asks for a profile name and closes with OK only when the name passes the check. The typed text
 * goes through ExamineTypedProfileName in accept, and the cleaned name is kept for Name to return
 * after exec.
 */
#include "app/profile_name_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell_texts.h"
#include "profiles/profile_name.h"
#include "widgets/core_text.h"
#include "widgets/message_box.h"

namespace orvanta::gui {

using namespace texts;

ProfileNameDialog::ProfileNameDialog(const QString& name, QWidget* parent) : QDialog(parent), edit_(new QLineEdit(this)) {
  setWindowTitle(Q(kProfileNameCaption));
  edit_->setObjectName(QStringLiteral("name"));
  edit_->setText(name);
  // The suggested name is selected whole, so typing replaces it at once.
  edit_->selectAll();

  auto* prompt = new QLabel(Q(kProfileNamePrompt), this);
  prompt->setAlignment(Qt::AlignCenter);
  prompt->setBuddy(edit_);
  auto* save = new QPushButton(Q(kIdSave), this);
  save->setDefault(true);
  auto* cancel = new QPushButton(Q(kCancel), this);
  cancel->setObjectName(QStringLiteral("cancel"));
  connect(save, &QPushButton::clicked, this, &ProfileNameDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(edit_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  edit_->setFocus();
}

void ProfileNameDialog::accept() {
  // Spaces around a name are not part of it: "   " is no name at all.
  std::string name;
  const orvanta::ProfileNameCheck check = orvanta::ExamineTypedProfileName(edit_->text().toStdString(), &name);
  if (check.problem != orvanta::ProfileNameProblem::kNone) {
    ShowMessage(this, orvanta::MessageIcon::kWarning, CoreText(orvanta::ProfileNameProblemText(check)));
    // Returning without QDialog::accept keeps the dialog open with the typed text in place, ready
    // to be corrected.
    return;
  }
  // Stored only after the check, so Name stays empty if the dialog is cancelled.
  name_ = std::move(name);
  QDialog::accept();
}

}  // namespace orvanta::gui
