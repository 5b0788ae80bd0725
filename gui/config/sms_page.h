#pragma once
// The "SMS" page: the SMS centre, two outgoing message streams with their
// numbers, formats and triggers, and how incoming SMS commands are accepted
// and answered.
#include <array>

#include "config/config_page.h"
#include "config/sms_page_form.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace orvanta::gui {

class EdgeIcons;

class SmsPage : public ConfigPage {
  Q_OBJECT
 public:
  explicit SmsPage(QWidget* parent = nullptr);

  bool LoadConfig(const DeviceConfig& config) override;
  bool StoreConfig(DeviceConfig& config) override;

  // Input 0-4 and its mode (the edge pictures follow it).
  void SetInputMode(int input, int mode);
  // A fuel sensor takes IN5: its edge boxes are locked.
  void SetIn5Locked(bool locked);

  EdgeIcons* Edges(int stream) const { return streams_[size_t(stream)].edges; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Stream {
    QGroupBox* group = nullptr;
    QLineEdit* number = nullptr;
    QComboBox* format = nullptr;
    QCheckBox* distanceOn = nullptr;
    QLineEdit* distance = nullptr;
    QCheckBox* periodOn = nullptr;
    QLineEdit* period = nullptr;
    EdgeIcons* edges = nullptr;
    QLineEdit* minInterval = nullptr;
    QLabel* seconds = nullptr;
  };

  QGroupBox* BuildStream(int s);
  void ApplyStreamRule(int s);
  void ApplyReplyEnabling();
  void UpdateNumberTexts();
  orvanta::SmsPageForm ReadForm() const;

  QLineEdit* center_ = nullptr;
  std::array<Stream, 2> streams_;
  QButtonGroup* incoming_ = nullptr;
  QButtonGroup* reply_ = nullptr;
  QRadioButton* incomingOnlyNumber1_ = nullptr;
  QRadioButton* replyOnlyNumber1_ = nullptr;
  QCheckBox* replyToSender_ = nullptr;
  QCheckBox* replyToNumber1_ = nullptr;
};

}  // namespace orvanta::gui
