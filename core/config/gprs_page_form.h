#pragma once
// What the "TCP/IP GPRS" page shows of a record and how it goes back: the
// internet access texts, the server address and port, the session length,
// the protocol choice and which optional parts GPRS reports carry.
#include <array>
#include <string>
#include <vector>

#include "config/devcfg.h"
#include "config/provider_list.h"

namespace orvanta {

// Protocol list: 0 the dispatch system's own protocol, 1 a freely entered
// server, 2 + i the provider list's entry i.
inline constexpr int kOwnProtocolIndex = 0;
inline constexpr int kFreeServerIndex = 1;
inline constexpr int kFirstProviderIndex = 2;

// The AN report boxes are three-state: greyed while a fuel sensor uses the slot.
enum class AnBox { Cleared, Checked, Greyed };

struct GprsPageForm {
  std::string apn, login, password;  // UTF-8; "---" shows an empty text
  std::string ipText;                // dotted decimal
  std::string portText;
  std::string sessionText;           // minutes
  int protocol = kOwnProtocolIndex;
  bool altitude = true, course = true, counter1 = true;  // checked = part sent
  std::array<AnBox, 3> an{AnBox::Checked, AnBox::Checked, AnBox::Checked};
  friend bool operator==(const GprsPageForm&, const GprsPageForm&) = default;
};

// The protocol list index for a record: 0 for the own protocol, else the
// first provider with the record's address text and port, else 1.
int ProtocolIndexFor(const DeviceConfig& cfg, const std::vector<ProviderInfo>& providers);

// Loads the page. The AN boxes follow the record's omit bits; a connected
// fuel sensor greys its box.
GprsPageForm LoadGprsPage(const DeviceConfig& cfg, const std::vector<ProviderInfo>& providers);

// Stores the page; false when a text or the address is refused. The texts,
// the session and the port are written before the address is checked and
// stay written when it fails. An edit that still shows "---" over an empty
// field leaves the field empty instead of storing the placeholder.
bool StoreGprsPage(const GprsPageForm& form, const std::vector<ProviderInfo>& providers, DeviceConfig* cfg);

// The size in bytes of one GPRS report with the parts the form includes.
int ReportSize(const GprsPageForm& form);

}  // namespace orvanta
