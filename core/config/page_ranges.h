#pragma once
// The values of a configuration record that the six pages cannot hold: a
// choice none of their lists or buttons offers (a navigation system 3, an
// input mode 3, a melody 12), a phone number, PIN or internet text whose
// bytes no edit would store again. A record without any is one the pages
// could have made; a batch run refuses any other before it writes a unit.
#include <string>
#include <vector>

#include "config/devcfg.h"

namespace orvanta {

struct FieldOutOfRange {
  std::string name;     // the field as DescribeConfig names it: "hwMode.navSystem"
  std::string value;    // what the record holds; a secret reads "set", never its bytes
  std::string allowed;  // what the pages accept (user's language)
};

// In field order; empty when the pages can hold the whole record.
std::vector<FieldOutOfRange> FieldsOutOfPageRange(const DeviceConfig& cfg);

// One "name: value (allowed)" line each, for a terminal or a log.
std::string OutOfRangeLines(const std::vector<FieldOutOfRange>& fields);

}  // namespace orvanta
