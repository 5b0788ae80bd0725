#pragma once
// The journal as CSV (RFC 4180, UTF-8, CRLF line ends): one line per step
// with its unit and run, for a spreadsheet or a script. Columns are only
// ever added at the end (the unit's port and reported ID came last).
#include <string>
#include <string_view>
#include <vector>

#include "provisioning/journal.h"

namespace orvanta::provisioning {

std::string JournalCsv(const std::vector<JournalLine>& lines);

// One CSV field: quoted when it holds a separator, a quote or a line break;
// a text a spreadsheet would take for a formula (=, +, -, @ in front) gets
// an apostrophe in front, so opening the file runs nothing.
std::string CsvField(std::string_view text);

}  // namespace orvanta::provisioning
