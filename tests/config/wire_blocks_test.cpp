/*
 * Checks the conversion between a DeviceConfig and the byte blocks exchanged with a controller.
 * Encoders turn the record's numbers into big-endian bytes, decoders write them back into an
 * existing record, and both refuse a buffer that is too short. Three things do not survive the
 * trip: byte 159, the high byte of logMinPeriod and text bytes after a NUL. The tests pin offsets
 * with one sample record, then use AfterTrip to predict what random records look like once the
 * network and events blocks have been decoded.
 */
#include "config/wire_blocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "config/text_fields.h"
#include "filled_record.h"

using namespace orvanta;

namespace {

class WireBlocks : public ::testing::Test {
 protected:
  // A record with a distinct value in every field.
  static DeviceConfig Sample() {
    DeviceConfig cfg;
    // Records are compared with memcmp, so bytes that no assignment below touches must be defined
    // too.
    std::memset(&cfg, 0, sizeof cfg);
    cfg.serverIp = 0xC0A80001;
    cfg.serverPort = 0x1F90;
    cfg.gprsSession = 0x0102;
    SetText(&cfg, GprsTextField::Apn, "internet.example");
    SetText(&cfg, GprsTextField::Login, "user");
    SetText(&cfg, GprsTextField::Password, "secret");
    SetSimPin(&cfg, "1234");
    SetPhone(&cfg, PhoneField::HangUp, "79001234567");
    cfg.voice = 0x00112233;
    cfg.flags = 0x80000002;
    SetPhone(&cfg, PhoneField::SmsCenter, "79009999999");
    SetPhone(&cfg, PhoneField::SmsNumber1, "79001111111");
    SetPhone(&cfg, PhoneField::SmsNumber2, "79002222222");
    cfg.sms1Distance = 0x1111;
    cfg.sms1Period = 0x2222;
    cfg.sms1Events = 0x3333;
    cfg.sms2Distance = 0x4444;
    cfg.sms2Period = 0x5555;
    cfg.sms2Events = 0x6666;
    cfg.sms = 0x01020304;
    cfg.log = 0x05060708;
    cfg.logDistance = 0x090A;
    cfg.logMaxPeriod = 0x0B0C;
    // 300 is 0x012C and does not fit the one byte sent, which becomes 0x2C, or 44.
    cfg.logMinPeriod = 300;
    cfg.logCounter1 = 0x0D0E;
    cfg.zeroSpeed = 0x21;
    cfg.logCourse = 0x22;
    cfg.logSpeed = 0x23;
    cfg.anValue[0] = 0x24;
    cfg.anValue[1] = 0x25;
    cfg.anValue[2] = 0x26;
    cfg.gprsOmit = 0x27;
    // Must not turn up in the events block, where Hw_Mode directly follows the 0x27 of gprsOmit.
    cfg.unused159 = 0x99;
    cfg.Hw_Mode = 0x31323334;
    return cfg;
  }

  static std::vector<uint8_t> Bytes(const uint8_t* p, size_t n) { return {p, p + n}; }

  // What a record must look like after a trip over the wire: byte 159 is the
  // receiver's own, only the low byte of logMinPeriod travels, and text bytes
  // after a NUL are dropped.
  static DeviceConfig AfterTrip(DeviceConfig sent, const DeviceConfig& receiver) {
    sent.unused159 = receiver.unused159;
    sent.logMinPeriod &= 0xFF;
    // The pointers lead into the by-value copy, so the clearing below lands in the returned
    // record. A text that fills its field has no NUL and is left whole.
    for (auto [field, size] : {std::pair<char*, size_t>{sent.apn, sizeof sent.apn},
                               {sent.login, sizeof sent.login},
                               {sent.password, sizeof sent.password}}) {
      if (char* nul = static_cast<char*>(std::memchr(field, 0, size))) {
        std::memset(nul, 0, size_t(field + size - nul));
      }
    }
    return sent;
  }
};

TEST_F(WireBlocks, NetworkBlockIsBigEndianInRecordOrder) {
  uint8_t block[kNetworkBlockSize];
  ASSERT_TRUE(EncodeNetworkBlock(Sample(), block, sizeof block));
  // Offsets: address 0, port 4, session 6, APN 8, login 40, password 60, PIN 80, hang-up number
  // 84, voice 92, flags 96. Texts and phone numbers keep their byte order; only the integers are
  // reversed.
  EXPECT_EQ(Bytes(block, 8), (std::vector<uint8_t>{0xC0, 0xA8, 0x00, 0x01, 0x1F, 0x90, 0x01, 0x02}));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(block + 8), 16), "internet.example");
  EXPECT_EQ(block[8 + 16], 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(block + 40), 4), "user");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(block + 60), 6), "secret");
  EXPECT_EQ(Bytes(block + 80, 4), (std::vector<uint8_t>{0x12, 0x34, 0xFF, 0xFF}));
  EXPECT_EQ(Bytes(block + 84, 8),
            (std::vector<uint8_t>{0xFF, 0xFF, 0xF7, 0x90, 0x01, 0x23, 0x45, 0x67}));
  EXPECT_EQ(Bytes(block + 92, 8),
            (std::vector<uint8_t>{0x00, 0x11, 0x22, 0x33, 0x80, 0x00, 0x00, 0x02}));
}

