/*
 * Writes the viewer's reports, or its map picture, to a file the user picks. The four save and
 * export functions take the same path: a default name, a save dialog, an empty result when it is
 * cancelled, the content built in memory, then WriteContent, which tells of a failed write. The
 * returned path doubles as the success flag. Filter strings are label and pattern pairs parted by
 * "|", and the order of the pairs decides what the dialog's filter index means.
 */
#include "reports/report_saving.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <ctime>

#include "platform/calendar.h"
#include "reports/export_file.h"
#include "reports/export_names.h"
#include "reports/report_export_dialog.h"
#include "maps/map_view.h"
#include "reports/report_list_model.h"
#include "widgets/core_text.h"
#include "widgets/message_box.h"
#include "widgets/path_text.h"

namespace orvanta::gui {
namespace {

// The text button's filters after the text table's: CSV, GPX, then the
// table's "Все файлы".
const char* const kCsvFilter = QT_TRANSLATE_NOOP("ReportSaving", "Таблица CSV (*.csv)|*.csv|");
const char* const kGpxFilter = QT_TRANSLATE_NOOP("ReportSaving", "Трек GPX (*.gpx)|*.gpx|");
const char* const kPngFilter = QT_TRANSLATE_NOOP("ReportSaving", "Изображение PNG (*.png)|*.png|");
// A translation must keep both "|" separators of its source text, since the filters are joined as
// plain strings.
std::string Translated(const char* filter) { return QCoreApplication::translate("ReportSaving", filter).toStdString(); }
// The values are positions in the filter list SaveReportsAsText builds, and its suffix list runs
// in the same order; all three must change together.
enum TextFilter { kTextFilter = 0, kCsvFilterIndex = 1, kGpxFilterIndex = 2, kAllFilesIndex = 3 };

ControllerTime LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  platform::LocalCalendarTime(now, &local);
  return TimeFromTm(local);
}

// Writes `content` and tells the user of a failure; true when written.
bool WriteContent(QWidget* parent, const QString& path, const std::string& content) {
  const auto tell = [parent](MessageIcon icon, const std::string& text) {
    ShowMessage(parent, icon, CoreText(text));
  };
  // A failure is told by the writer, with the file and the cause.
  return WriteExportFile(FsPath(path), content, tell) == ExportResult::kWritten;
}

bool Write(QWidget* parent, const QString& path, ViewerExportFormat format, const ReportListModel& model,
           int controllerId) {
  ViewerExportContext context;
  context.controllerId = controllerId;
  // The model is captured by reference, which holds because the context ends with this call.
  context.offset = [&model](const ReportPoint& report) { return model.OffsetMinutes(report); };
  context.created = LocalNow();
  context.clock = DispatchClockNow();
  return WriteContent(parent, path, FormatViewerExport(format, model.Table().RowsInOrder(), context));
}

// "Все файлы|*.*||", the last filter of the text table's list.
std::string AllFilesFilter() {
  const std::string table = TextExportFilter();
  // "|*.txt|" is seven characters long, so the cut falls right behind it, at the start of "Все
  // файлы", and the closing "||" is kept.
  return table.substr(table.find("|*.txt|") + 7);
}

// The text table's default name in `folder`, with `suffix` instead of "txt".
QString DefaultName(const QString& folder, int controllerId, const QString& suffix) {
  const QString text = PathText(TextExportFileName(FsPath(folder), LocalNow(), controllerId));
  // Relies on a name ending in a three-letter extension: "a.txt" loses "txt", and "a." with "gpx"
  // becomes "a.gpx".
  return suffix == QLatin1String("txt") ? text : text.chopped(3) + suffix;
}

}  // namespace

QString ReportStartFolder(const QString& lastFolder) {
  // Tested at each save, as the remembered folder may have been removed meanwhile.
  if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir()) return lastFolder;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // writableLocation gives an empty string when it cannot determine the folder.
  return documents.isEmpty() ? QDir::homePath() : documents;
}

