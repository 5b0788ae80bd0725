/*
 * Keeps an in-memory list of calibration tables in step with its file. LoadFile reads blocks
 * through a plain descriptor and feeds them to a CalibrationReader, whose tables replace the list.
 * Each edit checks its arguments, alters one table or the list, and saves the whole list; the
 * result of SaveFile is not passed on, so saveError_ is where a failed write shows.
 */
#include "calibration/trace_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

#include "fileio/atomic_file.h"

CTraceLoadResult CTraceList::LoadFile() {
  CTraceLoadResult result;
  tables_.clear();
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return result;
  struct stat info {};
  // A read-only open succeeds on a directory too, so the type is checked here, before `opened` is
  // set.
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return result;
  }
  result.opened = true;
  orvanta::CalibrationReader reader;
  char buffer[8192];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    // A signal can interrupt the read before any data came; the call is simply repeated.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      result.readError = true;
      break;
    }
    // Stops at the end of the file or when the reader takes no more, as at its table limit;
    // neither counts as a read error.
    if (count == 0 || !reader.Feed(std::string_view(buffer, size_t(count)))) break;
  }
  ::close(fd);
  result.status = reader.Status();
  tables_ = reader.Finish();
  return result;
}

bool CTraceList::SaveFile() {
  const std::string text = orvanta::FormatCalibration(tables_);
  const auto outcome = orvanta::WriteFileAtomically(
      path_, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), &saveError_);
  return outcome == orvanta::WriteOutcome::kWritten;
}

int CTraceList::Find(int deviceId, int sensor) const {
  for (size_t i = 0; i < tables_.size(); ++i)
    if (tables_[i].deviceId == deviceId && tables_[i].sensor == sensor) return int(i);
  return -1;
}

int CTraceList::AddTable(int deviceId, int sensor) {
  if (Find(deviceId, sensor) >= 0) return 1;
  // The table header in the file has four digits for the ID, hence 9999.
  if (deviceId < 0 || deviceId > 9999 || sensor < 0 || sensor > 2) return -1;
  tables_.push_back(CTraceData::Identity(deviceId, sensor));
  SaveFile();
  return 0;
}

int CTraceList::DeleteTable(int index, const orvanta::QuestionAsker& ask) {
  if (index < 0 || size_t(index) >= tables_.size()) return 0;
  if (ask && !ask(kDeleteTableQuestion)) return 0;
  tables_.erase(tables_.begin() + index);
  SaveFile();
  return 1;
}

bool CTraceList::SetPoint(int index, int reading, double litres) {
  if (reading < 0 || reading >= kTraceReadings || index < 0 || size_t(index) >= tables_.size() ||
      !std::isfinite(litres))
    return false;
  CTraceData& table = tables_[size_t(index)];
  table.values[size_t(reading)] = litres;
  table.defined[size_t(reading)] = 1;
  // The computed entries around this point depend on it, so the table is recomputed before it is
  // saved.
  table.Complete();
  SaveFile();
  return true;
}

bool CTraceList::DeletePoint(int index, int position, const orvanta::QuestionAsker& ask) {
  if (index < 0 || size_t(index) >= tables_.size()) return false;
  CTraceData& table = tables_[size_t(index)];
  const int reading = table.PointReading(position);
  // Covers a negative position and one past the last point, both before the user is asked.
  if (reading < 0) return false;
  if (ask && !ask(kDeletePointQuestion)) return false;
  table.values[size_t(reading)] = 0;
  table.defined[size_t(reading)] = 0;
  table.Complete();
  SaveFile();
  return true;
}

bool CTraceList::ReplacePoints(int index, const std::vector<std::pair<int, double>>& points) {
  if (index < 0 || size_t(index) >= tables_.size()) return false;
  for (const auto& [reading, litres] : points)
    if (reading < 0 || reading >= kTraceReadings || !std::isfinite(litres)) return false;
  CTraceData& table = tables_[size_t(index)];
  // Without the clearing, old points missing from `points` would stay flagged and bend the new
  // curve.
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
