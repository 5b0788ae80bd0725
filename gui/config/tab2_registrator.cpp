/*
 * A configuration page whose load and store report success without touching the record.
 */
#include "config/tab2_registrator.h"

CTab2_Registrator::CTab2_Registrator(QWidget* parent) : CConfigPage(parent) {}

bool CTab2_Registrator::LoadConfig(const OVDRV_DevCfg_t&) { return true; }

bool CTab2_Registrator::StoreConfig(OVDRV_DevCfg_t&) { return true; }

void CTab2_Registrator::SetInputMode(int, int) {}
