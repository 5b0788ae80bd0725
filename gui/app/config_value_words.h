#pragma once
// A configuration field's value in the words its page shows for it, for the
// compare list: the radio button or list entry a code stands for ("Отвечать
// на все SMS; Направлять ответы на номер отправителя", not "2"), a slider's
// position out of its range, an edge icon's state. Codes no control offers
// keep their number beside the words the page falls back on. Other fields
// keep the core's description (ShownValue).
#include <QString>
#include <string>
#include <vector>

#include "config/devcfg.h"
#include "config/provider_list.h"

namespace orvanta::gui {

// `described` is the field's value as DescribeConfig gives it for `record`;
// `providers` is the GPRS page's protocol list.
QString PageValue(const std::string& field, const DeviceConfig& record, const std::string& described,
                  const std::vector<ProviderInfo>& providers);

}  // namespace orvanta::gui
