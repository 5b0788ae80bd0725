/*
 * Lays out the run's inputs and turns them into RunSettings. Profiles enter the combo box from the
 * saved directory or from a picked file, and each row carries its path as item data, which is what
 * gets loaded. Settings reads the widgets and the files they name when it is called, and gives up
 * at the first problem with a text for the user. While a run is on, SetLocked disables the inputs
 * without losing which of them were disabled by a choice of their own.
 */
#include "provisioning/run_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <vector>

#include "app/password_field.h"
#include "platform/utf8_path.h"
#include "profiles/profile_name.h"
#include "provisioning/port_choice.h"
#include "provisioning/profile_problems.h"
#include "text/cp1251.h"
#include "widgets/cp1251_text.h"

namespace orvanta::gui {
namespace {

using provisioning::RunSettings;

constexpr int kHighestId = 65535;

QString FromPath(const std::filesystem::path& path) { return QString::fromStdString(PathToUtf8(path)); }
std::filesystem::path ToPath(const QString& text) { return PathFromUtf8(text.toStdString()); }

QSpinBox* IdSpin(int value, const char* name, QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  // The range must be set before the value: a new QSpinBox ends at 99, so setValue(1000) would be
  // cut to 99.
  spin->setRange(0, kHighestId);
  spin->setValue(value);
  spin->setObjectName(QString::fromLatin1(name));
  return spin;
}

}  // namespace

RunForm::RunForm(const std::filesystem::path& profileDirectory, QWidget* parent) : QWidget(parent) {
  profile_ = new QComboBox(this);
  profile_->setObjectName(QStringLiteral("profileCombo"));
  profile_->setMinimumContentsLength(24);
  // Rows that hold more than one control name them for screen readers.
  profile_->setAccessibleName(tr("Профиль парка"));
  auto* profileFile = new QPushButton(tr("Файл..."), this);
  profileFile->setObjectName(QStringLiteral("profileFileButton"));
  // In a dialog push buttons are auto-default, so Enter in a field could otherwise open the file
  // picker.
  profileFile->setAutoDefault(false);
  profileFile->setToolTip(tr("Выбрать файл профиля"));
  profileFile->setAccessibleName(tr("Выбрать файл профиля"));
  connect(profileFile, &QPushButton::clicked, this, &RunForm::ChooseProfileFile);
  auto* profileRow = new QHBoxLayout;
  profileRow->addWidget(profile_, 1);
  profileRow->addWidget(profileFile);

  assignIds_ = new QCheckBox(tr("Назначать ID из диапазона"), this);
  assignIds_->setObjectName(QStringLiteral("assignIdsCheck"));
  assignIds_->setChecked(true);
  firstId_ = IdSpin(1000, "firstIdSpin", this);
  lastId_ = IdSpin(1999, "lastIdSpin", this);
  firstId_->setAccessibleName(tr("Первый ID"));
  lastId_->setAccessibleName(tr("Последний ID"));
  // Connected after setChecked(true), which is fine because new spin boxes are enabled already and
  // so match the ticked box.
  connect(assignIds_, &QCheckBox::toggled, firstId_, &QWidget::setEnabled);
  connect(assignIds_, &QCheckBox::toggled, lastId_, &QWidget::setEnabled);
  auto* idRow = new QHBoxLayout;
  idRow->addWidget(assignIds_);
  idRow->addWidget(firstId_);
  idRow->addWidget(new QLabel(QStringLiteral("–"), this));
  idRow->addWidget(lastId_);
  idRow->addStretch(1);

  firmware_ = new QLineEdit(this);
  firmware_->setObjectName(QStringLiteral("firmwareEdit"));
  // The placeholders here and in the password fields say what leaving the field empty means.
  firmware_->setPlaceholderText(tr("не обновлять"));
  firmware_->setAccessibleName(tr("Файл с ПО"));
  auto* firmwareFile = new QPushButton(QStringLiteral("..."), this);
  firmwareFile->setObjectName(QStringLiteral("firmwareButton"));
  firmwareFile->setAutoDefault(false);
  firmwareFile->setToolTip(tr("Выбрать файл с ПО"));
  firmwareFile->setAccessibleName(tr("Выбрать файл с ПО"));
  connect(firmwareFile, &QPushButton::clicked, this, &RunForm::ChooseFirmwareFile);
  auto* firmwareRow = new QHBoxLayout;
  firmwareRow->addWidget(firmware_, 1);
  firmwareRow->addWidget(firmwareFile);

  password_ = MakePasswordField(this);
  password_->setObjectName(QStringLiteral("passwordEdit"));
  password_->setPlaceholderText(tr("нет пароля"));
  newPassword_ = MakePasswordField(this);
  newPassword_->setObjectName(QStringLiteral("newPasswordEdit"));
  newPassword_->setPlaceholderText(tr("не менять"));
  newPasswordAgain_ = MakePasswordField(this);
  newPasswordAgain_->setObjectName(QStringLiteral("newPasswordAgainEdit"));

  dryRun_ = new QCheckBox(tr("Пробный прогон: только показать, что будет изменено"), this);
  dryRun_->setObjectName(QStringLiteral("dryRunCheck"));

  ports_ = new PortChoice(this);
  ports_->setObjectName(QStringLiteral("portChoice"));

  auto* layout = new QFormLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // A row of two controls gets no buddy from the form: the list gets it here.
  auto* profileLabel = new QLabel(tr("Профиль парка:"), this);
  profileLabel->setBuddy(profile_);
  layout->addRow(profileLabel, profileRow);
  layout->addRow(tr("Контроллеры:"), ports_);
  layout->addRow(tr("ID:"), idRow);
  layout->addRow(tr("Файл с ПО:"), firmwareRow);
  layout->addRow(tr("Текущий пароль:"), password_);
  layout->addRow(tr("Новый пароль:"), newPassword_);
  layout->addRow(tr("Подтверждение:"), newPasswordAgain_);
  layout->addRow(QString(), dryRun_);

  FillProfiles(profileDirectory);
}

void RunForm::FillProfiles(const std::filesystem::path& directory) {
  // The saved profiles, by name, as the main window's selector lists them.
  std::vector<std::pair<std::string, std::filesystem::path>> saved;
  std::error_code ec;
  // With the error code, a directory that is missing or cannot be opened gives an empty loop, and
  // the combo box simply starts without profiles.
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::optional<std::string> name = ProfileNameOfFile(PathToUtf8(entry.path().filename()));
    if (!name) continue;
    // The name is converted to UTF-8 for display; if that fails, its bytes are used as they are,
    // so the profile is still offered.
    saved.emplace_back(Cp1251ToUtf8(*name).value_or(*name), entry.path());
  }
  // Pairs compare by name first and by path second, so equal names still have a fixed order. The
  // comparison is by bytes, not by the rules of a language.
  std::sort(saved.begin(), saved.end());
  // The first item added to an empty combo box becomes the current one, so a saved profile is
  // preselected whenever there is one.
  for (const auto& [name, path] : saved) profile_->addItem(QString::fromStdString(name), FromPath(path));
}

