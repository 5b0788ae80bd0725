#pragma once
// The inputs of a production-line run as the window shows them: the fleet
// profile (a saved profile or an .ovp file), where the controllers come from
// (port_choice.h), the ID range, the firmware file, the controllers' current
// password, the new password and the dry run. The
// passwords are masked edits; they go only into the run's settings, never
// into a file or the program's settings, and are forgotten when the window
// closes.
#include <QString>
#include <QWidget>
#include <filesystem>
#include <optional>

#include "provisioning/run_settings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace orvanta::gui {

class PortChoice;

class RunForm : public QWidget {
  Q_OBJECT
 public:
  // Offers the profiles saved in `profileDirectory`.
  explicit RunForm(const std::filesystem::path& profileDirectory, QWidget* parent = nullptr);

  // The run the form describes; none, with the reason for the user, while a
  // field is wrong (nothing has been sent then).
  std::optional<provisioning::RunSettings> Settings(QString* problem) const;

  // Takes `path` as the fleet profile, as "Файл..." does once it was picked.
  void TakeProfileFile(const QString& path);
  // Takes `path` as the firmware file, as its "..." button does.
  void TakeFirmwareFile(const QString& path);
  // Locks the inputs while a run uses them.
  void SetLocked(bool locked);
  // Empties the password edits.
  void ForgetPasswords();
  // Where the run's controllers come from.
  PortChoice& Ports() const { return *ports_; }

 private:
  void FillProfiles(const std::filesystem::path& directory);
  void ChooseProfileFile();
  void ChooseFirmwareFile();
  std::optional<std::string> Password(const QLineEdit* edit, QString* problem) const;

  QComboBox* profile_ = nullptr;
  PortChoice* ports_ = nullptr;
  QCheckBox* assignIds_ = nullptr;
  QSpinBox* firstId_ = nullptr;
  QSpinBox* lastId_ = nullptr;
  QLineEdit* firmware_ = nullptr;
  QLineEdit* password_ = nullptr;
  QLineEdit* newPassword_ = nullptr;
  QLineEdit* newPasswordAgain_ = nullptr;
  QCheckBox* dryRun_ = nullptr;
};

}  // namespace orvanta::gui
