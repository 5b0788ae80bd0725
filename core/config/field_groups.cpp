#include "config/field_groups.h"

namespace {

constexpr uint32_t Bits(uint32_t word, unsigned first, unsigned count) {
  return (word >> first) & ((1u << count) - 1);
}
constexpr bool Bit(uint32_t word, unsigned bit) { return (word >> bit) & 1u; }
constexpr uint32_t Field(uint32_t value, unsigned first, unsigned count) {
  return (value & ((1u << count) - 1)) << first;
}

OVDRV_InputEdges_t GetEdges(uint32_t word) {
  OVDRV_InputEdges_t edges{};
  for (unsigned k = 0; k < 5; ++k) {
    edges.rising[k] = Bit(word, 2 * k);
    edges.falling[k] = Bit(word, 2 * k + 1);
  }
  return edges;
}

uint32_t EdgeBits(const OVDRV_InputEdges_t& edges) {
  uint32_t word = 0;
  for (unsigned k = 0; k < 5; ++k) {
    word |= Field(edges.rising[k], 2 * k, 1) | Field(edges.falling[k], 2 * k + 1, 1);
  }
  return word;
}

uint16_t& EventsWord(OVDRV_DevCfg_t* cfg, OVDRV_SmsStream stream) {
  return stream == OVDRV_SmsStream::One ? cfg->sms1Events : cfg->sms2Events;
}

}  // namespace

OVDRV_Voice_t GetVoice(const OVDRV_DevCfg_t& cfg) {
  const uint32_t w = cfg.voice;
  return OVDRV_Voice_t{
      .autoAnswer = uint8_t(Bits(w, 0, 3)),
      .volumeCopy = uint8_t(Bits(w, 3, 3)),
      .melody = uint8_t(Bits(w, 6, 4)),
      .micSensitivity = uint8_t(Bits(w, 10, 3)),
      .volume = uint8_t(Bits(w, 13, 3)),
      .attenuation = uint8_t(Bits(w, 16, 3)),
      .echoMode = uint8_t(Bits(w, 19, 2)),
  };
}

void SetVoice(OVDRV_DevCfg_t* cfg, const OVDRV_Voice_t& g) {
  // Bits 21-31 are written as zero.
  cfg->voice = Field(g.autoAnswer, 0, 3) | Field(g.volumeCopy, 3, 3) | Field(g.melody, 6, 4) |
               Field(g.micSensitivity, 10, 3) | Field(g.volume, 13, 3) |
               Field(g.attenuation, 16, 3) | Field(g.echoMode, 19, 2);
}

OVDRV_Flags_t GetFlags(const OVDRV_DevCfg_t& cfg) {
  return OVDRV_Flags_t{.hangUpIntl = Bit(cfg.flags, 0), .otherProtocol = Bit(cfg.flags, 1)};
}

void SetFlags(OVDRV_DevCfg_t* cfg, const OVDRV_Flags_t& g) {
  cfg->flags = (cfg->flags & ~0x3u) | Field(g.hangUpIntl, 0, 1) | Field(g.otherProtocol, 1, 1);
}

OVDRV_SmsEvents_t GetSmsEvents(const OVDRV_DevCfg_t& cfg, OVDRV_SmsStream stream) {
  const uint32_t w = stream == OVDRV_SmsStream::One ? cfg.sms1Events : cfg.sms2Events;
  return OVDRV_SmsEvents_t{
      .edges = GetEdges(w), .periodEnabled = Bit(w, 10), .distanceEnabled = Bit(w, 11)};
}

void SetSmsEvents(OVDRV_DevCfg_t* cfg, OVDRV_SmsStream stream, const OVDRV_SmsEvents_t& g) {
  uint16_t& word = EventsWord(cfg, stream);
  // Bits 12-15 are kept.
  word = uint16_t((word & 0xF000u) | EdgeBits(g.edges) | Field(g.periodEnabled, 10, 1) |
                  Field(g.distanceEnabled, 11, 1));
}

OVDRV_Sms_t GetSms(const OVDRV_DevCfg_t& cfg) {
  const uint32_t w = cfg.sms;
  return OVDRV_Sms_t{
      .commandSource = uint8_t(Bits(w, 0, 2)),
      .replyMode = uint8_t(Bits(w, 2, 3)),
      .stream1Text = Bit(w, 5),
      .stream2Text = Bit(w, 6),
      .stream1MinInterval = uint8_t(Bits(w, 18, 7)),
      .stream2MinInterval = uint8_t(Bits(w, 25, 7)),
  };
}

