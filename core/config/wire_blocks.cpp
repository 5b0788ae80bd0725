#include "config/wire_blocks.h"

#include <cstring>

#include "link/wire_fields.h"

namespace {

uint8_t* PutBytes(uint8_t* p, const void* src, size_t n) {
  std::memcpy(p, src, n);
  return p + n;
}

// A received text keeps its bytes up to the first NUL; the rest of the field
// is zero, so nothing after a NUL survives.
const uint8_t* GetText(const uint8_t* p, char* field, size_t size) {
  std::memset(field, 0, size);
  const void* nul = std::memchr(p, 0, size);
  const size_t n = nul ? size_t(static_cast<const uint8_t*>(nul) - p) : size;
  std::memcpy(field, p, n);
  return p + size;
}

const uint8_t* GetBytes(const uint8_t* p, void* dst, size_t n) {
  std::memcpy(dst, p, n);
  return p + n;
}

}  // namespace

bool EncodeNetworkBlock(const OVDRV_DevCfg_t& cfg, uint8_t* out, size_t capacity) {
  if (out == nullptr || capacity < OVDRV_NETWORK_BLOCK_SIZE) return false;
  uint8_t* p = out;
  p = OVDRV_Put32(p, cfg.serverIp);
  p = OVDRV_Put16(p, cfg.serverPort);
  p = OVDRV_Put16(p, cfg.gprsSession);
  p = PutBytes(p, cfg.apn, sizeof cfg.apn);
  p = PutBytes(p, cfg.login, sizeof cfg.login);
  p = PutBytes(p, cfg.password, sizeof cfg.password);
  p = OVDRV_Put32(p, cfg.simPin);
  p = PutBytes(p, cfg.hangUpNumber, sizeof cfg.hangUpNumber);
  p = OVDRV_Put32(p, cfg.voice);
  p = OVDRV_Put32(p, cfg.flags);
  return size_t(p - out) == OVDRV_NETWORK_BLOCK_SIZE;
}

bool DecodeNetworkBlock(OVDRV_DevCfg_t* cfg, const uint8_t* in, size_t available) {
  if (cfg == nullptr || in == nullptr || available < OVDRV_NETWORK_BLOCK_SIZE) return false;
  const uint8_t* p = in;
  cfg->serverIp = OVDRV_Get32(p), p += 4;
  cfg->serverPort = OVDRV_Get16(p), p += 2;
  cfg->gprsSession = OVDRV_Get16(p), p += 2;
  p = GetText(p, cfg->apn, sizeof cfg->apn);
  p = GetText(p, cfg->login, sizeof cfg->login);
  p = GetText(p, cfg->password, sizeof cfg->password);
  cfg->simPin = OVDRV_Get32(p), p += 4;
  p = GetBytes(p, cfg->hangUpNumber, sizeof cfg->hangUpNumber);
  cfg->voice = OVDRV_Get32(p), p += 4;
  cfg->flags = OVDRV_Get32(p), p += 4;
  return size_t(p - in) == OVDRV_NETWORK_BLOCK_SIZE;
}

bool EncodeEventsBlock(const OVDRV_DevCfg_t& cfg, uint8_t* out, size_t capacity) {
  if (out == nullptr || capacity < OVDRV_EVENTS_BLOCK_SIZE) return false;
  uint8_t* p = out;
  p = PutBytes(p, cfg.smsCenter, sizeof cfg.smsCenter);
  p = PutBytes(p, cfg.smsNumber1, sizeof cfg.smsNumber1);
  p = PutBytes(p, cfg.smsNumber2, sizeof cfg.smsNumber2);
  p = OVDRV_Put16(p, cfg.sms1Distance);
  p = OVDRV_Put16(p, cfg.sms1Period);
  p = OVDRV_Put16(p, cfg.sms1Events);
  p = OVDRV_Put16(p, cfg.sms2Distance);
  p = OVDRV_Put16(p, cfg.sms2Period);
  p = OVDRV_Put16(p, cfg.sms2Events);
  p = OVDRV_Put32(p, cfg.sms);
  p = OVDRV_Put32(p, cfg.log);
  p = OVDRV_Put16(p, cfg.logDistance);
  p = OVDRV_Put16(p, cfg.logMaxPeriod);
  // The counter threshold travels before the minimum period, of which only
  // the low byte is sent.
  p = OVDRV_Put16(p, cfg.logCounter1);
  *p++ = uint8_t(cfg.logMinPeriod);
  *p++ = cfg.zeroSpeed;
  *p++ = cfg.logCourse;
  *p++ = cfg.logSpeed;
  p = PutBytes(p, cfg.anValue, sizeof cfg.anValue);
  *p++ = cfg.gprsOmit;
  p = OVDRV_Put32(p, cfg.Hw_Mode);
  return size_t(p - out) == OVDRV_EVENTS_BLOCK_SIZE;
}

