#pragma once
// The configuration's fields (as the core names them: "sms1.period",
// "log.analog.0.filter") in the pages' own words for the compare dialog: the
// tab a field is on and the label it has there, and its value with the
// command line's plain words ("true", "set") said as the pages say them
// (a code's words come from config_value_words). Fields no page owns (the
// reserved bits) keep their names.
#include <QString>
#include <string>

namespace orvanta::gui {

struct FieldWords {
  QString page;   // the tab's title; empty for a field no page owns
  QString label;  // what the page calls it
};

FieldWords DescribeField(const std::string& name);

// A value of the core's description, in the user's language.
QString ShownValue(const std::string& value);

}  // namespace orvanta::gui
