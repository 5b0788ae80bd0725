#include "config/field_groups.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cstddef>
#include <string>

#include "filled_record.h"

using namespace orvanta;

namespace {

// One packed word and its group: where the word lies in the record, which
// bits a store keeps and which it clears.
struct GroupCase {
  const char* name;
  size_t offset;
  size_t size;
  void (*storeUnchanged)(DeviceConfig*);  // Set(Get(cfg))
  void (*storeEmpty)(DeviceConfig*);      // Set({})
  // Bits that a store leaves as it found them, whatever the group holds. Bits in neither this mask
  // nor the next one belong to the group's own fields.
  uint32_t kept;
  // Bits that a store writes as 0 even when they were set before. The two masks must not overlap.
  uint32_t zeroed;
};
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

// For voice, 0xFFE00000 marks bits 21-31 as cleared and nothing as kept, which leaves bits 0-20 to
// the fields. A new packed word needs only one more entry here to get the three parameterised
// checks.
const GroupCase kGroups[] = {
    {"voice", offsetof(DeviceConfig, voice), 4,
     [](DeviceConfig* c) { SetVoice(c, GetVoice(*c)); },
     [](DeviceConfig* c) { SetVoice(c, {}); }, 0, 0xFFE00000},
    {"flags", offsetof(DeviceConfig, flags), 4,
     [](DeviceConfig* c) { SetFlags(c, GetFlags(*c)); },
     [](DeviceConfig* c) { SetFlags(c, {}); }, 0xFFFFFFFC, 0},
    {"sms1Events", offsetof(DeviceConfig, sms1Events), 2,
     [](DeviceConfig* c) {
       SetSmsEvents(c, SmsStream::One, GetSmsEvents(*c, SmsStream::One));
     },
     [](DeviceConfig* c) { SetSmsEvents(c, SmsStream::One, {}); }, 0xF000, 0},
    {"sms2Events", offsetof(DeviceConfig, sms2Events), 2,
     [](DeviceConfig* c) {
       SetSmsEvents(c, SmsStream::Two, GetSmsEvents(*c, SmsStream::Two));
     },
     [](DeviceConfig* c) { SetSmsEvents(c, SmsStream::Two, {}); }, 0xF000, 0},
    {"sms", offsetof(DeviceConfig, sms), 4, [](DeviceConfig* c) { SetSms(c, GetSms(*c)); },
     [](DeviceConfig* c) { SetSms(c, {}); }, 0, 0x0003FF80},
    {"log", offsetof(DeviceConfig, log), 4, [](DeviceConfig* c) { SetLog(c, GetLog(*c)); },
     [](DeviceConfig* c) { SetLog(c, {}); }, 0x0007C000, 0},
    {"gprsOmit", offsetof(DeviceConfig, gprsOmit), 1,
     [](DeviceConfig* c) { SetGprsOmit(c, GetGprsOmit(*c)); },
     [](DeviceConfig* c) { SetGprsOmit(c, {}); }, 0, 0xC0},
    {"Hw_Mode", offsetof(DeviceConfig, Hw_Mode), 4,
     [](DeviceConfig* c) { SetHwMode(c, GetHwMode(*c)); },
     [](DeviceConfig* c) { SetHwMode(c, {}); }, 0x0FFE0000, 0xC0000000},
};

class FieldGroup : public ::testing::TestWithParam<GroupCase> {
 protected:
  static uint32_t Width(const GroupCase& g) {
    // All-ones mask for the word's size, for example 0xFFFF for 2 bytes. Four bytes are handled
    // apart because shifting a 32-bit value by 32 is undefined.
    return g.size == 4 ? 0xFFFFFFFFu : (1u << (8 * g.size)) - 1;
  }
  // The record is little-endian in memory, so the word's bytes are its value.
  static uint32_t Word(const GroupCase& g, const DeviceConfig& cfg) {
    uint32_t w = 0;
    // Copies only the word's own bytes into a zeroed variable, so 1- and 2-byte words arrive with
    // their upper bits clear, and the copy does not depend on alignment.
    std::memcpy(&w, reinterpret_cast<const uint8_t*>(&cfg) + g.offset, g.size);
    return w;
  }
  static void PutWord(const GroupCase& g, DeviceConfig* cfg, uint32_t w) {
    std::memcpy(reinterpret_cast<uint8_t*>(cfg) + g.offset, &w, g.size);
  }
  static void ExpectOtherBytesUnchanged(const GroupCase& g, const DeviceConfig& before,
                                        const DeviceConfig& after) {
    const auto* a = reinterpret_cast<const uint8_t*>(&before);
    const auto* b = reinterpret_cast<const uint8_t*>(&after);
    for (size_t i = 0; i < sizeof before; ++i) {
      // The group's own bytes are checked by the caller; here every byte outside them must be
      // equal.
      if (i >= g.offset && i < g.offset + g.size) continue;
      EXPECT_EQ(a[i], b[i]) << g.name << " touched byte " << i;
    }
  }
};

TEST_P(FieldGroup, StoringWhatWasReadClearsOnlyZeroOnStoreBits) {
  const GroupCase& g = GetParam();
  DeviceConfig cfg = Filled(0xFF);
  const DeviceConfig before = cfg;
  g.storeUnchanged(&cfg);
  // Starting from all ones, a bit lost by the accessors shows as a 0. For voice the expected word
  // is 0x001FFFFF.
  EXPECT_EQ(Word(g, cfg), Width(g) & ~g.zeroed) << g.name;
  ExpectOtherBytesUnchanged(g, before, cfg);
}

TEST_P(FieldGroup, StoringAnEmptyGroupLeavesOnlyKeptBits) {
  const GroupCase& g = GetParam();
  DeviceConfig cfg = Filled(0xFF);
  const DeviceConfig before = cfg;
  g.storeEmpty(&cfg);
  // Every field is empty, so a bit still set must be a kept one: 0xFFFFFFFC for flags, 0 for
  // voice.
  EXPECT_EQ(Word(g, cfg), g.kept) << g.name;
  ExpectOtherBytesUnchanged(g, before, cfg);
}

TEST_P(FieldGroup, EachGroupBitAloneSurvivesARoundTrip) {
  const GroupCase& g = GetParam();
  // What remains after taking out both special masks, for example 0xFF & ~0xC0 = 0x3F for
  // gprsOmit.
  const uint32_t groupBits = Width(g) & ~g.kept & ~g.zeroed;
  for (unsigned bit = 0; bit < 8 * g.size; ++bit) {
    const uint32_t mask = 1u << bit;
    if (!(groupBits & mask)) continue;
    DeviceConfig cfg = Filled(0);
    // With one bit set in an otherwise zero record, a bit that is dropped, moved or duplicated on
    // the way changes the word. An error made alike in reading and storing would still pass, hence
    // the position tests below.
    PutWord(g, &cfg, mask);
    g.storeUnchanged(&cfg);
    EXPECT_EQ(Word(g, cfg), mask) << g.name << " bit " << bit;
  }
}

// Names each instance after its word instead of a number, so these names must stay unique and hold
// only characters allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Words, FieldGroup, ::testing::ValuesIn(kGroups),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Named fields land on their documented bits and wider values are cut to the
// field's width instead of spilling into a neighbour.
TEST(FieldGroupBits, VoiceFieldPositions) {
  DeviceConfig cfg{};
  SetVoice(&cfg, {.autoAnswer = 3, .volumeCopy = 5, .melody = 10, .micSensitivity = 4,
                  .volume = 5, .attenuation = 6, .echoMode = 2});
  EXPECT_EQ(cfg.voice, 3u | 5u << 3 | 10u << 6 | 4u << 10 | 5u << 13 | 6u << 16 | 2u << 19);
  SetVoice(&cfg, {.autoAnswer = 0, .volumeCopy = 0, .melody = 0xFF, .micSensitivity = 0,
                  .volume = 0, .attenuation = 0, .echoMode = 0xFF});
  // 0xFF is cut to 4 bits for the melody and 2 bits for the echo mode. Their neighbours are stored
  // as 0, so a spilled bit would be visible.
  EXPECT_EQ(cfg.voice, 0xFu << 6 | 0x3u << 19);
}

TEST(FieldGroupBits, SmsFieldPositions) {
  DeviceConfig cfg{};
  SetSms(&cfg, {.commandSource = 2, .replyMode = 4, .stream1Text = true, .stream2Text = false,
                .stream1MinInterval = 127, .stream2MinInterval = 3});
  // 127 fills all seven bits 18-24, so the second interval starting at bit 25 shows that the two
  // do not overlap.
  EXPECT_EQ(cfg.sms, 2u | 4u << 2 | 1u << 5 | 127u << 18 | 3u << 25);
  EXPECT_EQ(GetSms(cfg).stream1MinInterval, 127);
  cfg.sms = 0xFFFFFFFF;
  EXPECT_EQ(GetSms(cfg).commandSource, 3);  // raw; the page reads it as "refuse all"
  EXPECT_EQ(GetSms(cfg).replyMode, 7);
}

TEST(FieldGroupBits, EdgeSchemeIsSharedBySmsAndLog) {
  DeviceConfig cfg{};
  // Input i, counted from 0, uses bit 2i for the rising edge and bit 2i + 1 for the falling one.
  SmsEventsGroup events{};
  events.edges.rising[2] = true;   // IN3 rising: bit 4
  events.edges.falling[4] = true;  // IN5 falling: bit 9
  events.distanceEnabled = true;   // bit 11
  SetSmsEvents(&cfg, SmsStream::Two, events);
  EXPECT_EQ(cfg.sms2Events, (1u << 4) | (1u << 9) | (1u << 11));
  // Storing stream two must not touch the word of stream one.
  EXPECT_EQ(cfg.sms1Events, 0);

  LogGroup log{};
  log.edges = events.edges;
  log.speedEnabled = true;  // bit 13
  log.anEnabled[2] = true;  // bit 21
  log.anChange[0] = true;   // bit 22
  log.counter1Enabled = true;  // bit 25
  log.anFilter[0] = 3;      // bits 26-27
  log.anFilter[2] = 1;      // bits 30-31
  SetLog(&cfg, log);
  EXPECT_EQ(cfg.log, (1u << 4) | (1u << 9) | (1u << 13) | (1u << 21) | (1u << 22) | (1u << 25) |
                         (3u << 26) | (1u << 30));
  EXPECT_EQ(GetLog(cfg), log);
}

TEST(FieldGroupBits, HwModeFieldPositions) {
  DeviceConfig cfg{};
  // Input modes take two bits each from bit 1 upwards, so index 4 starts at 1 + 2 * 4 = 9.
  HwModeGroup hw{};
  hw.hangUpCall = true;
  hw.inputMode[0] = 1;  // bits 1-2
  hw.inputMode[4] = 1;  // bits 9-10
  hw.freezeWhenStill = true;
  hw.batteryCharging = 3;
  hw.fuelSensor[1] = true;  // bit 15
  hw.navSystem = 2;
  SetHwMode(&cfg, hw);
  EXPECT_EQ(cfg.Hw_Mode, 1u | 1u << 1 | 1u << 9 | 1u << 11 | 3u << 12 | 1u << 15 | 2u << 28);
  EXPECT_EQ(GetHwMode(cfg), hw);
}

TEST(FieldGroupBits, GprsOmitAndFlagsPositions) {
  DeviceConfig cfg{};
  SetGprsOmit(&cfg, {.altitude = true, .course = false, .counter1 = false, .an3 = true,
                     .an2 = false, .an1 = true});
  // The analogue inputs run backwards in this byte: an3 sits at bit 3 and an1 at bit 5.
  EXPECT_EQ(cfg.gprsOmit, 0x01 | 0x08 | 0x20);
  SetFlags(&cfg, {.hangUpIntl = false, .otherProtocol = true});
  EXPECT_EQ(cfg.flags, 2u);
}

}  // namespace
