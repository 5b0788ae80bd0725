#include "link/aes.h"

#include <openssl/evp.h>

namespace orvanta {

namespace {
// The cipher is looked up once; each thread keeps one cipher context whose
// key schedule is prepared afresh for every call and cleansed after it.
const EVP_CIPHER* Aes128Ecb() {
  static EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr);
  return cipher;
}

struct ThreadContext {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  ~ThreadContext() { EVP_CIPHER_CTX_free(ctx); }
};

bool Run(const uint8_t* key, uint8_t* data, size_t length, int encrypt) {
  const size_t whole = length - length % kAesBlock;
  if (whole == 0) return true;
  thread_local ThreadContext holder;
  EVP_CIPHER_CTX* ctx = holder.ctx;
  const EVP_CIPHER* cipher = Aes128Ecb();
  if (!ctx || !cipher || EVP_CipherInit_ex2(ctx, cipher, key, nullptr, encrypt, nullptr) != 1) return false;
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  int written = 0;
  const bool ok = EVP_CipherUpdate(ctx, data, &written, data, int(whole)) == 1 && size_t(written) == whole;
  EVP_CIPHER_CTX_reset(ctx);  // cleanses the expanded key
  return ok;
}
}  // namespace

bool AesEncrypt(const uint8_t key[kKeySize], uint8_t* data, size_t length) {
  return Run(key, data, length, 1);
}

bool AesDecrypt(const uint8_t key[kKeySize], uint8_t* data, size_t length) {
  return Run(key, data, length, 0);
}

}  // namespace orvanta
