/*
 * A configuration page whose load and store report success without touching the record, and whose
 * setters ignore their arguments.
 */
#include "config/tab3_gsmgprs.h"

CTab3_GSMGPRS::CTab3_GSMGPRS(QWidget* parent) : CConfigPage(parent) {}

bool CTab3_GSMGPRS::LoadConfig(const OVDRV_DevCfg_t&) { return true; }

bool CTab3_GSMGPRS::StoreConfig(OVDRV_DevCfg_t&) { return true; }

void CTab3_GSMGPRS::LoadProviders(const std::filesystem::path&) {}

void CTab3_GSMGPRS::ShowGprsWarning(bool) {}

void CTab3_GSMGPRS::SetFuelSensors(bool, bool, bool) {}
