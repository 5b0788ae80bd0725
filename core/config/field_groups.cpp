/*
 * Converts between the record's packed words and named field groups by shifting and masking.
 * Getters cut fields out with Bits and Bit, and setters put them back with Field, so the positions
 * in each Get/Set pair must stay equal. A setter overwrites all the fields of its word, which is
 * why a caller changing one field reads the group first. Bits outside the fields are either
 * carried over from the old word or dropped, and each setter decides this for itself.
 */
#include "config/field_groups.h"

namespace orvanta {

namespace {

// count must stay below 32, since shifting a 32-bit value by 32 is undefined; the widest field
// here has 7 bits.
constexpr uint32_t Bits(uint32_t word, unsigned first, unsigned count) {
  return (word >> first) & ((1u << count) - 1);
}
constexpr bool Bit(uint32_t word, unsigned bit) { return (word >> bit) & 1u; }
// The mask keeps an oversized value from spilling into the neighbouring field, but the value wraps
// instead of being clamped: 9 in a 3-bit field is stored as 1.
constexpr uint32_t Field(uint32_t value, unsigned first, unsigned count) {
  return (value & ((1u << count) - 1)) << first;
}

// Looks at bits 0-9 only, so callers can pass a whole word. For IN3, k is 2 and the bits are 4 and
// 5: a word of 0x30 sets both of its edges.
InputEdges GetEdges(uint32_t word) {
  InputEdges edges{};
  for (unsigned k = 0; k < 5; ++k) {
    edges.rising[k] = Bit(word, 2 * k);
    edges.falling[k] = Bit(word, 2 * k + 1);
  }
  return edges;
}

// Inverse of GetEdges. The result stays within bits 0-9, so setters can OR it with fields from bit
// 10 up.
uint32_t EdgeBits(const InputEdges& edges) {
  uint32_t word = 0;
  for (unsigned k = 0; k < 5; ++k) {
    word |= Field(edges.rising[k], 2 * k, 1) | Field(edges.falling[k], 2 * k + 1, 1);
  }
  return word;
}

// Returns a reference into the record, so assigning to it changes cfg itself.
uint16_t& EventsWord(DeviceConfig* cfg, SmsStream stream) {
  return stream == SmsStream::One ? cfg->sms1Events : cfg->sms2Events;
}

}  // namespace

VoiceGroup GetVoice(const DeviceConfig& cfg) {
  const uint32_t w = cfg.voice;
  return VoiceGroup{
      .autoAnswer = uint8_t(Bits(w, 0, 3)),
      .volumeCopy = uint8_t(Bits(w, 3, 3)),
      .melody = uint8_t(Bits(w, 6, 4)),
      .micSensitivity = uint8_t(Bits(w, 10, 3)),
      .volume = uint8_t(Bits(w, 13, 3)),
      .attenuation = uint8_t(Bits(w, 16, 3)),
      .echoMode = uint8_t(Bits(w, 19, 2)),
  };
}

// volumeCopy is stored as given and not derived from volume. With micSensitivity, volume and
// attenuation at 4 and the rest 0, the word becomes 0x1000 + 0x8000 + 0x40000 = 0x49000.
void SetVoice(DeviceConfig* cfg, const VoiceGroup& g) {
  // Bits 21-31 are written as zero.
  cfg->voice = Field(g.autoAnswer, 0, 3) | Field(g.volumeCopy, 3, 3) | Field(g.melody, 6, 4) |
               Field(g.micSensitivity, 10, 3) | Field(g.volume, 13, 3) |
               Field(g.attenuation, 16, 3) | Field(g.echoMode, 19, 2);
}

FlagsGroup GetFlags(const DeviceConfig& cfg) {
  return FlagsGroup{.hangUpIntl = Bit(cfg.flags, 0), .otherProtocol = Bit(cfg.flags, 1)};
}

void SetFlags(DeviceConfig* cfg, const FlagsGroup& g) {
  // Only the two owned bits are cleared before the new ones are ORed in; without that step a flag
  // once set could not be turned off.
  cfg->flags = (cfg->flags & ~0x3u) | Field(g.hangUpIntl, 0, 1) | Field(g.otherProtocol, 1, 1);
}

SmsEventsGroup GetSmsEvents(const DeviceConfig& cfg, SmsStream stream) {
  const uint32_t w = stream == SmsStream::One ? cfg.sms1Events : cfg.sms2Events;
  return SmsEventsGroup{
      .edges = GetEdges(w), .periodEnabled = Bit(w, 10), .distanceEnabled = Bit(w, 11)};
}

void SetSmsEvents(DeviceConfig* cfg, SmsStream stream, const SmsEventsGroup& g) {
  // The reference serves for both reading the old bits and storing the new word. An old value of
  // 0xF001 with only periodEnabled set in the group becomes 0xF400.
  uint16_t& word = EventsWord(cfg, stream);
  // Bits 12-15 are kept.
  word = uint16_t((word & 0xF000u) | EdgeBits(g.edges) | Field(g.periodEnabled, 10, 1) |
                  Field(g.distanceEnabled, 11, 1));
}

SmsGroup GetSms(const DeviceConfig& cfg) {
  const uint32_t w = cfg.sms;
  return SmsGroup{
      .commandSource = uint8_t(Bits(w, 0, 2)),
      .replyMode = uint8_t(Bits(w, 2, 3)),
      .stream1Text = Bit(w, 5),
      .stream2Text = Bit(w, 6),
      .stream1MinInterval = uint8_t(Bits(w, 18, 7)),
      .stream2MinInterval = uint8_t(Bits(w, 25, 7)),
  };
}

// The intervals wrap at 7 bits: 128 would be stored as 0, so callers keep them within 0-127.
void SetSms(DeviceConfig* cfg, const SmsGroup& g) {
  // Bits 7-17 are written as zero.
  cfg->sms = Field(g.commandSource, 0, 2) | Field(g.replyMode, 2, 3) |
             Field(g.stream1Text, 5, 1) | Field(g.stream2Text, 6, 1) |
             Field(g.stream1MinInterval, 18, 7) | Field(g.stream2MinInterval, 25, 7);
}

LogGroup GetLog(const DeviceConfig& cfg) {
  const uint32_t w = cfg.log;
  LogGroup g{};
  g.edges = GetEdges(w);
  g.periodEnabled = Bit(w, 10);
  g.distanceEnabled = Bit(w, 11);
  g.courseEnabled = Bit(w, 12);
  g.speedEnabled = Bit(w, 13);
  for (unsigned i = 0; i < 3; ++i) {
    g.anEnabled[i] = Bit(w, 19 + i);
    g.anChange[i] = Bit(w, 22 + i);
    // Two bits per input: AN1 in 26-27, AN2 in 28-29, AN3 in 30-31. Bit 25 below them belongs to
    // counter1Enabled.
    g.anFilter[i] = uint8_t(Bits(w, 26 + 2 * i, 2));
  }
  g.counter1Enabled = Bit(w, 25);
  return g;
}

void SetLog(DeviceConfig* cfg, const LogGroup& g) {
  constexpr uint32_t kKept = 0x1Fu << 14;  // bits 14-18
  // An empty group therefore leaves nothing but the kept bits, which SetDefaults relies on to
  // reset logging.
  uint32_t w = (cfg->log & kKept) | EdgeBits(g.edges) | Field(g.periodEnabled, 10, 1) |
               Field(g.distanceEnabled, 11, 1) | Field(g.courseEnabled, 12, 1) |
               Field(g.speedEnabled, 13, 1) | Field(g.counter1Enabled, 25, 1);
  for (unsigned i = 0; i < 3; ++i) {
    w |= Field(g.anEnabled[i], 19 + i, 1) | Field(g.anChange[i], 22 + i, 1) |
         Field(g.anFilter[i], 26 + 2 * i, 2);
  }
  cfg->log = w;
}

// The analog inputs run backwards here, AN3 at bit 3 up to AN1 at bit 5, unlike the ascending
// order in the logging word.
GprsOmitGroup GetGprsOmit(const DeviceConfig& cfg) {
  const uint32_t w = cfg.gprsOmit;
  return GprsOmitGroup{.altitude = Bit(w, 0),
                          .course = Bit(w, 1),
                          .counter1 = Bit(w, 2),
                          .an3 = Bit(w, 3),
                          .an2 = Bit(w, 4),
                          .an1 = Bit(w, 5)};
}

void SetGprsOmit(DeviceConfig* cfg, const GprsOmitGroup& g) {
  // Bits 6 and 7 are written as zero.
  cfg->gprsOmit = uint8_t(Field(g.altitude, 0, 1) | Field(g.course, 1, 1) |
                          Field(g.counter1, 2, 1) | Field(g.an3, 3, 1) | Field(g.an2, 4, 1) |
                          Field(g.an1, 5, 1));
}

HwModeGroup GetHwMode(const DeviceConfig& cfg) {
  const uint32_t w = cfg.Hw_Mode;
  HwModeGroup g{};
  g.hangUpCall = Bit(w, 0);
  // IN1 sits in bits 1-2 and IN5 in bits 9-10, which is why the offset starts at 1 and
  // freezeWhenStill follows at bit 11.
  for (unsigned k = 0; k < 5; ++k) g.inputMode[k] = uint8_t(Bits(w, 1 + 2 * k, 2));
  g.freezeWhenStill = Bit(w, 11);
  g.batteryCharging = uint8_t(Bits(w, 12, 2));
  for (unsigned i = 0; i < 3; ++i) g.fuelSensor[i] = Bit(w, 14 + i);
  g.navSystem = uint8_t(Bits(w, 28, 2));
  return g;
}

// Storing a group just read can still change the word, because bits 30-31 are lost if they were
// set: 0xC0000001 becomes 0x00000001.
void SetHwMode(DeviceConfig* cfg, const HwModeGroup& g) {
  constexpr uint32_t kKept = 0x7FFu << 17;  // bits 17-27; bits 30-31 become zero
  uint32_t w = (cfg->Hw_Mode & kKept) | Field(g.hangUpCall, 0, 1) |
               Field(g.freezeWhenStill, 11, 1) | Field(g.batteryCharging, 12, 2) |
               Field(g.navSystem, 28, 2);
  for (unsigned k = 0; k < 5; ++k) w |= Field(g.inputMode[k], 1 + 2 * k, 2);
  for (unsigned i = 0; i < 3; ++i) w |= Field(g.fuelSensor[i], 14 + i, 1);
  cfg->Hw_Mode = w;
}

}  // namespace orvanta