ViewerExportFormat TextButtonFormat(int filterIndex, const QString& path) {
  switch (filterIndex) {
    case kCsvFilterIndex: return ViewerExportFormat::kCsv;
    case kGpxFilterIndex: return ViewerExportFormat::kGpx;
    case kAllFilesIndex: {
      // Lower case lets "track.GPX" count as GPX. Only the part after the last dot is looked at,
      // so "a.csv.bak" gets the text table.
      const QString suffix = QFileInfo(path).suffix().toLower();
      if (suffix == QLatin1String("csv")) return ViewerExportFormat::kCsv;
      if (suffix == QLatin1String("gpx")) return ViewerExportFormat::kGpx;
      return ViewerExportFormat::kText;
    }
    // Under the text filter even a name ending in ".csv" gets the text table, as does an index
    // outside the list.
    default: return ViewerExportFormat::kText;
  }
}

QString SaveReportsAsText(QWidget* parent, const ReportListModel& model, int controllerId,
                          const QString& startFolder) {
  const std::string table = TextExportFilter();  // "Текстовые документы (*.txt)|*.txt|Все файлы|*.*||"
  // CSV and GPX go in between the table's two filters, which gives the indices text 0, CSV 1, GPX
  // 2 and all files 3.
  const size_t allFiles = table.find("|*.txt|") + 7;
  const std::string filter =
      table.substr(0, allFiles) + Translated(kCsvFilter) + Translated(kGpxFilter) + table.substr(allFiles);
  const ChosenFile chosen =
      ChooseSaveFile(parent, DefaultName(startFolder, controllerId, QStringLiteral("txt")), NameFilters(filter),
                     {QStringLiteral("txt"), QStringLiteral("csv"), QStringLiteral("gpx"), {}});
  if (chosen.path.isEmpty()) return {};
  if (!Write(parent, chosen.path, TextButtonFormat(chosen.filterIndex, chosen.path), model, controllerId)) return {};
  OpenWithDesktop(chosen.path);
  return chosen.path;
}

QString SaveReportsForDispatch(QWidget* parent, const ReportListModel& model, int controllerId,
                               const QString& startFolder) {
  const QString defaultPath = PathText(DispatchExportFileName(FsPath(startFolder), LocalNow(), controllerId));
  // The suffix is the controller number padded to three digits: 7 gives "007", while 1234 stays
  // "1234".
  const ChosenFile chosen = ChooseSaveFile(parent, defaultPath, NameFilters(DispatchExportFilter(controllerId)),
                                           {QStringLiteral("%1").arg(controllerId, 3, 10, QLatin1Char('0')), {}});
  if (chosen.path.isEmpty()) return {};
  return Write(parent, chosen.path, ViewerExportFormat::kDispatch, model, controllerId) ? chosen.path : QString();
}

QString ExportReports(QWidget* parent, ViewerExportFormat format, const ReportListModel& model, int controllerId,
                      const QString& startFolder) {
  // Any format but GPX gets the CSV name and filter, yet Write receives `format` unchanged, so
  // callers should pass only kGpx or kCsv. The filter picked in the dialog does not alter the
  // format.
  const bool gpx = format == ViewerExportFormat::kGpx;
  const QString suffix = gpx ? QStringLiteral("gpx") : QStringLiteral("csv");
  const std::string filter = Translated(gpx ? kGpxFilter : kCsvFilter) + AllFilesFilter();
  const ChosenFile chosen =
      ChooseSaveFile(parent, DefaultName(startFolder, controllerId, suffix), NameFilters(filter), {suffix, {}});
  if (chosen.path.isEmpty()) return {};
  if (!Write(parent, chosen.path, format, model, controllerId)) return {};
  OpenWithDesktop(chosen.path);
  return chosen.path;
}

QString SaveTrackImage(QWidget* parent, MapView& view, int controllerId, const QString& startFolder) {
  const std::string filter = Translated(kPngFilter) + AllFilesFilter();
  const ChosenFile chosen = ChooseSaveFile(parent, DefaultName(startFolder, controllerId, QStringLiteral("png")),
                                           NameFilters(filter), {QStringLiteral("png"), {}});
  if (chosen.path.isEmpty()) return {};
  QByteArray png;
  // Encoding into memory first means that a failed encoding leaves the chosen file untouched.
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!view.RenderImage().save(&buffer, "PNG")) {
    ShowMessage(parent, MessageIcon::kError, CoreText(kExportWriteErrorText));
    return {};
  }
  // toStdString copies by length, so zero bytes inside the PNG survive.
  return WriteContent(parent, chosen.path, png.toStdString()) ? chosen.path : QString();
}

}  // namespace orvanta::gui
