#pragma once
// The system's secure random generator, and a wipe of secrets that the
// compiler cannot drop as a dead store.
#include <cstddef>
#include <cstdint>

namespace orvanta::platform {

// Fills `out` with `length` bytes; false when the generator fails.
bool SecureRandomBytes(uint8_t* out, size_t length);
// Overwrites `length` bytes at `data` with zeros.
void SecureWipe(void* data, size_t length);

}  // namespace orvanta::platform
