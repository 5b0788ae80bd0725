#pragma once
// The "Голосовая связь" page. (Skeleton: the page's controls come with its own change.)
#include <QString>
#include "config/config_page.h"

class CTab5_Sound : public CConfigPage {
  Q_OBJECT
 public:
  explicit CTab5_Sound(QWidget* parent = nullptr);

  bool LoadConfig(const OVDRV_DevCfg_t& config) override;
  bool StoreConfig(OVDRV_DevCfg_t& config) override;

  void SetExtendedMode(bool on);
  // Called on the GUI thread with the poll's finding (the poll hands it over).
  void SetLinkReady(bool ready);
  // The volume slider's current setting (0-7).
  int Volume() const;

 signals:
  // kind 0: play melody `melodyCode` (volume * 100 + melody number);
  // kind 1: test call to `phone`.
  void UM_VOICE_TEST(int kind, int melodyCode, QString phone);
};
