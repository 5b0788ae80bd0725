/*
 * Builds a small fixed-size box with the program's icon, version and purpose, closed by a single
 * OK button.
 */
#include "app/about_dialog.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "app/program_icon.h"
#include "app/shell_texts.h"
#include "version/version.h"

namespace orvanta::gui {

using namespace texts;

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Q(kMenuAbout));
  auto* icon = new QLabel(this);
  icon->setPixmap(ProgramIcon().pixmap(48, 48));
  // The length is passed explicitly, so the conversion does not look for a terminating NUL in the
  // version text.
  const QString version = QString::fromUtf8(orvanta::kVersion.data(), qsizetype(orvanta::kVersion.size()));
  auto* name = new QLabel(tr("<b>Orvanta-Setup</b>, версия %1").arg(version), this);
  auto* purpose = new QLabel(tr("Программа настройки и обслуживания контроллера \"Орванта\"."), this);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  // The box's only button closes it, as Escape does.
  connect(ok, &QPushButton::clicked, this, &QDialog::reject);

  auto* grid = new QGridLayout(this);
  // The icon spans both text rows, and the top alignment keeps it level with the name.
  grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
  grid->addWidget(name, 0, 1);
  grid->addWidget(purpose, 1, 1);
  grid->addWidget(ok, 2, 0, 1, 2, Qt::AlignRight);
  // Holds the dialog at the layout's size hint, so the user cannot resize it.
  grid->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace orvanta::gui
