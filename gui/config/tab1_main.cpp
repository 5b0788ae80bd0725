/*
 * Carries the controller ID from load to store: LoadConfig remembers it and StoreConfig hands it
 * back unless the pointer is null, leaving the record untouched.
 */
#include "config/tab1_main.h"

CTab1_Main::CTab1_Main(QWidget* parent) : CConfigPage(parent) {}

bool CTab1_Main::LoadConfig(const OVDRV_DevCfg_t&, int controllerId) {
  controllerId_ = controllerId;
  return true;
}

bool CTab1_Main::StoreConfig(OVDRV_DevCfg_t&, int* controllerId) {
  if (controllerId) *controllerId = controllerId_;
  return true;
}

void CTab1_Main::SetPasswordState(const QString&) {}

void CTab1_Main::SetPasswordButtonEnabled(bool) {}

void CTab1_Main::SetChangeIdButtonEnabled(bool) {}

void CTab1_Main::SetChangeIdButtonVisible(bool) {}
