#pragma once
// The packed words of the configuration record, read and written as named
// field groups. A page takes a group, changes the fields it owns and writes the
// group back, so fields that belong to another page survive. Setters mask each
// field to its width, keep the bits marked "kept" and clear the bits marked
// "zero on store".
#include <cstdint>

#include "config/devcfg.h"

// Rising/falling edge triggers of IN1..IN5 (index 0 = IN1): bit 2k rising,
// bit 2k+1 falling. Shared by both SMS stream words and the logging word.
struct OVDRV_InputEdges_t {
  bool rising[5];
  bool falling[5];
  friend bool operator==(const OVDRV_InputEdges_t&, const OVDRV_InputEdges_t&) = default;
};

// `voice`: bits 21-31 zero on store.
struct OVDRV_Voice_t {
  uint8_t autoAnswer;     // 0 = off, 1-7 rings
  uint8_t volumeCopy;     // bits 3-5, written with the volume, never read
  uint8_t melody;         // 0 = off, 1-10
  uint8_t micSensitivity; // 0-7
  uint8_t volume;         // 0-7
  uint8_t attenuation;    // 0-7
  uint8_t echoMode;       // 0 = off, 1-3
  friend bool operator==(const OVDRV_Voice_t&, const OVDRV_Voice_t&) = default;
};

// `flags` bits 0-1; bits 2-31 kept.
struct OVDRV_Flags_t {
  bool hangUpIntl;        // hangUpNumber entered with a leading "+"
  bool otherProtocol;     // 0 = the dispatch system's own protocol, 1 = the other one
  friend bool operator==(const OVDRV_Flags_t&, const OVDRV_Flags_t&) = default;
};

// `sms1Events` / `sms2Events` bits 0-11; bits 12-15 kept.
struct OVDRV_SmsEvents_t {
  OVDRV_InputEdges_t edges;
  bool periodEnabled;
  bool distanceEnabled;
  friend bool operator==(const OVDRV_SmsEvents_t&, const OVDRV_SmsEvents_t&) = default;
};

// `sms`: bits 7-17 zero on store. Raw codes are kept as stored; the SMS page
// reads command source 3 as "refuse all" and reply modes 5-7 as "no replies".
struct OVDRV_Sms_t {
  uint8_t commandSource;     // 0 any, 1 only smsNumber1, 2 refuse all
  uint8_t replyMode;         // 0-4
  bool stream1Text;          // false = binary
  bool stream2Text;
  uint8_t stream1MinInterval; // units of 5 s, 0-127
  uint8_t stream2MinInterval;
  friend bool operator==(const OVDRV_Sms_t&, const OVDRV_Sms_t&) = default;
};

// `log`: bits 14-18 kept.
struct OVDRV_Log_t {
  OVDRV_InputEdges_t edges;
  bool periodEnabled;
  bool distanceEnabled;
  bool courseEnabled;
  bool speedEnabled;
  bool anEnabled[3];      // AN1..AN3
  bool anChange[3];       // false = threshold, true = change
  bool counter1Enabled;
  uint8_t anFilter[3];    // 3 = 3 s, 2 = 10 s, 1 = 30 s, 0 = 90 s
  friend bool operator==(const OVDRV_Log_t&, const OVDRV_Log_t&) = default;
};

// `gprsOmit`: a set bit leaves the part out of GPRS reports. Bits 6 and 7 are
// written as 0.
struct OVDRV_GprsOmit_t {
  bool altitude;
  bool course;
  bool counter1;
  bool an3;
  bool an2;
  bool an1;
  friend bool operator==(const OVDRV_GprsOmit_t&, const OVDRV_GprsOmit_t&) = default;
};

// `Hw_Mode`: bits 17-27 kept, bits 30-31 zero on store.
struct OVDRV_HwMode_t {
  bool hangUpCall;
  uint8_t inputMode[5];   // IN1..IN5: 0 = discrete, 1 = pulse detector
  bool freezeWhenStill;
  uint8_t batteryCharging; // bits 12-13 raw: 0/2 always, 1 ignition > 2 V, 3 ignition < 0.5 V
  bool fuelSensor[3];
  uint8_t navSystem;      // 0 GLONASS+GPS, 1 GPS, 2 GLONASS
  friend bool operator==(const OVDRV_HwMode_t&, const OVDRV_HwMode_t&) = default;
};

enum class OVDRV_SmsStream { One, Two };

OVDRV_Voice_t GetVoice(const OVDRV_DevCfg_t& cfg);
void SetVoice(OVDRV_DevCfg_t* cfg, const OVDRV_Voice_t& group);

OVDRV_Flags_t GetFlags(const OVDRV_DevCfg_t& cfg);
void SetFlags(OVDRV_DevCfg_t* cfg, const OVDRV_Flags_t& group);

OVDRV_SmsEvents_t GetSmsEvents(const OVDRV_DevCfg_t& cfg, OVDRV_SmsStream stream);
void SetSmsEvents(OVDRV_DevCfg_t* cfg, OVDRV_SmsStream stream, const OVDRV_SmsEvents_t& group);

OVDRV_Sms_t GetSms(const OVDRV_DevCfg_t& cfg);
void SetSms(OVDRV_DevCfg_t* cfg, const OVDRV_Sms_t& group);

OVDRV_Log_t GetLog(const OVDRV_DevCfg_t& cfg);
void SetLog(OVDRV_DevCfg_t* cfg, const OVDRV_Log_t& group);

OVDRV_GprsOmit_t GetGprsOmit(const OVDRV_DevCfg_t& cfg);
void SetGprsOmit(OVDRV_DevCfg_t* cfg, const OVDRV_GprsOmit_t& group);

OVDRV_HwMode_t GetHwMode(const OVDRV_DevCfg_t& cfg);
void SetHwMode(OVDRV_DevCfg_t* cfg, const OVDRV_HwMode_t& group);
