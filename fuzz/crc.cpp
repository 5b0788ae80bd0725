// Placeholder target that keeps the fuzz build exercised until the decoders land.
#include "link/crc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)OVDRV_Crc16(data, size);
  (void)OVDRV_Crc32Msb(data, size);
  return 0;
}