bool DecodeEventsBlock(OVDRV_DevCfg_t* cfg, const uint8_t* in, size_t available) {
  if (cfg == nullptr || in == nullptr || available < OVDRV_EVENTS_BLOCK_SIZE) return false;
  const uint8_t* p = in;
  p = GetBytes(p, cfg->smsCenter, sizeof cfg->smsCenter);
  p = GetBytes(p, cfg->smsNumber1, sizeof cfg->smsNumber1);
  p = GetBytes(p, cfg->smsNumber2, sizeof cfg->smsNumber2);
  cfg->sms1Distance = OVDRV_Get16(p), p += 2;
  cfg->sms1Period = OVDRV_Get16(p), p += 2;
  cfg->sms1Events = OVDRV_Get16(p), p += 2;
  cfg->sms2Distance = OVDRV_Get16(p), p += 2;
  cfg->sms2Period = OVDRV_Get16(p), p += 2;
  cfg->sms2Events = OVDRV_Get16(p), p += 2;
  cfg->sms = OVDRV_Get32(p), p += 4;
  cfg->log = OVDRV_Get32(p), p += 4;
  cfg->logDistance = OVDRV_Get16(p), p += 2;
  cfg->logMaxPeriod = OVDRV_Get16(p), p += 2;
  cfg->logCounter1 = OVDRV_Get16(p), p += 2;
  cfg->logMinPeriod = *p++;
  cfg->zeroSpeed = *p++;
  cfg->logCourse = *p++;
  cfg->logSpeed = *p++;
  p = GetBytes(p, cfg->anValue, sizeof cfg->anValue);
  cfg->gprsOmit = *p++;
  cfg->Hw_Mode = OVDRV_Get32(p), p += 4;
  return size_t(p - in) == OVDRV_EVENTS_BLOCK_SIZE;
}

bool EncodeServerBlock(const OVDRV_DevCfg_t& cfg, uint8_t* out, size_t capacity) {
  if (out == nullptr || capacity < OVDRV_SERVER_BLOCK_SIZE) return false;
  out[0] = uint8_t((cfg.flags >> 1) & 1u);
  OVDRV_Put32(out + 1, cfg.serverIp);
  OVDRV_Put16(out + 5, cfg.serverPort);
  return true;
}

bool DecodeServerBlock(OVDRV_DevCfg_t* cfg, const uint8_t* in, size_t available) {
  if (cfg == nullptr || in == nullptr || available < OVDRV_SERVER_BLOCK_SIZE) return false;
  cfg->Hw_Mode = (cfg->Hw_Mode & ~(0x3u << 28)) | (uint32_t(in[0] & 0x3u) << 28);
  cfg->serverIp = OVDRV_Get32(in + 1);
  cfg->serverPort = OVDRV_Get16(in + 5);
  return true;
}

OVDRV_DevCfg_t OVDRV_AsCarriedByTheWire(const OVDRV_DevCfg_t& cfg) {
  uint8_t network[OVDRV_NETWORK_BLOCK_SIZE];
  uint8_t events[OVDRV_EVENTS_BLOCK_SIZE];
  EncodeNetworkBlock(cfg, network, sizeof network);
  EncodeEventsBlock(cfg, events, sizeof events);
  OVDRV_DevCfg_t carried{};
  DecodeNetworkBlock(&carried, network, sizeof network);
  DecodeEventsBlock(&carried, events, sizeof events);
  return carried;
}
