/*
 * Lets the user edit the port, the GPRS option and the map settings, and stores nothing itself.
 * The caller fills the widgets through the setters, runs the dialog and reads the getters, which
 * return whatever the widgets hold at that moment. Cancel does not restore the earlier values, so
 * the getters should be used only after the dialog was accepted.
 */
#include "app/settings_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/port_combo.h"
#include "app/shell_texts.h"
#include "maps/map_settings_box.h"

namespace orvanta::gui {

using namespace texts;

SettingsDialog::SettingsDialog(bool extendedMode, SerialPortMonitor* monitor, QWidget* parent)
    : QDialog(parent),
      extendedMode_(extendedMode),
      combo_(new PortComboBox(monitor, this)),
      stopGprs_(new QCheckBox(Q(kSettingsStopGprs), this)),
      map_(new MapSettingsBox(this)) {
  (void)extendedMode_;
  setWindowTitle(Q(kSettingsCaption));
  combo_->setObjectName(QStringLiteral("port"));
  stopGprs_->setObjectName(QStringLiteral("stopGprs"));

  auto* label = new QLabel(Q(kSettingsPortLabel), this);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setBuddy(combo_);
  auto* apply = new QPushButton(Q(kSettingsApply), this);
  apply->setObjectName(QStringLiteral("apply"));
  apply->setDefault(true);
  auto* cancel = new QPushButton(Q(kCancel), this);
  cancel->setObjectName(QStringLiteral("cancel"));
  connect(apply, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The map box decides whether its values can be applied: while it reports false, the apply
  // button is disabled and the dialog can only be cancelled. Until its first signal the button
  // stays enabled.
  connect(map_, &MapSettingsBox::acceptableChanged, apply, &QPushButton::setEnabled);

  auto* grid = new QGridLayout(this);
  grid->addWidget(label, 0, 0);
  grid->addWidget(combo_, 0, 1);
  grid->addWidget(stopGprs_, 1, 0, 1, 2);
  grid->addWidget(map_, 2, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(apply);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 3, 0, 1, 2);
  // Ties the window to the layout's size hint, so the user cannot resize it and it follows the
  // contents when they change size.
  grid->setSizeConstraint(QLayout::SetFixedSize);
}

void SettingsDialog::SetPort(const std::string& portName) { combo_->SetPort(portName); }

std::string SettingsDialog::Port() const { return combo_->Port(); }

void SettingsDialog::SetStopGprs(bool on) { stopGprs_->setChecked(on); }

bool SettingsDialog::StopGprs() const { return stopGprs_->isChecked(); }

void SettingsDialog::SetMapSettings(const maps::MapSettings& values) { map_->SetValues(values); }

maps::MapSettings SettingsDialog::MapSettings() const { return map_->Values(); }

}  // namespace orvanta::gui
