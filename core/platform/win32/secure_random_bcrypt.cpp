// Secure random bytes from the system's preferred generator (CNG), and a
// wipe the compiler keeps.
#include <windows.h>
#include <bcrypt.h>

#include "platform/secure_random.h"

namespace orvanta::platform {

bool SecureRandomBytes(uint8_t* out, size_t length) {
  return length <= ULONG(-1) &&
         BCRYPT_SUCCESS(BCryptGenRandom(nullptr, out, ULONG(length), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

void SecureWipe(void* data, size_t length) { SecureZeroMemory(data, length); }

}  // namespace orvanta::platform
