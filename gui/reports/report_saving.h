#pragma once
// The viewer's two save buttons: "Сохранить в текстовый файл" (the text
// table, or CSV or GPX as chosen in its dialog; the file is opened with the
// desktop's default application afterwards) and "Сохранить в формате
// Kelmarc" (the dispatch software's file), and the two export buttons for the
// track as GPX and the table as CSV. Default names in the folder a report was
// saved to last (else the documents folder), the question before replacing a
// file, and "Ошибка записи файла на диск." for a file that cannot be created
// or written.
#include <QString>

#include "reports/viewer_export.h"

class QWidget;

namespace orvanta::gui {

class MapView;
class ReportListModel;

// The format a file chosen under the text button's filter `filterIndex`
// gets: text table, CSV or GPX by the filter; under "Все файлы" by the
// name's extension (".csv", ".gpx", anything else the text table).
ViewerExportFormat TextButtonFormat(int filterIndex, const QString& path);

// The folder the save dialogs start in: `lastFolder` (where a report was
// saved last) while it exists, else the user's documents folder.
QString ReportStartFolder(const QString& lastFolder);

// Write the model's rows in list order to a file chosen in a dialog that
// starts in `startFolder`. Return the file written; empty when nothing was
// (cancelled or failed; a failure has been told to the user).
QString SaveReportsAsText(QWidget* parent, const ReportListModel& model, int controllerId,
                          const QString& startFolder);
QString SaveReportsForDispatch(QWidget* parent, const ReportListModel& model, int controllerId,
                               const QString& startFolder);
// The track as GPX or the table as CSV (`format`), offered by a button of
// its own; the file is opened like the text button's.
QString ExportReports(QWidget* parent, ViewerExportFormat format, const ReportListModel& model, int controllerId,
                      const QString& startFolder);
// "Сохранить изображение...": the map with the track as drawn, attribution
// included, as PNG.
QString SaveTrackImage(QWidget* parent, MapView& view, int controllerId, const QString& startFolder);

}  // namespace orvanta::gui