void RunForm::TakeProfileFile(const QString& path) {
  // Looks for the same path text, so picking a listed profile again selects its row instead of
  // adding a second. The same file spelled differently gets a row of its own.
  const int known = profile_->findData(path);
  if (known >= 0) {
    profile_->setCurrentIndex(known);
    return;
  }
  profile_->addItem(QFileInfo(path).fileName(), path);
  profile_->setCurrentIndex(profile_->count() - 1);
}

void RunForm::TakeFirmwareFile(const QString& path) { firmware_->setText(path); }

void RunForm::ChooseProfileFile() {
  const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), tr("Профиль (*.ovp);;All Files (*)"));
  if (!path.isEmpty()) TakeProfileFile(path);
}

void RunForm::ChooseFirmwareFile() {
  const QString path =
      QFileDialog::getOpenFileName(this, QString(), firmware_->text(), tr("Файл с ПО (*.prg);;All Files (*)"));
  if (!path.isEmpty()) TakeFirmwareFile(path);
}

// findChildren goes through all levels, so PortChoice and its inner widgets are both found. The
// inner ones are skipped: disabling PortChoice disables them with it, and enabling it again
// restores the state each had, whereas setting them one by one would overwrite what the port
// choice had decided.
void RunForm::SetLocked(bool locked) {
  for (QWidget* child : findChildren<QWidget*>()) {
    if (ports_->isAncestorOf(child)) continue;  // they follow the choice as a whole
    // The ID boxes also depend on their check box: unlocking must not enable them while "Назначать
    // ID из диапазона" is off.
    if (child == firstId_ || child == lastId_) child->setEnabled(!locked && assignIds_->isChecked());
    else child->setEnabled(!locked);
  }
}

