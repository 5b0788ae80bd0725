#include "app/compare_rows.h"

#include <map>

#include "app/config_field_words.h"
#include "app/config_value_words.h"
#include "config/config_fields.h"
#include "config/page_rules.h"

namespace orvanta::gui {
namespace {

std::map<std::string, std::string> Values(const DeviceConfig& record) {
  std::map<std::string, std::string> values;
  for (ConfigField& field : DescribeConfig(record, true)) values[field.name] = std::move(field.value);
  return values;
}

}  // namespace

std::vector<CompareRow> CompareRows(const DeviceConfig& held, const DeviceConfig& written,
                                    const std::vector<ProviderInfo>& providers) {
  std::map<std::string, PageRuleChange> rules;
  for (PageRuleChange& change : PageRuleChanges(held, providers)) rules[change.name] = std::move(change);
  const std::map<std::string, std::string> after = Values(written);
  std::vector<CompareRow> rows;
  for (const ConfigDifference& difference : CompareConfigs(held, written, false)) {
    const FieldWords words = DescribeField(difference.name);
    CompareRow row{difference.name, words.page, words.label,
                   PageValue(difference.name, held, difference.first, providers),
                   PageValue(difference.name, written, difference.second, providers), QString()};
    // The pages' rule explains the row only where the write gives the very
    // value the rule gives: an edit of the field (or of what it follows)
    // is the technician's own change.
    const auto rule = rules.find(difference.name);
    if (rule != rules.end() && rule->second.stored == after.at(difference.name))
      row.rule = QString::fromStdString(rule->second.reason);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace orvanta::gui
