#pragma once
// What the six configuration pages make of a record they load and store back
// untouched. The pages cannot hold every value a controller may keep: a
// digital fuel sensor takes IN5, so both its edge boxes are on; replies to
// every SMS cannot stand while only number 1 may send commands; no page
// shows the reserved bits; a list has no entry for an unknown code. A write
// from the pages then changes such a field although nobody edited it, and
// whoever compares before the write is told why.
#include <string>
#include <vector>

#include "config/devcfg.h"
#include "config/provider_list.h"

namespace orvanta {

// `cfg` loaded into every page and stored back in the main window's order
// (general, logging, GPRS, SMS, voice, inputs), with nothing edited.
DeviceConfig StoredByThePages(const DeviceConfig& cfg, const std::vector<ProviderInfo>& providers);

struct PageRuleChange {
  std::string name;    // the field, as DescribeConfig names it
  std::string stored;  // its value once the pages have stored it, secrets shown
  std::string reason;  // why, in the user's language
};

// The fields StoredByThePages changes, in field order, each with the rule
// that changes it.
std::vector<PageRuleChange> PageRuleChanges(const DeviceConfig& cfg, const std::vector<ProviderInfo>& providers);

}  // namespace orvanta
