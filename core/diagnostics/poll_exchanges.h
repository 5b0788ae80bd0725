#pragma once
// Exchanges of the diagnostics window that the program's common operations
// do not offer in the form it needs.
#include "diagnostics/status.h"
#include "link/serial/link_engine.h"

namespace orvanta {

// The statistics request as the diagnostics window sends it every turn:
// 500 ms, no message box (a failure only shows the no-link state), the
// password prompt allowed.
int ReadStatisticsQuietly(LinkEngine& port, ControllerStats* out);

}  // namespace orvanta
