/*
 * A configuration page that loads and stores successfully without touching the record and reports
 * a constant volume of 4.
 */
#include "config/tab5_sound.h"

CTab5_Sound::CTab5_Sound(QWidget* parent) : CConfigPage(parent) {}

bool CTab5_Sound::LoadConfig(const OVDRV_DevCfg_t&) { return true; }

bool CTab5_Sound::StoreConfig(OVDRV_DevCfg_t&) { return true; }

void CTab5_Sound::SetExtendedMode(bool) {}

void CTab5_Sound::SetLinkReady(bool) {}

int CTab5_Sound::Volume() const { return 4; }
