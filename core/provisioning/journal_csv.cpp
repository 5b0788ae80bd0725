/*
 * Builds the whole CSV text in memory, a fixed header and then one record for each journal line.
 * Texts go through CsvField, numbers are written bare, and a missing ID becomes an empty field.
 */
#include "provisioning/journal_csv.h"

namespace orvanta::provisioning {
namespace {

// Matched by position with the `fields` array in JournalCsv, so a new column goes at the end of
// both.
constexpr const char* kHeader =
    "unit,imei,controller_id,unit_result,first_seen,last_seen,run,profile,profile_checksum,id_range,"
    "firmware_file,step,result,detail,started,duration_ms,firmware,port,reported_id";

std::string Number(int64_t value) { return std::to_string(value); }

}  // namespace

std::string CsvField(std::string_view text) {
  std::string field(text);
  // Comes before the quoting so that the apostrophe ends up inside the quotes: =A1,B1 becomes
  // "'=A1,B1". A text such as -5 gets one too.
  if (!field.empty() && std::string_view("=+-@").find(field.front()) != std::string_view::npos) field.insert(0, "'");
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char c : field) {
    // A quote inside a quoted field is doubled: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string JournalCsv(const std::vector<JournalLine>& lines) {
  std::string csv = std::string(kHeader) + "\r\n";
  for (const JournalLine& l : lines) {
    const std::string fields[] = {
        Number(l.unit.row),
        CsvField(l.unit.imei.value_or("")),
        l.unit.controllerId ? Number(*l.unit.controllerId) : "",
        CsvField(l.unit.result),
        CsvField(l.unit.firstSeen),
        CsvField(l.unit.lastSeen),
        Number(l.runNumber),
        CsvField(l.run.profileName),
        CsvField(l.run.profileChecksum),
        CsvField(l.run.idRange),
        CsvField(l.run.firmwareFile),
        CsvField(l.step),
        CsvField(l.result),
        CsvField(l.detail),
        CsvField(l.started),
        Number(l.durationMs),
        CsvField(l.firmware),
        CsvField(l.unit.last.port),
        l.unit.last.reportedId ? Number(*l.unit.last.reportedId) : "",
    };
    for (size_t i = 0; i < std::size(fields); ++i) csv += (i ? "," : "") + fields[i];
    csv += "\r\n";
  }
  return csv;
}

}  // namespace orvanta::provisioning
