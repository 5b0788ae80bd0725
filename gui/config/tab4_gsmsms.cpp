/*
 * A configuration page whose load and store report success without touching the record.
 */
#include "config/tab4_gsmsms.h"

CTab4_GSMSMS::CTab4_GSMSMS(QWidget* parent) : CConfigPage(parent) {}

bool CTab4_GSMSMS::LoadConfig(const OVDRV_DevCfg_t&) { return true; }

bool CTab4_GSMSMS::StoreConfig(OVDRV_DevCfg_t&) { return true; }

void CTab4_GSMSMS::SetInputMode(int, int) {}
