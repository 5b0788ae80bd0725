#pragma once
// Why a fleet profile is refused before the first unit, in the pages' own
// words: each value the configuration pages cannot hold, with the tab and
// the setting it belongs to, so the technician knows what to fix.
#include <QString>
#include <vector>

#include "config/page_ranges.h"

namespace orvanta::gui {

// "Профиль ... нельзя записать в контроллеры..." and one line per field.
QString OutOfRangeText(const QString& profile, const std::vector<FieldOutOfRange>& fields);

}  // namespace orvanta::gui
