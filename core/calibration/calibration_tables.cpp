/*
 * Holds the table list in memory and mirrors each edit to the file. LoadFile streams the file
 * through a CalibrationReader; the editing methods check their arguments, change the list,
 * recompute the table where points changed and then call SaveFile. Their results speak of the list
 * alone: an edit stays in memory when writing fails, and the cause is left in saveError_.
 */
#include "calibration/calibration_tables.h"

#include <cmath>

#include "fileio/atomic_file.h"
#include "text/user_language.h"

namespace orvanta {

CalibrationLoadResult CalibrationTables::LoadFile() {
  CalibrationLoadResult result;
  tables_.clear();
  orvanta::CalibrationReader reader;
  bool started = false;
  result.file = orvanta::ReadBoundedFile(path_, orvanta::kMaxCalibrationFileSize, [&](std::string_view chunk) {
    // Set by the first chunk, which separates a read that broke off from one that never began: a
    // failure without a chunk leaves both `opened` and `readError` false.
    started = true;
    return reader.Feed(chunk);
  });
  result.opened = result.file.ok() || started;
  result.readError = !result.file.ok() && started;
  result.status = reader.Status();
  tables_ = reader.Finish();
  return result;
}

bool CalibrationTables::SaveFile() {
  const std::string text = orvanta::FormatCalibration(tables_);
  const auto outcome = orvanta::WriteFileAtomically(
      path_, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), &saveError_);
  return outcome == orvanta::WriteOutcome::kWritten;
}

int CalibrationTables::Find(int deviceId, int sensor) const {
  for (size_t i = 0; i < tables_.size(); ++i)
    if (tables_[i].deviceId == deviceId && tables_[i].sensor == sensor) return int(i);
  return -1;
}

int CalibrationTables::AddTable(int deviceId, int sensor) {
  if (Find(deviceId, sensor) >= 0) return 1;
  if (deviceId < 0 || deviceId > 9999 || sensor < 0 || sensor > 2) return -1;
  tables_.push_back(CalibrationTable::Identity(deviceId, sensor));
  SaveFile();
  return 0;
}

int CalibrationTables::DeleteTable(int index, const orvanta::QuestionAsker& ask) {
  if (index < 0 || size_t(index) >= tables_.size()) return 0;
  if (ask && !ask(orvanta::text::UserText(kDeleteTableQuestion))) return 0;
  // The tables behind this one move down by one, so an index held by the caller may now mean
  // another table.
  tables_.erase(tables_.begin() + index);
  SaveFile();
  return 1;
}

bool CalibrationTables::SetPoint(int index, int reading, double litres) {
  if (reading < 0 || reading >= kTraceReadings || index < 0 || size_t(index) >= tables_.size() ||
      !std::isfinite(litres))
    return false;
  CalibrationTable& table = tables_[size_t(index)];
  table.values[size_t(reading)] = litres;
  table.defined[size_t(reading)] = 1;
  table.Complete();
  SaveFile();
  return true;
}

bool CalibrationTables::DeletePoint(int index, int position, const orvanta::QuestionAsker& ask) {
  if (index < 0 || size_t(index) >= tables_.size()) return false;
  CalibrationTable& table = tables_[size_t(index)];
  // Resolved before the question, so the user is not asked about a point that does not exist.
  const int reading = table.PointReading(position);
  if (reading < 0) return false;
  if (ask && !ask(orvanta::text::UserText(kDeletePointQuestion))) return false;
  table.values[size_t(reading)] = 0;
  table.defined[size_t(reading)] = 0;
  // Gives the entry just zeroed a computed value again. When only one point is left, the other
  // entries return to the identity.
  table.Complete();
  SaveFile();
  return true;
}

bool CalibrationTables::ReplacePoints(int index, const std::vector<std::pair<int, double>>& points) {
  if (index < 0 || size_t(index) >= tables_.size()) return false;
  // All points are checked before the table is touched, so one bad point leaves the old ones
  // intact. A reading given twice is accepted, and the later litres win.
  for (const auto& [reading, litres] : points)
    if (reading < 0 || reading >= kTraceReadings || !std::isfinite(litres)) return false;
  CalibrationTable& table = tables_[size_t(index)];
  table.values.fill(0);
  table.defined.fill(0);
  for (const auto& [reading, litres] : points) {
    table.values[size_t(reading)] = litres;
    table.defined[size_t(reading)] = 1;
  }
  table.Complete();
  SaveFile();
  return true;
}

}  // namespace orvanta