TEST_F(WireBlocks, EventsBlockSendsCounterBeforeLowByteOfMinPeriod) {
  uint8_t block[kEventsBlockSize];
  ASSERT_TRUE(EncodeEventsBlock(Sample(), block, sizeof block));
  EXPECT_EQ(Bytes(block + 24, 12),
            (std::vector<uint8_t>{0x11, 0x11, 0x22, 0x22, 0x33, 0x33, 0x44, 0x44, 0x55, 0x55,
                                  0x66, 0x66}));
  EXPECT_EQ(Bytes(block + 36, 8),
            (std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}));
  // logCounter1 takes bytes 48 and 49, and the single byte of logMinPeriod follows at 50.
  EXPECT_EQ(Bytes(block + 44, 7),
            (std::vector<uint8_t>{0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 44}));  // 300 -> 44
  EXPECT_EQ(Bytes(block + 51, 11), (std::vector<uint8_t>{0x21, 0x22, 0x23, 0x24, 0x25, 0x26,
                                                         0x27, 0x31, 0x32, 0x33, 0x34}));
}

TEST_F(WireBlocks, DecodedMinPeriodIsTheSingleByte) {
  uint8_t block[kEventsBlockSize];
  DeviceConfig cfg = Sample();
  ASSERT_TRUE(EncodeEventsBlock(cfg, block, sizeof block));
  block[50] = 200;
  // The old high byte 0xAB must be cleared, not kept: the result is 200 and not 0xABC8.
  cfg.logMinPeriod = 0xAB00;
  cfg.unused159 = 0x42;
  ASSERT_TRUE(DecodeEventsBlock(&cfg, block, sizeof block));
  EXPECT_EQ(cfg.logMinPeriod, 200);
  EXPECT_EQ(cfg.unused159, 0x42);
}

TEST_F(WireBlocks, TextBytesAfterANulAreNotKept) {
  uint8_t block[kNetworkBlockSize];
  ASSERT_TRUE(EncodeNetworkBlock(Sample(), block, sizeof block));
  // Only five bytes are replaced, so the sample's "net.example" still follows "cd". Decoding must
  // zero both, from index 2 to the end of the field.
  std::memcpy(block + 8, "ab\0cd", 5);
  std::memset(block + 60, 'p', 20);  // a password filling its field
  DeviceConfig cfg;
  std::memset(&cfg, 0x77, sizeof cfg);
  ASSERT_TRUE(DecodeNetworkBlock(&cfg, block, sizeof block));
  EXPECT_EQ(GetText(cfg, GprsTextField::Apn), "ab");
  for (size_t i = 2; i < sizeof cfg.apn; ++i) EXPECT_EQ(cfg.apn[i], 0) << i;
  EXPECT_EQ(GetText(cfg, GprsTextField::Password), std::string(20, 'p'));
  // With no NUL in the password, this shows that the copy stopped after 20 bytes and did not run
  // into the PIN.
  EXPECT_EQ(uint8_t(cfg.simPin >> 24), 0x12);  // the field after the password
}

TEST_F(WireBlocks, RandomRecordsRoundTripExceptTheUnsentBytes) {
  // The fixed seed repeats the same records on each run, so a round named in a failure message can
  // be reached again.
  std::mt19937 rng(1234);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 500; ++round) {
    DeviceConfig sent, received;
    auto* s = reinterpret_cast<uint8_t*>(&sent);
    auto* r = reinterpret_cast<uint8_t*>(&received);
    for (size_t i = 0; i < sizeof sent; ++i) {
      // Plenty of zeros so that texts often hold a NUL in the middle.
      s[i] = byte(rng) < 40 ? 0 : uint8_t(byte(rng));
      r[i] = uint8_t(byte(rng));
    }
    // Taken before decoding, which overwrites received: computed later, a clobbered byte 159 would
    // be copied into the expectation and go unnoticed.
    const DeviceConfig expected = AfterTrip(sent, received);

    uint8_t network[kNetworkBlockSize], events[kEventsBlockSize];
    ASSERT_TRUE(EncodeNetworkBlock(sent, network, sizeof network));
    ASSERT_TRUE(EncodeEventsBlock(sent, events, sizeof events));
    ASSERT_TRUE(DecodeNetworkBlock(&received, network, sizeof network));
    ASSERT_TRUE(DecodeEventsBlock(&received, events, sizeof events));
    ASSERT_EQ(std::memcmp(&received, &expected, sizeof expected), 0) << "round " << round;
  }
}

