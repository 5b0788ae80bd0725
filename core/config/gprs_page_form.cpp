/*
 * Moves the GPRS settings between a record and the page, inverting the record's omit bits into
 * "part is sent" boxes. The protocol index ties the two directions together: loading derives it
 * from the flag and the server address, and storing uses it to choose between a provider's address
 * and the typed one. Storing can stop early, so the flags and omit bits are written last.
 */
#include "config/gprs_page_form.h"

#include "config/field_groups.h"
#include "config/page_text.h"
#include "config/text_fields.h"

namespace orvanta {

namespace {

constexpr GprsTextField kTextFields[] = {GprsTextField::Apn, GprsTextField::Login,
                                           GprsTextField::Password};

std::string ShownText(const DeviceConfig& cfg, GprsTextField which) {
  std::string utf8;
  // A field that fails to convert is shown like an empty one, and StoreText relies on this to
  // recognise it.
  if (!GetTextUtf8(cfg, which, &utf8)) utf8.clear();
  return OrPlaceholder(std::move(utf8));
}

bool StoreText(DeviceConfig* cfg, GprsTextField which, const std::string& shown) {
  // The placeholder over an empty (or unreadable) field is not a new value.
  if (shown == kEmptyPlaceholder) {
    std::string utf8;
    // An unreadable field keeps its stored bytes. Over a field that does convert, "---" was typed
    // by the user and is stored as ordinary text.
    if (GetText(*cfg, which).empty() || !GetTextUtf8(*cfg, which, &utf8)) return true;
  }
  return SetTextUtf8(cfg, which, shown);
}

// Greyed counts as included, so storing clears the omit bit of a slot whose fuel sensor is
// connected, even if it was set before.
bool Included(AnBox box) { return box != AnBox::Cleared; }

}  // namespace

int ProtocolIndexFor(const DeviceConfig& cfg, const std::vector<ProviderInfo>& providers) {
  if (!GetFlags(cfg).otherProtocol) return kOwnProtocolIndex;
  const std::string ip = FormatServerIp(cfg);
  for (size_t i = 0; i < providers.size(); ++i) {
    // The address must be spelled exactly as FormatServerIp writes it; another spelling of the
    // same address does not match.
    if (providers[i].ip == ip && providers[i].port == cfg.serverPort) return kFirstProviderIndex + int(i);
  }
  return kFreeServerIndex;
}

GprsPageForm LoadGprsPage(const DeviceConfig& cfg, const std::vector<ProviderInfo>& providers) {
  GprsPageForm form;
  form.apn = ShownText(cfg, GprsTextField::Apn);
  form.login = ShownText(cfg, GprsTextField::Login);
  form.password = ShownText(cfg, GprsTextField::Password);
  form.ipText = FormatServerIp(cfg);
  // The record counts half minutes, so an odd value loses its half: 5 shows as 2 and is stored
  // back as 4.
  form.sessionText = std::to_string(cfg.gprsSession / 2);
  form.portText = std::to_string(cfg.serverPort);
  const GprsOmitGroup omit = GetGprsOmit(cfg);
  form.altitude = !omit.altitude;
  form.course = !omit.course;
  form.counter1 = !omit.counter1;
  const bool omitted[3] = {omit.an1, omit.an2, omit.an3};
  const HwModeGroup hw = GetHwMode(cfg);
  for (int n = 0; n < 3; ++n) {
    form.an[n] = hw.fuelSensor[n] ? AnBox::Greyed : omitted[n] ? AnBox::Cleared : AnBox::Checked;
  }
  form.protocol = ProtocolIndexFor(cfg, providers);
  // Negative for the own protocol and the free server. Otherwise ProtocolIndexFor took it from
  // this same list, so it is in range.
  const int provider = form.protocol - kFirstProviderIndex;
  if (provider >= 0) {
    form.ipText = providers[size_t(provider)].ip;
    form.portText = std::to_string(providers[size_t(provider)].port);
  }
  return form;
}

bool StoreGprsPage(const GprsPageForm& form, const std::vector<ProviderInfo>& providers, DeviceConfig* cfg) {
  GprsOmitGroup omit{};
  omit.altitude = !form.altitude;
  omit.course = !form.course;
  omit.counter1 = !form.counter1;
  omit.an1 = !Included(form.an[0]);
  omit.an2 = !Included(form.an[1]);
  omit.an3 = !Included(form.an[2]);

  const std::string* texts[] = {&form.apn, &form.login, &form.password};
  for (int i = 0; i < 3; ++i) {
    if (!StoreText(cfg, kTextFields[i], *texts[i])) return false;
  }
  // The unsigned product cannot overflow as a signed one could; the low 16 bits are kept, so 40000
  // minutes gives 80000 and stores 14464.
  cfg->gprsSession = uint16_t(uint32_t(PageNumber(form.sessionText)) * 2u);

  // A provider's own address and port are what its entry says, even when
  // its address text is not one the address fields could show.
  const int provider = form.protocol - kFirstProviderIndex;
  // The list may differ from the one used for loading, so an index past its end falls back to the
  // typed address and port.
  const bool isProvider = provider >= 0 && size_t(provider) < providers.size();
  cfg->serverPort = uint16_t(isProvider ? providers[size_t(provider)].port : PageNumber(form.portText));
  // Leaving here keeps the old protocol flag and omit bits.
  if (!SetServerIp(cfg, isProvider ? providers[size_t(provider)].ip : form.ipText)) return false;

  FlagsGroup flags = GetFlags(*cfg);
  flags.otherProtocol = form.protocol != kOwnProtocolIndex;
  SetGprsOmit(cfg, omit);
  SetFlags(cfg, flags);
  return true;
}

int ReportSize(const GprsPageForm& form) {
  // The fixed part is 17 bytes; with every box included the total is 17 + 2 + 1 + 3 + 3 = 26.
  int size = 17;
  if (form.altitude) size += 2;
  if (form.course) size += 1;
  if (form.counter1) size += 3;
  for (AnBox box : form.an) size += Included(box) ? 1 : 0;
  return size;
}

}  // namespace orvanta
