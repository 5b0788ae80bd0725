#pragma once
// The packed words of the configuration record, read and written as named
// field groups. A page takes a group, changes the fields it owns and writes the
// group back, so fields that belong to another page survive. Setters mask each
// field to its width, keep the bits marked "kept" and clear the bits marked
// "zero on store".
#include <cstdint>

#include "config/devcfg.h"

namespace orvanta {

// Rising/falling edge triggers of IN1..IN5 (index 0 = IN1): bit 2k rising,
// bit 2k+1 falling. Shared by both SMS stream words and the logging word.
struct InputEdges {
  bool rising[5];
  bool falling[5];
  friend bool operator==(const InputEdges&, const InputEdges&) = default;
};

// `voice`: bits 21-31 zero on store.
struct VoiceGroup {
  uint8_t autoAnswer;     // 0 = off, 1-7 rings
  uint8_t volumeCopy;     // bits 3-5, written with the volume, never read
  uint8_t melody;         // 0 = off, 1-10
  uint8_t micSensitivity; // 0-7
  uint8_t volume;         // 0-7
  uint8_t attenuation;    // 0-7
  uint8_t echoMode;       // 0 = off, 1-3
  friend bool operator==(const VoiceGroup&, const VoiceGroup&) = default;
};

// `flags` bits 0-1; bits 2-31 kept.
struct FlagsGroup {
  bool hangUpIntl;        // hangUpNumber entered with a leading "+"
  bool otherProtocol;     // 0 = the dispatch system's own protocol, 1 = the other one
  friend bool operator==(const FlagsGroup&, const FlagsGroup&) = default;
};

// `sms1Events` / `sms2Events` bits 0-11; bits 12-15 kept.
struct SmsEventsGroup {
  InputEdges edges;
  bool periodEnabled;
  bool distanceEnabled;
  friend bool operator==(const SmsEventsGroup&, const SmsEventsGroup&) = default;
};

// `sms`: bits 7-17 zero on store. Raw codes are kept as stored; the SMS page
// reads command source 3 as "refuse all" and reply modes 5-7 as "no replies".
struct SmsGroup {
  uint8_t commandSource;     // 0 any, 1 only smsNumber1, 2 refuse all
  uint8_t replyMode;         // 0-4
  bool stream1Text;          // false = binary
  bool stream2Text;
  uint8_t stream1MinInterval; // units of 5 s, 0-127
  uint8_t stream2MinInterval;
  friend bool operator==(const SmsGroup&, const SmsGroup&) = default;
};

// `log`: bits 14-18 kept.
struct LogGroup {
  InputEdges edges;
  bool periodEnabled;
  bool distanceEnabled;
  bool courseEnabled;
  bool speedEnabled;
  bool anEnabled[3];      // AN1..AN3
  bool anChange[3];       // false = threshold, true = change
  bool counter1Enabled;
  uint8_t anFilter[3];    // 3 = 3 s, 2 = 10 s, 1 = 30 s, 0 = 90 s
  friend bool operator==(const LogGroup&, const LogGroup&) = default;
};

// `gprsOmit`: a set bit leaves the part out of GPRS reports. Bits 6 and 7 are
// written as 0.
struct GprsOmitGroup {
  bool altitude;
  bool course;
  bool counter1;
  bool an3;
  bool an2;
  bool an1;
  friend bool operator==(const GprsOmitGroup&, const GprsOmitGroup&) = default;
};

// `Hw_Mode`: bits 17-27 kept, bits 30-31 zero on store.
struct HwModeGroup {
  bool hangUpCall;
  uint8_t inputMode[5];   // IN1..IN5: 0 = discrete, 1 = pulse detector
  bool freezeWhenStill;
  uint8_t batteryCharging; // bits 12-13 raw: 0/2 always, 1 ignition > 2 V, 3 ignition < 0.5 V
  bool fuelSensor[3];
  uint8_t navSystem;      // 0 GLONASS+GPS, 1 GPS, 2 GLONASS
  friend bool operator==(const HwModeGroup&, const HwModeGroup&) = default;
};

enum class SmsStream { One, Two };

VoiceGroup GetVoice(const DeviceConfig& cfg);
void SetVoice(DeviceConfig* cfg, const VoiceGroup& group);

FlagsGroup GetFlags(const DeviceConfig& cfg);
void SetFlags(DeviceConfig* cfg, const FlagsGroup& group);

SmsEventsGroup GetSmsEvents(const DeviceConfig& cfg, SmsStream stream);
void SetSmsEvents(DeviceConfig* cfg, SmsStream stream, const SmsEventsGroup& group);

SmsGroup GetSms(const DeviceConfig& cfg);
void SetSms(DeviceConfig* cfg, const SmsGroup& group);

LogGroup GetLog(const DeviceConfig& cfg);
void SetLog(DeviceConfig* cfg, const LogGroup& group);

GprsOmitGroup GetGprsOmit(const DeviceConfig& cfg);
void SetGprsOmit(DeviceConfig* cfg, const GprsOmitGroup& group);

HwModeGroup GetHwMode(const DeviceConfig& cfg);
void SetHwMode(DeviceConfig* cfg, const HwModeGroup& group);

}  // namespace orvanta
