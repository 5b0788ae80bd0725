/*
 * Builds device records in memory and a set of configuration pages to load them into. The pages
 * sit on one host widget, take their providers from a file written into a temporary folder, and
 * are joined by the input relays. One signal spy per page counts the changes reported as the
 * user's, so a test can load a record, act on the controls and compare the count.
 */
#pragma once
// The six configuration pages wired together the way the main window wires
// them, with a provider list of two entries, plus records to load into them.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "config/page_set.h"
#include "config/general_page.h"
#include "config/logging_page.h"
#include "config/gprs_page.h"
#include "config/sms_page.h"
#include "config/voice_page.h"
#include "config/inputs_page.h"
#include "config/text_fields.h"

namespace orvanta::gui::testing {

// Sets every byte of the object, not just the named fields, because SameRecord compares whole
// records byte by byte.
inline DeviceConfig FilledRecord(uint8_t byte) {
  DeviceConfig cfg;
  std::memset(&cfg, byte, sizeof cfg);
  return cfg;
}

// Every number and text valid; provider B's address; IN2 a pulse detector.
inline DeviceConfig TypicalRecord() {
  DeviceConfig cfg = FilledRecord(0);
  SetServerIp(&cfg, "10.0.0.2");
  cfg.serverPort = 6000;
  cfg.gprsSession = 60;
  SetText(&cfg, GprsTextField::Apn, "internet.example");
  SetText(&cfg, GprsTextField::Login, "user");
  SetText(&cfg, GprsTextField::Password, "secret");
  SetSimPin(&cfg, "1234");
  SetPhone(&cfg, PhoneField::HangUp, "79001234567");
  SetPhone(&cfg, PhoneField::SmsCenter, "79009000000");
  SetPhone(&cfg, PhoneField::SmsNumber1, "79001112233");
  SetPhone(&cfg, PhoneField::SmsNumber2, "79004445566");
  // The melody sits in bits 6 to 9, here 3; the voice page test finds it again as the last digits
  // of 503.
  cfg.voice = (4u << 13) | (4u << 3) | (3u << 6) | (5u << 10) | (2u << 16) | (1u << 19) | 2u;
  cfg.flags = 0x3;
  cfg.sms1Distance = 1000, cfg.sms1Period = 600, cfg.sms1Events = 0x0C05;
  cfg.sms2Distance = 2000, cfg.sms2Period = 1200, cfg.sms2Events = 0x0401;
  cfg.sms = 0u | (2u << 2) | (1u << 5) | (12u << 18) | (24u << 25);
  cfg.log = 0x3C03u | (1u << 19) | (1u << 22) | (1u << 25) | (2u << 26) | (1u << 28) | (3u << 30);
  cfg.logDistance = 500, cfg.logMaxPeriod = 300, cfg.logMinPeriod = 10, cfg.logCounter1 = 50;
  cfg.zeroSpeed = 2, cfg.logCourse = 15, cfg.logSpeed = 10;
  cfg.anValue[0] = 100, cfg.anValue[1] = 50, cfg.anValue[2] = 7;
  cfg.gprsOmit = 0x05;
  cfg.Hw_Mode = 1u | (1u << 3) | (1u << 11) | (1u << 12) | (1u << 28);
  return cfg;
}

inline bool SameRecord(const DeviceConfig& a, const DeviceConfig& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class ConfigPages {
 public:
  ConfigPages() {
    const std::string providerFile = (dir_.path() + QStringLiteral("/provider.ini")).toStdString();
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before LoadProviders reads it.
    std::ofstream(providerFile, std::ios::binary)
        << "[PROVIDER=A]\r\nIP=10.0.0.1\r\nPORT=5000\r\n[PROVIDER=B]\r\nIP=10.0.0.2\r\nPORT=6000\r\n";
    pages.general = new GeneralPage(&host_);
    pages.logging = new LoggingPage(&host_);
    pages.gprs = new GprsPage(&host_);
    pages.sms = new SmsPage(&host_);
    pages.voice = new VoicePage(&host_);
    pages.inputs = new InputsPage(&host_);
    pages.gprs->LoadProviders(providerFile);
    ConnectInputRelays(pages);
    // The spies come last, so a signal sent while the providers load or the relays are connected
    // is not counted.
    for (ConfigPage* page : All()) spies_.push_back(std::make_unique<QSignalSpy>(page, &ConfigPage::changedByUser));
  }

  std::vector<ConfigPage*> All() const {
    return {pages.general, pages.logging, pages.gprs, pages.sms, pages.voice, pages.inputs};
  }
  // changedByUser sent by all pages since the last reset.
  int ProfileChanges() const {
    int count = 0;
    for (const auto& spy : spies_) count += int(spy->count());
    return count;
  }
  void ResetProfileChanges() {
    for (const auto& spy : spies_) spy->clear();
  }

  QWidget& Host() { return host_; }

  ConfigPageSet pages;

 private:
  // Members are destroyed in reverse order: the spies first, then the host with the pages parented
  // to it, then the folder.
  QTemporaryDir dir_;
  QWidget host_;
  std::vector<std::unique_ptr<QSignalSpy>> spies_;
};

}  // namespace orvanta::gui::testing
