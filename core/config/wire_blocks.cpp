/*
 * Packs the configuration record into fixed-size byte blocks and unpacks it again. Each function
 * checks its pointers and length before touching the output, then the network and events functions
 * walk a cursor through the block field by field. An encoder and its decoder must name the same
 * fields in the same order and widths, so change them together. The closing size comparison
 * notices a wrong total, but not two swapped fields of equal size.
 */
#include "config/wire_blocks.h"

#include <cstring>

#include "link/wire_fields.h"

namespace orvanta {

namespace {

// Returns the position behind the copied bytes, so that the calls can be chained through one
// cursor.
uint8_t* PutBytes(uint8_t* p, const void* src, size_t n) {
  std::memcpy(p, src, n);
  return p + n;
}

// A received text keeps its bytes up to the first NUL; the rest of the field
// is zero, so nothing after a NUL survives.
const uint8_t* GetText(const uint8_t* p, char* field, size_t size) {
  std::memset(field, 0, size);
  const void* nul = std::memchr(p, 0, size);
  // Without a NUL the text fills the whole field and stays unterminated. The cursor still advances
  // by the full field size, whatever the text's length.
  const size_t n = nul ? size_t(static_cast<const uint8_t*>(nul) - p) : size;
  std::memcpy(field, p, n);
  return p + size;
}

const uint8_t* GetBytes(const uint8_t* p, void* dst, size_t n) {
  std::memcpy(dst, p, n);
  return p + n;
}

}  // namespace

bool EncodeNetworkBlock(const DeviceConfig& cfg, uint8_t* out, size_t capacity) {
  if (out == nullptr || capacity < kNetworkBlockSize) return false;
  uint8_t* p = out;
  p = Put32(p, cfg.serverIp);
  p = Put16(p, cfg.serverPort);
  p = Put16(p, cfg.gprsSession);
  p = PutBytes(p, cfg.apn, sizeof cfg.apn);
  p = PutBytes(p, cfg.login, sizeof cfg.login);
  p = PutBytes(p, cfg.password, sizeof cfg.password);
  p = Put32(p, cfg.simPin);
  p = PutBytes(p, cfg.hangUpNumber, sizeof cfg.hangUpNumber);
  p = Put32(p, cfg.voice);
  p = Put32(p, cfg.flags);
  // The fields add up to 4+2+2+32+20+20+4+8+4+4 = 100 bytes. Resizing a record array changes the
  // sum and makes this return false, after the bytes have been written.
  return size_t(p - out) == kNetworkBlockSize;
}

bool DecodeNetworkBlock(DeviceConfig* cfg, const uint8_t* in, size_t available) {
  // Tested before the first assignment, so short input leaves the record unchanged.
  if (cfg == nullptr || in == nullptr || available < kNetworkBlockSize) return false;
  const uint8_t* p = in;
  // Get32 and Get16 do not move the cursor, so each read needs its own advance by the matching
  // width.
  cfg->serverIp = Get32(p), p += 4;
  cfg->serverPort = Get16(p), p += 2;
  cfg->gprsSession = Get16(p), p += 2;
  p = GetText(p, cfg->apn, sizeof cfg->apn);
  p = GetText(p, cfg->login, sizeof cfg->login);
  p = GetText(p, cfg->password, sizeof cfg->password);
  cfg->simPin = Get32(p), p += 4;
  p = GetBytes(p, cfg->hangUpNumber, sizeof cfg->hangUpNumber);
  cfg->voice = Get32(p), p += 4;
  cfg->flags = Get32(p), p += 4;
  return size_t(p - in) == kNetworkBlockSize;
}

bool EncodeEventsBlock(const DeviceConfig& cfg, uint8_t* out, size_t capacity) {
  if (out == nullptr || capacity < kEventsBlockSize) return false;
  uint8_t* p = out;
  p = PutBytes(p, cfg.smsCenter, sizeof cfg.smsCenter);
  p = PutBytes(p, cfg.smsNumber1, sizeof cfg.smsNumber1);
  p = PutBytes(p, cfg.smsNumber2, sizeof cfg.smsNumber2);
  p = Put16(p, cfg.sms1Distance);
  p = Put16(p, cfg.sms1Period);
  p = Put16(p, cfg.sms1Events);
  p = Put16(p, cfg.sms2Distance);
  p = Put16(p, cfg.sms2Period);
  p = Put16(p, cfg.sms2Events);
  p = Put32(p, cfg.sms);
  p = Put32(p, cfg.log);
  p = Put16(p, cfg.logDistance);
  p = Put16(p, cfg.logMaxPeriod);
  // The counter threshold travels before the minimum period, of which only
  // the low byte is sent.
  p = Put16(p, cfg.logCounter1);
  *p++ = uint8_t(cfg.logMinPeriod);
  *p++ = cfg.zeroSpeed;
  *p++ = cfg.logCourse;
  *p++ = cfg.logSpeed;
  p = PutBytes(p, cfg.anValue, sizeof cfg.anValue);
  *p++ = cfg.gprsOmit;
  p = Put32(p, cfg.Hw_Mode);
  return size_t(p - out) == kEventsBlockSize;
}

bool DecodeEventsBlock(DeviceConfig* cfg, const uint8_t* in, size_t available) {
  if (cfg == nullptr || in == nullptr || available < kEventsBlockSize) return false;
  const uint8_t* p = in;
  p = GetBytes(p, cfg->smsCenter, sizeof cfg->smsCenter);
  p = GetBytes(p, cfg->smsNumber1, sizeof cfg->smsNumber1);
  p = GetBytes(p, cfg->smsNumber2, sizeof cfg->smsNumber2);
  cfg->sms1Distance = Get16(p), p += 2;
  cfg->sms1Period = Get16(p), p += 2;
  cfg->sms1Events = Get16(p), p += 2;
  cfg->sms2Distance = Get16(p), p += 2;
  cfg->sms2Period = Get16(p), p += 2;
  cfg->sms2Events = Get16(p), p += 2;
  cfg->sms = Get32(p), p += 4;
  cfg->log = Get32(p), p += 4;
  cfg->logDistance = Get16(p), p += 2;
  cfg->logMaxPeriod = Get16(p), p += 2;
  // Read before the minimum period, in the order the encoder sends them and not grouped with the
  // other period.
  cfg->logCounter1 = Get16(p), p += 2;
  // One byte arrives, so a period of 300 (0x012C) sent by the encoder comes back as 44 (0x2C).
  cfg->logMinPeriod = *p++;
  cfg->zeroSpeed = *p++;
  cfg->logCourse = *p++;
  cfg->logSpeed = *p++;
  p = GetBytes(p, cfg->anValue, sizeof cfg->anValue);
  cfg->gprsOmit = *p++;
  cfg->Hw_Mode = Get32(p), p += 4;
  return size_t(p - in) == kEventsBlockSize;
}

bool EncodeServerBlock(const DeviceConfig& cfg, uint8_t* out, size_t capacity) {
  if (out == nullptr || capacity < kServerBlockSize) return false;
  // Yields 0 or 1. The decoder gives byte 0 another meaning and another target field, so encoding
  // and then decoding a server block is not a round trip for it.
  out[0] = uint8_t((cfg.flags >> 1) & 1u);
  // Fixed layout: byte 0, the address in bytes 1-4 and the port in bytes 5-6.
  Put32(out + 1, cfg.serverIp);
  Put16(out + 5, cfg.serverPort);
  return true;
}

bool DecodeServerBlock(DeviceConfig* cfg, const uint8_t* in, size_t available) {
  if (cfg == nullptr || in == nullptr || available < kServerBlockSize) return false;
  // Clears bits 28-29 before setting them and keeps the rest of `Hw_Mode`. A received 0x06 is
  // masked to 2 and sets bit 29 only.
  cfg->Hw_Mode = (cfg->Hw_Mode & ~(0x3u << 28)) | (uint32_t(in[0] & 0x3u) << 28);
  cfg->serverIp = Get32(in + 1);
  cfg->serverPort = Get16(in + 5);
  return true;
}

// Runs the record through both encoders and decoders, so the result follows any change to the
// block layouts by itself.
DeviceConfig AsCarriedByTheWire(const DeviceConfig& cfg) {
  uint8_t network[kNetworkBlockSize];
  uint8_t events[kEventsBlockSize];
  EncodeNetworkBlock(cfg, network, sizeof network);
  EncodeEventsBlock(cfg, events, sizeof events);
  // Starts from zero, so whatever the two blocks do not carry is zero in the result instead of
  // being taken from `cfg`.
  DeviceConfig carried{};
  DecodeNetworkBlock(&carried, network, sizeof network);
  DecodeEventsBlock(&carried, events, sizeof events);
  return carried;
}

}  // namespace orvanta
