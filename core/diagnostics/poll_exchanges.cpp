/*
 * Requests the statistics and copies them out while the engine's lock is still held.
 */
#include "diagnostics/poll_exchanges.h"

#include "link/commands.h"

namespace orvanta {

int ReadStatisticsQuietly(LinkEngine& port, ControllerStats* out) {
  auto hold = port.Lock();
  const int r = port.Transact(500, CodeMask(kCodeStats), false, true);
  if (r > 0) *out = port.Link()->rx.stats;
  return r;
}

}  // namespace orvanta
