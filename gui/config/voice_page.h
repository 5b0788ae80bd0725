#pragma once
// The "Голосовая связь" page: volume, microphone and echo suppression, the
// call placed by the controller's HANG UP button, the melody for callers and
// automatic answering, with a test call and a melody test.
#include <QString>
#include <memory>

#include "config/config_page.h"
#include "config/voice_page_form.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSlider;
class QToolButton;

namespace orvanta::gui {

class FilteredEdit;
class FieldCheck;

class VoicePage : public ConfigPage {
  Q_OBJECT
 public:
  explicit VoicePage(QWidget* parent = nullptr);
  ~VoicePage() override;

  bool LoadConfig(const DeviceConfig& config) override;
  bool StoreConfig(DeviceConfig& config) override;

  // The echo-mode list is offered in extended mode while the link is ready
  // (decided when the mode switches).
  void SetExtendedMode(bool on);
  // Called on the GUI thread with the poll's finding (the poll hands it over).
  void SetLinkReady(bool ready);
  // The volume slider's current setting (0-7).
  int Volume() const;

 signals:
  // The user asks for a test melody: `melodyCode` is volume * 100 + melody.
  void melodyTestRequested(int melodyCode);
  // The user asks for a test call to `number`.
  void testCallRequested(const QString& number);

 private:
  void ApplyEnablingRules();
  orvanta::VoicePageForm ReadForm() const;

  bool extendedMode_ = false;
  bool linkReady_ = false;
  QSlider* volume_ = nullptr;
  QSlider* microphone_ = nullptr;
  QSlider* attenuation_ = nullptr;
  QComboBox* echo_ = nullptr;
  QCheckBox* hangUpOn_ = nullptr;
  FilteredEdit* number_ = nullptr;
  std::unique_ptr<FieldCheck> numberCheck_;
  QPushButton* call_ = nullptr;
  QCheckBox* melodyOn_ = nullptr;
  QComboBox* melody_ = nullptr;
  QToolButton* play_ = nullptr;
  QCheckBox* autoAnswerOn_ = nullptr;
  QComboBox* rings_ = nullptr;
};

}  // namespace orvanta::gui
