#pragma once
// Where the controllers of a run come from, as the technician chooses it:
// "новые порты" (ports that appear after "Старт", as when each controller
// brings its own USB adapter), or chosen ports that stay (a fixed port, an
// adapter that stays plugged in while the controllers behind it are
// swapped). The chosen ports are picked from the ports present or typed
// ("COM3", a device path) and listed; either choice is always shown, and
// the run's display repeats the one in force.
#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "provisioning/run_job.h"

class QListWidget;
class QPushButton;
class QRadioButton;

namespace orvanta::gui {

class PortComboBox;

class PortChoice : public QWidget {
  Q_OBJECT
 public:
  explicit PortChoice(QWidget* parent = nullptr);

  // Whether the chosen ports are in force (else: new ports).
  bool ChosenInForce() const;
  void ChooseNewPorts();
  // Adds `port` to the chosen ones (once) and puts them in force, as picking
  // the second choice and "Добавить" do.
  void AddPort(const std::string& port);
  std::vector<std::string> Ports() const;

  // The run's controllers as chosen; none with the reason while no port is
  // chosen in the chosen-ports mode.
  std::optional<PortSourceFactory> Source(QString* problem) const;
  // What the display says of the choice in force.
  QString InForceText() const;

 private:
  void AddTyped();
  void RemoveSelected();
  void UpdateEnabled();

  QRadioButton* newPorts_ = nullptr;
  QRadioButton* chosenPorts_ = nullptr;
  PortComboBox* combo_ = nullptr;
  QPushButton* add_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* remove_ = nullptr;
};

}  // namespace orvanta::gui
