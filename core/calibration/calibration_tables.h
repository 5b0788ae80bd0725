#pragma once
// All calibration tables of the calibration file, in file order, with the
// editing operations of the calibration editor. Every change rewrites the
// whole file at once (atomically), as the dispatch side reads it.
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "calibration/calibrate_ini.h"
#include "calibration/calibration_table.h"
#include "fileio/bounded_file.h"
#include "fileio/user_message.h"
#include "text/user_language.h"

namespace orvanta {

// What LoadFile found.
struct CalibrationLoadResult {
  bool opened = false;      // false: no file, or none that may be read; the list is empty
  bool readError = false;   // reading broke off; the tables read so far are kept
  orvanta::CalibrationReadStatus status;
  // Why the file was not opened or its reading broke off: missing, not
  // readable, no regular file, larger than kMaxCalibrationFileSize.
  orvanta::FileReadStatus file;
};

class CalibrationTables {
 public:
  explicit CalibrationTables(std::filesystem::path file) : path_(std::move(file)) {}

  // Replaces the list with the file's tables; an unreadable file gives an
  // empty list.
  CalibrationLoadResult LoadFile();
  // Rewrites the file; false (nothing changed on disk) when it cannot be
  // written. The editor shows no message for this; LastSaveError tells why.
  bool SaveFile();

  // 1 when a table for this controller and sensor exists (nothing changes);
  // otherwise appends an identity table, saves and returns 0. -1 for an ID
  // outside 0..9999 or a sensor outside 0..2, which the file cannot hold.
  int AddTable(int deviceId, int sensor);
  // Asks (when `ask` is given) and on Yes removes the table and saves;
  // 1 when removed, 0 otherwise.
  int DeleteTable(int index, const orvanta::QuestionAsker& ask = {});
  // False for a reading outside 0..255, a table index outside the list or
  // litres that are not a number; otherwise sets the point, completes the
  // table and saves.
  bool SetPoint(int index, int reading, double litres);
  // Asks (when `ask` is given) and on Yes clears the point at `position`
  // among the table's points, completes the table and saves; true when cleared.
  bool DeletePoint(int index, int position, const orvanta::QuestionAsker& ask = {});
  // Replaces all points of a table (an imported table), completes it and
  // saves once. False, with nothing changed, for a table index outside the
  // list or a point outside 0..255 or with litres that are not a number.
  bool ReplacePoints(int index, const std::vector<std::pair<int, double>>& points);

  // Index of the table of this controller and sensor, or -1.
  int Find(int deviceId, int sensor) const;
  const std::vector<CalibrationTable>& Tables() const { return tables_; }
  const std::filesystem::path& Path() const { return path_; }
  std::error_code LastSaveError() const { return saveError_; }

  static constexpr const char* kDeleteTableQuestion = OV_TEXT("Вы уверены, что хотите удалить выбранную таблицу?");
  static constexpr const char* kDeletePointQuestion = OV_TEXT("Вы уверены, что хотите удалить выбранное значение?");
  static constexpr const char* kTableExistsText = OV_TEXT("Такая таблица уже есть в списке!");

 private:
  std::filesystem::path path_;
  std::vector<CalibrationTable> tables_;
  std::error_code saveError_;
};

}  // namespace orvanta
