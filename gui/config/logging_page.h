#pragma once
// The "Регистратор" page: when the controller writes a report into its own
// memory (speed, course, distance, time limits, input edges, analogue
// inputs, the IN1 counter).
#include <array>

#include "config/config_page.h"
#include "config/logging_page_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace orvanta::gui {

class EdgeIcons;

class LoggingPage : public ConfigPage {
  Q_OBJECT
 public:
  explicit LoggingPage(QWidget* parent = nullptr);

  bool LoadConfig(const DeviceConfig& config) override;
  bool StoreConfig(DeviceConfig& config) override;

  // Input 0-4 and its mode (the edge pictures follow it).
  void SetInputMode(int input, int mode);
  // A fuel sensor takes IN5: its edge boxes are locked.
  void SetIn5Locked(bool locked);

  EdgeIcons* Edges() const { return edges_; }

 private:
  void ApplyEnablingRules();
  orvanta::LoggingPageForm ReadForm() const;

  QCheckBox* speedOn_ = nullptr;
  QLineEdit* speed_ = nullptr;
  QLineEdit* zeroSpeed_ = nullptr;
  QCheckBox* courseOn_ = nullptr;
  QLineEdit* course_ = nullptr;
  QCheckBox* distanceOn_ = nullptr;
  QLineEdit* distance_ = nullptr;
  QCheckBox* maxPeriodOn_ = nullptr;
  QLineEdit* maxPeriod_ = nullptr;
  QCheckBox* minPeriodOn_ = nullptr;
  QLineEdit* minPeriod_ = nullptr;
  EdgeIcons* edges_ = nullptr;
  std::array<QCheckBox*, 3> anOn_{};
  std::array<QComboBox*, 3> anKind_{};
  std::array<QLineEdit*, 3> anValue_{};
  QCheckBox* counterOn_ = nullptr;
  QLineEdit* counter_ = nullptr;
};

}  // namespace orvanta::gui
