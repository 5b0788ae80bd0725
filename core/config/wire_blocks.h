#pragma once
// Wire form of the configuration record: the network block (100 bytes) and the
// events block (62 bytes) of the configuration read and write, and the 7-byte
// server block. Numbers are big-endian. Encoders fail when `capacity` is too
// small; decoders fail when fewer bytes are available and then leave the
// record unchanged.
#include <cstddef>
#include <cstdint>

#include "config/devcfg.h"

namespace orvanta {

constexpr size_t kNetworkBlockSize = 100;
constexpr size_t kEventsBlockSize = 62;
constexpr size_t kServerBlockSize = 7;

bool EncodeNetworkBlock(const DeviceConfig& cfg, uint8_t* out, size_t capacity);
bool EncodeEventsBlock(const DeviceConfig& cfg, uint8_t* out, size_t capacity);
// Byte 0 is `flags` bit 1 (the GPRS protocol).
bool EncodeServerBlock(const DeviceConfig& cfg, uint8_t* out, size_t capacity);

// Text fields keep the received bytes up to the first NUL; the rest is zero.
bool DecodeNetworkBlock(DeviceConfig* cfg, const uint8_t* in, size_t available);
// `logMinPeriod` becomes the single received byte; byte 159 is left alone.
bool DecodeEventsBlock(DeviceConfig* cfg, const uint8_t* in, size_t available);
// The low two bits of byte 0 become `Hw_Mode` bits 28-29 (the navigation
// system); address and port replace `serverIp` and `serverPort`.
bool DecodeServerBlock(DeviceConfig* cfg, const uint8_t* in, size_t available);

// The record as a controller holds it after a write: what the two blocks
// carry. Bytes after a text's first NUL become zero, `logMinPeriod` keeps its
// low byte, byte 159 becomes 0.
DeviceConfig AsCarriedByTheWire(const DeviceConfig& cfg);

}  // namespace orvanta
