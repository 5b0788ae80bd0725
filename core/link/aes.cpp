/*
 * Runs AES-128 in ECB mode in place through OpenSSL's EVP interface, with one helper behind both
 * directions, told apart by a flag.
 */
#include "link/aes.h"

#include <openssl/evp.h>

#include <memory>

namespace {
struct CtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

bool Run(const uint8_t* key, uint8_t* data, size_t length, int encrypt) {
  const size_t whole = length - length % OVDRV_AES_BLOCK;
  if (whole == 0) return true;
  // EVP_CIPHER_CTX_free cleanses the expanded key.
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key, nullptr, encrypt) != 1) return false;
  // With padding on, decryption would hold back the last block, and `written` would fall short of
  // `whole`.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  int written = 0;
  return EVP_CipherUpdate(ctx.get(), data, &written, data, int(whole)) == 1 && size_t(written) == whole;
}
}  // namespace

bool OVDRV_AesEncrypt(const uint8_t key[OVDRV_KEY_SIZE], uint8_t* data, size_t length) {
  return Run(key, data, length, 1);
}

bool OVDRV_AesDecrypt(const uint8_t key[OVDRV_KEY_SIZE], uint8_t* data, size_t length) {
  return Run(key, data, length, 0);
}