TEST_F(WireBlocks, ShortInputOrRoomIsRefusedAndChangesNothing) {
  const DeviceConfig sample = Sample();
  // One byte beyond the network block, because the last check offers each decoder one more byte
  // than it needs.
  uint8_t block[kNetworkBlockSize + 1];
  std::memset(block, 0xEE, sizeof block);

  struct SizeCase {
    const char* name;
    size_t size;
    bool (*encode)(const DeviceConfig&, uint8_t*, size_t);
    bool (*decode)(DeviceConfig*, const uint8_t*, size_t);
  };
  const SizeCase cases[] = {
      {"network", kNetworkBlockSize, EncodeNetworkBlock, DecodeNetworkBlock},
      {"events", kEventsBlockSize, EncodeEventsBlock, DecodeEventsBlock},
      {"server", kServerBlockSize, EncodeServerBlock, DecodeServerBlock},
  };
  for (const SizeCase& c : cases) {
    DeviceConfig cfg = sample;
    for (size_t available : {size_t(0), size_t(1), c.size - 1}) {
      EXPECT_FALSE(c.decode(&cfg, block, available)) << c.name << " " << available;
      EXPECT_EQ(std::memcmp(&cfg, &sample, sizeof cfg), 0) << c.name;
      uint8_t out[kNetworkBlockSize];
      // The marker shows that a refused encoder writes nothing at all, even when the room is just
      // one byte short.
      std::memset(out, 0xAA, sizeof out);
      EXPECT_FALSE(c.encode(sample, out, available)) << c.name << " " << available;
      for (uint8_t b : out) ASSERT_EQ(b, 0xAA) << c.name;
    }
    EXPECT_FALSE(c.decode(&cfg, nullptr, c.size)) << c.name;
    // More bytes than needed are fine; the block reads its own size.
    EXPECT_TRUE(c.decode(&cfg, block, c.size + 1)) << c.name;
  }
}

TEST_F(WireBlocks, ServerBlockCarriesProtocolOutAndNavigationSystemIn) {
  DeviceConfig cfg = Sample();  // flags bit 1 set
  uint8_t block[kServerBlockSize];
  ASSERT_TRUE(EncodeServerBlock(cfg, block, sizeof block));
  EXPECT_EQ(Bytes(block, 7), (std::vector<uint8_t>{0x01, 0xC0, 0xA8, 0x00, 0x01, 0x1F, 0x90}));
  // All bits but bit 1 are set, so a 0 in the first byte shows that the other flags do not leak
  // into it.
  cfg.flags = 0xFFFFFFFD;
  ASSERT_TRUE(EncodeServerBlock(cfg, block, sizeof block));
  EXPECT_EQ(block[0], 0);

  // 0xFE ends in binary 10, so 2 goes to bits 28 and 29 and the top nibble F becomes E; the higher
  // bits of the byte are ignored. The port bytes 00 50 give 80.
  const uint8_t received[kServerBlockSize] = {0xFE, 0x0A, 0x00, 0x00, 0x02, 0x00, 0x50};
  cfg.Hw_Mode = 0xF0000000;
  ASSERT_TRUE(DecodeServerBlock(&cfg, received, sizeof received));
  EXPECT_EQ(cfg.Hw_Mode, 0xE0000000u);  // bits 28-29 := 2, the rest stays
  EXPECT_EQ(cfg.serverIp, 0x0A000002u);
  EXPECT_EQ(cfg.serverPort, 80);
  EXPECT_EQ(cfg.flags, 0xFFFFFFFDu);  // decoding leaves the protocol flag alone
}

}  // namespace

namespace {
// What a write leaves on the controller: everything but byte 159, the high
// byte of the minimum period and bytes after a text's end.
TEST(WireForm, KeepsWhatTheBlocksCarry) {
  DeviceConfig cfg = Filled(0x5A);
  // Ends the login after three bytes. The APN and password contain no NUL and must stay whole.
  cfg.login[3] = '\0';
  const DeviceConfig carried = AsCarriedByTheWire(cfg);
  DeviceConfig expected = cfg;
  std::memset(expected.login + 3, 0, sizeof expected.login - 3);
  expected.logMinPeriod = 0x5A;
  // There is no receiver here whose byte could stay, so it becomes 0, unlike in AfterTrip.
  expected.unused159 = 0;
  EXPECT_EQ(std::memcmp(&carried, &expected, sizeof carried), 0);
  // A second pass must change nothing, as what the first one drops is already gone.
  const DeviceConfig again = AsCarriedByTheWire(carried);
  EXPECT_EQ(std::memcmp(&carried, &again, sizeof carried), 0);
}
}  // namespace
