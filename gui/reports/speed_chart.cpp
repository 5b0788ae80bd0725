/*
 * Draws speed over time, with marks for ignition and input events and a ring on the selected
 * report. Update rebuilds the series from the table and notes each point under its report's id;
 * SetSelected only looks the id up there. As Update also clears the ring, the caller has to set
 * the selection again afterwards.
 */
#include "reports/speed_chart.h"

#include <algorithm>

#include "chart/time_ticks.h"
#include "reports/report_calendar.h"

namespace orvanta::gui {

namespace {
constexpr int kIgnitionEvent = 7;
// Both ends are included, so the five codes 10 to 14 share one series.
constexpr int kFirstInputEvent = 10, kLastInputEvent = 14;

// The chart's time axis reads the times the list shows: a report's time in
// the viewer's display, as wall-clock seconds.
std::optional<double> AxisTime(const ControllerTime& stored, int offsetMinutes) {
  // The offset is subtracted: -180 moves 12:00 to 15:00. A time that cannot be shifted gives no
  // value, and Update leaves that report out.
  const auto shown = ShiftTime(stored, -int64_t(offsetMinutes));
  if (!shown) return std::nullopt;
  return double(chart::WallClockSeconds(*shown));
}

QString FullTime(double seconds) {
  return QString::fromStdString(chart::FormatWallClock(int64_t(seconds), chart::TimeLabel::kFull));
}

SeriesLook Marks(const QString& name, MarkerShape shape, qreal size, const QColor& color) {
  return {.name = name, .style = SeriesStyle::kMarkers, .color = color, .marker = shape, .markerSize = size};
}
}  // namespace

SpeedChart::SpeedChart(QWidget* parent) : ChartWidget(parent) {
  setObjectName(QStringLiteral("speedChart"));
  setAccessibleName(tr("График скорости"));
  setAccessibleDescription(tr("Нет отчетов"));
  AxisLook time;
  time.kind = AxisLook::Kind::kTime;
  SetAxis(Qt::Horizontal, time);
  SetAxis(Qt::Vertical, {.title = tr("км/ч"), .readout = tr("%1 км/ч"), .readoutDecimals = 0});
  SetRange(Qt::Vertical, 0, 100);
  speed_ = AddSeries({.name = tr("Скорость"), .color = QColor(30, 90, 200)});
  ignition_ = AddSeries(Marks(tr("Зажигание"), MarkerShape::kCircle, 8, QColor(230, 120, 0)));
  inputs_ = AddSeries(Marks(tr("Входы IN1...IN5"), MarkerShape::kSquare, 7, QColor(120, 60, 170)));
  selected_ = AddSeries(
      Marks(tr("Выбранный отчет"), MarkerShape::kRing, 12, palette().color(QPalette::Active, QPalette::Highlight)));
}

void SpeedChart::Update(const ReportTable& table, const ReportTimeDisplay& display) {
  const auto received = table.Received();
  std::vector<chart::Point> speed, ignition, inputs;
  speed.reserve(received.size());
  // Ids index this list in the order received; a report left out keeps an empty entry, so that
  // later ids still match.
  pointOfId_.assign(received.size(), std::nullopt);
  double first = 0, last = 0;
  int top = 0;
  for (size_t i = 0; i < received.size(); ++i) {
    const ReportPoint& r = received[i];
    const auto x = AxisTime(r.time, display.OffsetMinutes(r.time));
    if (!x) continue;
    const chart::Point point{*x, double(r.speed)};
    // The first point sets both ends and others widen them, whatever their time order. The
    // emptiness tests must come before push_back.
    if (speed.empty() || *x < first) first = *x;
    if (speed.empty() || *x > last) last = *x;
    top = std::max<int>(top, r.speed);
    speed.push_back(point);
    pointOfId_[i] = point;
    if (r.event == kIgnitionEvent) ignition.push_back(point);
    if (r.event >= kFirstInputEvent && r.event <= kLastInputEvent) inputs.push_back(point);
  }
  // Counted before the points are moved away below.
  const size_t drawn = speed.size();
  SetPoints(speed_, std::move(speed));
  SetPoints(ignition_, std::move(ignition));
  SetPoints(inputs_, std::move(inputs));
  SetPoints(selected_, {});
  span_.clear();
  if (drawn > 0) span_ = tr("с %1 по %2").arg(FullTime(first), FullTime(last));
  // What a screen reader says of the picture.
  setAccessibleDescription(drawn == 0
                               ? tr("Нет отчетов")
                               : tr("Отчетов: %1, %2, наибольшая скорость %3 км/ч").arg(drawn).arg(span_).arg(top));
  // A single moment would make an axis of no length, so it gets 60 seconds. With nothing drawn,
  // the former range stays.
  if (drawn > 0) SetRange(Qt::Horizontal, first, last > first ? last : first + 60);
  // The next multiple of 20 above the top speed: 59 gives 60, 60 gives 80, 0 gives 20.
  SetRange(Qt::Vertical, 0, std::max(20, (top / 20 + 1) * 20));
}

void SpeedChart::SetSelected(std::optional<ReportTable::Id> id) {
  // An id that arrived after the last Update lies past the end and clears the ring.
  if (id && *id < pointOfId_.size() && pointOfId_[*id])
    SetPoints(selected_, {*pointOfId_[*id]});
  else
    SetPoints(selected_, {});
}

}  // namespace orvanta::gui
