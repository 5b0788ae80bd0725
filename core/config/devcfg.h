#pragma once
// The controller's configuration record. Its in-memory form is exactly the
// content of a profile file: 164 bytes, little-endian numbers at fixed offsets.
// The record can therefore be written to and read from a file byte for byte.
#include <bit>
#include <cstddef>
#include <cstdint>

namespace orvanta {

static_assert(std::endian::native == std::endian::little,
              "the configuration record is stored little-endian byte for byte");

// The four phone-number fields (8 bytes, 16 BCD nibbles each).
constexpr size_t kPhoneFieldSize = 8;

struct DeviceConfig {
  uint32_t serverIp;        // a.b.c.d = a<<24 | b<<16 | c<<8 | d
  uint16_t serverPort;
  uint16_t gprsSession;     // half-minutes
  char apn[32];             // NUL-padded, no terminator when full
  char login[20];           // NUL-padded
  char password[20];        // NUL-padded
  uint32_t simPin;          // up to 8 BCD digits from the top nibble, rest 0xF
  uint8_t hangUpNumber[kPhoneFieldSize];
  uint32_t voice;           // voice settings word (VoiceGroup)
  uint32_t flags;           // bits 0-1: FlagsGroup; bits 2-31 kept
  uint8_t smsCenter[kPhoneFieldSize];
  uint8_t smsNumber1[kPhoneFieldSize];
  uint8_t smsNumber2[kPhoneFieldSize];
  uint16_t sms1Distance;    // metres
  uint16_t sms1Period;      // seconds
  uint16_t sms1Events;      // SmsEventsGroup
  uint16_t sms2Distance;
  uint16_t sms2Period;
  uint16_t sms2Events;
  uint32_t sms;             // SmsGroup
  uint32_t log;             // LogGroup
  uint16_t logDistance;     // metres
  uint16_t logMaxPeriod;    // seconds
  uint16_t logMinPeriod;    // seconds, 0 = no limit; only the low byte travels
  uint16_t logCounter1;     // IN1 pulse-counter change
  uint8_t zeroSpeed;        // knots
  uint8_t logCourse;        // degrees
  uint8_t logSpeed;         // knots
  uint8_t anValue[3];       // AN1..AN3 threshold or change, raw
  uint8_t gprsOmit;         // GprsOmitGroup
  uint8_t unused159;        // not carried on the wire
  uint32_t Hw_Mode;         // HwModeGroup
};

static_assert(sizeof(DeviceConfig) == 164);
static_assert(offsetof(DeviceConfig, serverIp) == 0);
static_assert(offsetof(DeviceConfig, serverPort) == 4);
static_assert(offsetof(DeviceConfig, gprsSession) == 6);
static_assert(offsetof(DeviceConfig, apn) == 8);
static_assert(offsetof(DeviceConfig, login) == 40);
static_assert(offsetof(DeviceConfig, password) == 60);
static_assert(offsetof(DeviceConfig, simPin) == 80);
static_assert(offsetof(DeviceConfig, hangUpNumber) == 84);
static_assert(offsetof(DeviceConfig, voice) == 92);
static_assert(offsetof(DeviceConfig, flags) == 96);
static_assert(offsetof(DeviceConfig, smsCenter) == 100);
static_assert(offsetof(DeviceConfig, smsNumber1) == 108);
static_assert(offsetof(DeviceConfig, smsNumber2) == 116);
static_assert(offsetof(DeviceConfig, sms1Distance) == 124);
static_assert(offsetof(DeviceConfig, sms1Period) == 126);
static_assert(offsetof(DeviceConfig, sms1Events) == 128);
static_assert(offsetof(DeviceConfig, sms2Distance) == 130);
static_assert(offsetof(DeviceConfig, sms2Period) == 132);
static_assert(offsetof(DeviceConfig, sms2Events) == 134);
static_assert(offsetof(DeviceConfig, sms) == 136);
static_assert(offsetof(DeviceConfig, log) == 140);
static_assert(offsetof(DeviceConfig, logDistance) == 144);
static_assert(offsetof(DeviceConfig, logMaxPeriod) == 146);
static_assert(offsetof(DeviceConfig, logMinPeriod) == 148);
static_assert(offsetof(DeviceConfig, logCounter1) == 150);
static_assert(offsetof(DeviceConfig, zeroSpeed) == 152);
static_assert(offsetof(DeviceConfig, logCourse) == 153);
static_assert(offsetof(DeviceConfig, logSpeed) == 154);
static_assert(offsetof(DeviceConfig, anValue) == 155);
static_assert(offsetof(DeviceConfig, gprsOmit) == 158);
static_assert(offsetof(DeviceConfig, unused159) == 159);
static_assert(offsetof(DeviceConfig, Hw_Mode) == 160);

}  // namespace orvanta
