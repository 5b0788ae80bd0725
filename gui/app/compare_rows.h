#pragma once
// The rows of the compare list ("Файл / Сравнить с контроллером..."): each
// field a write would change, in the pages' words, with its value in the
// controller and after the write. A row the pages' own rules bring about
// (the controller holds a value the pages cannot keep, and nobody edited
// it) carries the rule, so that a technician who changed nothing sees why
// the write would change it.
#include <QString>
#include <string>
#include <vector>

#include "config/devcfg.h"
#include "config/provider_list.h"

namespace orvanta::gui {

struct CompareRow {
  std::string field;  // the core's name, as the command line shows it
  QString page;       // the tab; empty for a field no page owns
  QString label;
  QString held;     // in the controller
  QString written;  // after the write
  QString rule;     // why the pages change it by themselves; empty otherwise
};

// A write of `written` to a controller holding `held` (both as the wire
// carries them); `providers` is the GPRS page's protocol list. Secrets show
// only whether they are set.
std::vector<CompareRow> CompareRows(const DeviceConfig& held, const DeviceConfig& written,
                                    const std::vector<ProviderInfo>& providers);

}  // namespace orvanta::gui