void SetSms(OVDRV_DevCfg_t* cfg, const OVDRV_Sms_t& g) {
  // Bits 7-17 are written as zero.
  cfg->sms = Field(g.commandSource, 0, 2) | Field(g.replyMode, 2, 3) |
             Field(g.stream1Text, 5, 1) | Field(g.stream2Text, 6, 1) |
             Field(g.stream1MinInterval, 18, 7) | Field(g.stream2MinInterval, 25, 7);
}

OVDRV_Log_t GetLog(const OVDRV_DevCfg_t& cfg) {
  const uint32_t w = cfg.log;
  OVDRV_Log_t g{};
  g.edges = GetEdges(w);
  g.periodEnabled = Bit(w, 10);
  g.distanceEnabled = Bit(w, 11);
  g.courseEnabled = Bit(w, 12);
  g.speedEnabled = Bit(w, 13);
  for (unsigned i = 0; i < 3; ++i) {
    g.anEnabled[i] = Bit(w, 19 + i);
    g.anChange[i] = Bit(w, 22 + i);
    g.anFilter[i] = uint8_t(Bits(w, 26 + 2 * i, 2));
  }
  g.counter1Enabled = Bit(w, 25);
  return g;
}

void SetLog(OVDRV_DevCfg_t* cfg, const OVDRV_Log_t& g) {
  constexpr uint32_t kKept = 0x1Fu << 14;  // bits 14-18
  uint32_t w = (cfg->log & kKept) | EdgeBits(g.edges) | Field(g.periodEnabled, 10, 1) |
               Field(g.distanceEnabled, 11, 1) | Field(g.courseEnabled, 12, 1) |
               Field(g.speedEnabled, 13, 1) | Field(g.counter1Enabled, 25, 1);
  for (unsigned i = 0; i < 3; ++i) {
    w |= Field(g.anEnabled[i], 19 + i, 1) | Field(g.anChange[i], 22 + i, 1) |
         Field(g.anFilter[i], 26 + 2 * i, 2);
  }
  cfg->log = w;
}

OVDRV_GprsOmit_t GetGprsOmit(const OVDRV_DevCfg_t& cfg) {
  const uint32_t w = cfg.gprsOmit;
  return OVDRV_GprsOmit_t{.altitude = Bit(w, 0),
                          .course = Bit(w, 1),
                          .counter1 = Bit(w, 2),
                          .an3 = Bit(w, 3),
                          .an2 = Bit(w, 4),
                          .an1 = Bit(w, 5)};
}

void SetGprsOmit(OVDRV_DevCfg_t* cfg, const OVDRV_GprsOmit_t& g) {
  // Bits 6 and 7 are written as zero.
  cfg->gprsOmit = uint8_t(Field(g.altitude, 0, 1) | Field(g.course, 1, 1) |
                          Field(g.counter1, 2, 1) | Field(g.an3, 3, 1) | Field(g.an2, 4, 1) |
                          Field(g.an1, 5, 1));
}

OVDRV_HwMode_t GetHwMode(const OVDRV_DevCfg_t& cfg) {
  const uint32_t w = cfg.Hw_Mode;
  OVDRV_HwMode_t g{};
  g.hangUpCall = Bit(w, 0);
  for (unsigned k = 0; k < 5; ++k) g.inputMode[k] = uint8_t(Bits(w, 1 + 2 * k, 2));
  g.freezeWhenStill = Bit(w, 11);
  g.batteryCharging = uint8_t(Bits(w, 12, 2));
  for (unsigned i = 0; i < 3; ++i) g.fuelSensor[i] = Bit(w, 14 + i);
  g.navSystem = uint8_t(Bits(w, 28, 2));
  return g;
}

void SetHwMode(OVDRV_DevCfg_t* cfg, const OVDRV_HwMode_t& g) {
  constexpr uint32_t kKept = 0x7FFu << 17;  // bits 17-27; bits 30-31 become zero
  uint32_t w = (cfg->Hw_Mode & kKept) | Field(g.hangUpCall, 0, 1) |
               Field(g.freezeWhenStill, 11, 1) | Field(g.batteryCharging, 12, 2) |
               Field(g.navSystem, 28, 2);
  for (unsigned k = 0; k < 5; ++k) w |= Field(g.inputMode[k], 1 + 2 * k, 2);
  for (unsigned i = 0; i < 3; ++i) w |= Field(g.fuelSensor[i], 14 + i, 1);
  cfg->Hw_Mode = w;
}