void RunForm::ForgetPasswords() {
  password_->clear();
  newPassword_->clear();
  newPasswordAgain_->clear();
}

// Gives the text as Windows-1251 bytes. A character that this code page lacks refuses the password
// instead of being replaced, and `problem` is written in that case alone, so it must not be null.
std::optional<std::string> RunForm::Password(const QLineEdit* edit, QString* problem) const {
  std::optional<std::string> bytes = ToCp1251(edit->text());
  if (!bytes) *problem = tr("Пароль содержит недопустимые символы.");
  return bytes;
}

std::optional<RunSettings> RunForm::Settings(QString* problem) const {
  RunSettings settings;
  std::string reason;
  // The index is -1 while the list is empty, that is, when no saved profile was found and no file
  // picked.
  if (profile_->currentIndex() < 0) {
    *problem = tr("Выберите профиль парка.");
    return std::nullopt;
  }
  const QString profilePath = profile_->currentData().toString();
  std::vector<FieldOutOfRange> outside;
  const auto profile = provisioning::LoadFleetProfile(ToPath(profilePath), &reason, &outside);
  // Two kinds of failure: if fields are out of range, each is listed; otherwise the loader's
  // single reason is shown after the path.
  if (!profile) {
    *problem = outside.empty() ? profilePath + QStringLiteral(": ") + QString::fromStdString(reason)
                               : OutOfRangeText(profilePath, outside);
    return std::nullopt;
  }
  settings.profile = *profile;
  if (assignIds_->isChecked()) {
    // Equal bounds pass, so 1000–1000 is accepted, while 1001–1000 is refused. With the check box
    // off the bounds are not compared and ids stays unset.
    if (firstId_->value() > lastId_->value()) {
      *problem = tr("Первый ID диапазона больше последнего.");
      return std::nullopt;
    }
    settings.ids = provisioning::IdRange{firstId_->value(), lastId_->value()};
  }
  // An empty field leaves settings.firmware unset; a file that fails to load refuses the whole run
  // rather than going on without an update.
  if (!firmware_->text().isEmpty()) {
    settings.firmware = provisioning::LoadFleetFirmware(ToPath(firmware_->text()), &reason);
    if (!settings.firmware) {
      *problem = firmware_->text() + QStringLiteral(": ") + QString::fromStdString(reason);
      return std::nullopt;
    }
  }
  const std::optional<std::string> password = Password(password_, problem);
  if (!password) return std::nullopt;
  settings.password = *password;
  // Either field being filled is enough to compare them, so a confirmation typed without a new
  // password is refused as a mismatch instead of being ignored. With both empty, newPassword stays
  // unset.
  if (!newPassword_->text().isEmpty() || !newPasswordAgain_->text().isEmpty()) {
    if (newPassword_->text() != newPasswordAgain_->text()) {
      *problem = tr("Новый пароль и подтверждение не совпадают.");
      return std::nullopt;
    }
    // Converting one field is enough, as the two texts are equal by now.
    settings.newPassword = Password(newPassword_, problem);
    if (!settings.newPassword) return std::nullopt;
  }
  settings.dryRun = dryRun_->isChecked();
  return settings;
}

}  // namespace orvanta::gui
