// AES-128 in electronic code book mode through Windows CNG (bcrypt).
#include <windows.h>
#include <bcrypt.h>

#include "link/aes.h"

namespace orvanta {

namespace {

// The algorithm provider is opened once for the process and set to ECB.
BCRYPT_ALG_HANDLE Aes128Ecb() {
  static const BCRYPT_ALG_HANDLE algorithm = [] {
    BCRYPT_ALG_HANDLE handle = nullptr;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&handle, BCRYPT_AES_ALGORITHM, nullptr, 0))) return BCRYPT_ALG_HANDLE{};
    auto* mode = reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(BCRYPT_CHAIN_MODE_ECB));
    if (!BCRYPT_SUCCESS(BCryptSetProperty(handle, BCRYPT_CHAINING_MODE, mode, sizeof BCRYPT_CHAIN_MODE_ECB, 0))) {
      BCryptCloseAlgorithmProvider(handle, 0);
      return BCRYPT_ALG_HANDLE{};
    }
    return handle;
  }();
  return algorithm;
}

// The key object is made for this call only; CNG wipes it when destroyed.
bool Run(const uint8_t* key, uint8_t* data, size_t length, bool encrypt) {
  const size_t whole = length - length % kAesBlock;
  if (whole == 0) return true;
  const BCRYPT_ALG_HANDLE algorithm = Aes128Ecb();
  if (!algorithm) return false;
  BCRYPT_KEY_HANDLE keyHandle = nullptr;
  if (!BCRYPT_SUCCESS(BCryptGenerateSymmetricKey(algorithm, &keyHandle, nullptr, 0, const_cast<PUCHAR>(key),
                                                  ULONG(kKeySize), 0)))
    return false;
  ULONG written = 0;
  const NTSTATUS status =
      encrypt ? BCryptEncrypt(keyHandle, data, ULONG(whole), nullptr, nullptr, 0, data, ULONG(whole), &written, 0)
              : BCryptDecrypt(keyHandle, data, ULONG(whole), nullptr, nullptr, 0, data, ULONG(whole), &written, 0);
  BCryptDestroyKey(keyHandle);
  return BCRYPT_SUCCESS(status) && written == whole;
}

}  // namespace

bool AesEncrypt(const uint8_t key[kKeySize], uint8_t* data, size_t length) {
  return Run(key, data, length, true);
}

bool AesDecrypt(const uint8_t key[kKeySize], uint8_t* data, size_t length) {
  return Run(key, data, length, false);
}

}  // namespace orvanta
