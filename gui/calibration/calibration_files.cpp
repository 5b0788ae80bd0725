/*
 * Puts the outcome of reading and writing calibration files into words for the user, and carries
 * one table to and from CSV. LoadProblem only judges a load; the window turns a non-empty answer
 * into its read-only mode and passes it on to TellReadOnly. The functions keep no state: whether
 * the last save failed is asked of CalibrationTables itself.
 */
#include "calibration/calibration_files.h"

#include <QDir>
#include <span>

#include "fileio/atomic_file.h"
#include "fileio/write_failure.h"
#include "widgets/core_text.h"
#include "widgets/message_box.h"
#include "widgets/path_text.h"

namespace orvanta::gui {

namespace {

QString FromPath(const std::filesystem::path& path) { return QDir::toNativeSeparators(PathText(path)); }

// Why a CSV file was not read. Only a regular file of a table's size is read:
// a FIFO would hold the window up, a huge file cannot be a table.
QString CsvFileProblem(const orvanta::FileReadStatus& status) {
  // Called only for a status that is not ok. Errors without wording of their own leave the switch
  // for the general text below.
  switch (status.error) {
    case FileReadError::kMissing:
    case FileReadError::kNotRegular: return CalibrationFiles::tr("это не обычный файл или его нет");
    case FileReadError::kTooLarge: return CalibrationFiles::tr("файл больше %1 байт").arg(qulonglong(status.limit));
    case FileReadError::kAccessDenied: return CoreText(orvanta::DescribeFileReadError(status));
    case FileReadError::kNone:
    case FileReadError::kReadFailed: break;
  }
  return CalibrationFiles::tr("ошибка чтения");
}

}  // namespace

QString CalibrationFiles::LoadProblem(const CalibrationLoadResult& result) {
  // These two come before the file's own status, because a file can open without error and still
  // yield an incomplete list.
  if (result.readError) return tr("ошибка чтения");
  if (result.status.tooManyTables) return tr("в нём больше %1 таблиц").arg(qulonglong(orvanta::kMaxCalibrationTables));
  // A file that is there but was not read at all would be replaced by an
  // empty list at the first change.
  switch (result.file.error) {
    case FileReadError::kNone:
    case FileReadError::kMissing: return {};
    case FileReadError::kNotRegular: return tr("это не обычный файл");
    case FileReadError::kReadFailed: return tr("ошибка чтения");
    case FileReadError::kAccessDenied:
    case FileReadError::kTooLarge: return CoreText(orvanta::DescribeFileReadError(result.file));
  }
  return {};
}

void CalibrationFiles::TellReadOnly(QWidget* parent, const std::filesystem::path& file, const QString& problem) {
  ShowMessage(parent, MessageIcon::kWarning,
              tr("Файл «%1» прочитан не полностью (%2). Таблицы открыты только для просмотра, "
                 "чтобы не потерять в файле то, что не удалось прочитать.")
                  .arg(FromPath(file), problem));
}

void CalibrationFiles::TellIfNotSaved(QWidget* parent, const CalibrationTables& tables) {
  // The check sits here, so callers can call this after each change without looking at the result
  // of the save.
  if (!tables.LastSaveError()) return;
  ShowMessage(parent, MessageIcon::kWarning,
              tr("Не удалось записать файл «%1»: %2. Изменение есть только в этом окне, файл остался прежним.")
                  .arg(FromPath(tables.Path()), CoreText(orvanta::DescribeFileWriteError(tables.Path(), tables.LastSaveError()))));
}

QString CalibrationFiles::SuggestedCsvName(const CalibrationTable& table) {
  // Four digits are a minimum, not a limit: device 12 with sensor 1 gives "0012-2.csv", device
  // 12345 with sensor 0 gives "12345-1.csv".
  return QStringLiteral("%1-%2.csv").arg(table.deviceId, 4, 10, QLatin1Char('0')).arg(table.sensor + 1);
}

void CalibrationFiles::ExportCsv(QWidget* parent, const CalibrationTable& table, const QString& path) {
  const std::string text = orvanta::FormatTraceCsv(table);
  std::error_code error;
  // The span only views the bytes of `text`, which therefore has to stay alive and unchanged
  // through the call.
  const auto outcome = orvanta::WriteFileAtomically(
      FsPath(path),
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), &error);
  if (outcome != orvanta::WriteOutcome::kWritten)
    ShowMessage(parent, MessageIcon::kError,
                tr("Не удалось записать файл «%1»: %2.")
                    .arg(QDir::toNativeSeparators(path), CoreText(orvanta::DescribeFileWriteError(FsPath(path), error))));
}

std::optional<orvanta::TracePoints> CalibrationFiles::ImportCsv(QWidget* parent, const QString& path) {
  // Shows the reason and returns the empty result in one step, so no refusal below can go untold.
  const auto refuse = [&](const QString& why) {
    ShowMessage(parent, MessageIcon::kError,
                tr("Не удалось импортировать «%1»: %2. Таблица не изменена.").arg(QDir::toNativeSeparators(path), why));
    return std::nullopt;
  };
  const orvanta::TraceCsvFileResult read = orvanta::ReadTraceCsvFile(FsPath(path));
  // The file is judged before its contents, since the parsed table means something only once the
  // file was read.
  if (!read.file.ok()) return refuse(CsvFileProblem(read.file));
  if (!read.table.ok()) return refuse(CoreText(read.table.error));
  return read.table.points;
}

}  // namespace orvanta::gui
