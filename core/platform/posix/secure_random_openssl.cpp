// Secure random bytes and wiping through OpenSSL.
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <climits>

#include "platform/secure_random.h"

namespace orvanta::platform {

bool SecureRandomBytes(uint8_t* out, size_t length) {
  return length <= size_t(INT_MAX) && RAND_bytes(out, int(length)) == 1;
}

void SecureWipe(void* data, size_t length) { OPENSSL_cleanse(data, length); }

}  // namespace orvanta::platform
