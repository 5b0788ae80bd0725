#pragma once
// The findings as a terminal or a script reads them.
#include <string>
#include <vector>

#include "doctor/finding.h"

namespace orvanta::doctor {

// One line per finding, "[OK] " or "[!!] " before it, and the advice on the
// next line, indented.
std::string FindingsText(const std::vector<Finding>& findings);
// {"ok": bool, "findings": [{"ok": bool, "text": "...", "advice": "..."}]}
std::string FindingsJson(const std::vector<Finding>& findings);

}  // namespace orvanta::doctor
