#include "diagnostics/poll_exchanges.h"

#include "link/commands.h"

int ReadStatisticsQuietly(CSerialPort& port, OVDRV_Stats_t* out) {
  auto hold = port.Lock();
  const int r = port.Transact(500, OVDRV_Mask(OVDRV_CODE_STATS), false, true);
  if (r > 0) *out = port.Link()->rx.stats;
  return r;
}
