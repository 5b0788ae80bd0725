#pragma once
// The calibration window's files as the user hears of them: "Calibrate.ini"
// read incompletely or not saved, and one table's CSV export and import.
#include <QCoreApplication>
#include <QString>
#include <optional>

#include "calibration/calibration_csv.h"
#include "calibration/calibration_tables.h"

class QWidget;

namespace orvanta::gui {

class CalibrationFiles {
  Q_DECLARE_TR_FUNCTIONS(CalibrationFiles)
 public:
  // Why the tables' file was not read completely, or empty when it was (or
  // is not there yet). Such a file must not be rewritten.
  static QString LoadProblem(const CalibrationLoadResult& result);
  // Tells that the tables are open read-only because of `problem`.
  static void TellReadOnly(QWidget* parent, const std::filesystem::path& file, const QString& problem);
  // The last change could not be written: it lives in the window only.
  static void TellIfNotSaved(QWidget* parent, const CalibrationTables& tables);

  // The file name a table's export suggests ("0004-1.csv").
  static QString SuggestedCsvName(const CalibrationTable& table);
  // Writes the table's points to `path`; tells when it could not.
  static void ExportCsv(QWidget* parent, const CalibrationTable& table, const QString& path);
  // The points in `path`, or nothing (and the user told why: the table is
  // not changed).
  static std::optional<orvanta::TracePoints> ImportCsv(QWidget* parent, const QString& path);
};

}  // namespace orvanta::gui
