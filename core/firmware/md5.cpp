#include "firmware/md5.h"

// The running state needs the chaining values A..D, which only the low-level
// MD5 interface exposes; OpenSSL 3 marks that interface deprecated.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

#include "link/wire_fields.h"

void OVDRV_Md5Digest(const uint8_t* data, size_t length, uint8_t out[OVDRV_MD5_SIZE]) {
  static const uint8_t kNothing = 0;
  MD5(data ? data : &kNothing, data ? length : 0, out);
}

bool OVDRV_Md5Running(const uint8_t* data, size_t length, uint8_t out[OVDRV_MD5_SIZE]) {
  if (length % OVDRV_MD5_BLOCK_SIZE != 0 || (data == nullptr && length != 0)) return false;
  MD5_CTX ctx;
  MD5_Init(&ctx);
  if (length) MD5_Update(&ctx, data, length);
  // Whole blocks leave nothing buffered: A..D are the chaining value.
  OVDRV_PutLe32(out, ctx.A);
  OVDRV_PutLe32(out + 4, ctx.B);
  OVDRV_PutLe32(out + 8, ctx.C);
  OVDRV_PutLe32(out + 12, ctx.D);
  return true;
}
