#pragma once
// The viewer's two save buttons: "Сохранить в текстовый файл" (the text
// table, or CSV or GPX as chosen in its dialog; the file is opened with the
// desktop's default application afterwards) and "Сохранить в формате
// Kelmarc" (the dispatch software's file). Default names in the current
// directory, the question before replacing a file, and "Ошибка записи файла
// на диск." for a file that cannot be created or written.
#include <QString>

#include "reports/viewer_export.h"

class QWidget;
class CReportListModel;

namespace orvanta::gui {

// The format a file chosen under the text button's filter `filterIndex`
// gets: text table, CSV or GPX by the filter; under "Все файлы" by the
// name's extension (".csv", ".gpx", anything else the text table).
ViewerExportFormat TextButtonFormat(int filterIndex, const QString& path);

// Writes the model's rows in list order; false when nothing was written
// (cancelled or failed; a failure has been told to the user).
bool SaveReportsAsText(QWidget* parent, const CReportListModel& model, int controllerId);
bool SaveReportsForDispatch(QWidget* parent, const CReportListModel& model, int controllerId);

}  // namespace orvanta::gui
