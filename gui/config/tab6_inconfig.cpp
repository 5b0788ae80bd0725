/*
 * A configuration page that leaves the record untouched and reports all three fuel sensors as off.
 */
#include "config/tab6_inconfig.h"

CTab6_InConfig::CTab6_InConfig(QWidget* parent) : CConfigPage(parent) {}

bool CTab6_InConfig::LoadConfig(const OVDRV_DevCfg_t&) { return true; }

bool CTab6_InConfig::StoreConfig(OVDRV_DevCfg_t&) { return true; }

std::array<bool, 3> CTab6_InConfig::FuelSensors() const { return {false, false, false}; }
