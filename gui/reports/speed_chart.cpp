/*
 * Turns the received reports into one speed line, two sets of event markers and a ring around the
 * selected report, all on shared time and speed axes. Update rebuilds the series from the table
 * and remembers where each report landed, by its place in the received order. SetSelected looks up
 * that memory, so it needs an Update for the same table first. A report whose time can't be
 * shifted stays off the picture but keeps its place, so ids and positions still match.
 */
#include "reports/speed_chart.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTimeZone>
#include <QValueAxis>
#include <algorithm>

#include "reports/report_calendar.h"

namespace orvanta::gui {

namespace {
// Events in a report's event field that get a marker besides their point on the line: 7 goes to
// the ignition series, 10 to 14, both ends included, to the inputs series.
constexpr int kIgnitionEvent = 7;
constexpr int kFirstInputEvent = 10, kLastInputEvent = 14;

// The chart's time axis shows local wall-clock times; a shown time goes in as
// that wall-clock time, so the axis reads exactly what the list shows.
std::optional<qreal> AxisTime(const ControllerTime& stored, int offsetMinutes) {
  // The offset enters with its sign reversed: an OffsetMinutes of -180 gives a shift of 180. It is
  // widened before the negation, so the smallest int can't overflow.
  const auto shown = ShiftTime(stored, -int64_t(offsetMinutes));
  if (!shown) return std::nullopt;
  const QDateTime t(QDate(shown->year, shown->month, shown->day), QTime(shown->hour, shown->minute, shown->second));
  return qreal(t.toMSecsSinceEpoch());
}
}  // namespace

// The chart goes in with the view's construction: a chart set later would
// leave the view's own first chart behind.
SpeedChart::SpeedChart(QWidget* parent)
    : QChartView(new QChart, parent),
      speed_(new QLineSeries),
      ignition_(new QScatterSeries),
      inputs_(new QScatterSeries),
      selected_(new QScatterSeries),
      timeAxis_(new QDateTimeAxis),
      speedAxis_(new QValueAxis) {
  setObjectName(QStringLiteral("speedChart"));
  setAccessibleName(tr("График скорости"));
  setAccessibleDescription(tr("Нет отчетов"));
  // The local variable hides the method of the same name, hence the explicit this.
  QChart* chart = this->chart();
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->legend()->setAlignment(Qt::AlignBottom);
  speed_->setName(tr("Скорость"));
  speed_->setPen(QPen(QColor(30, 90, 200), 1.5));
  ignition_->setName(tr("Зажигание"));
  ignition_->setMarkerSize(8);
  ignition_->setColor(QColor(230, 120, 0));
  inputs_->setName(tr("Входы IN1...IN5"));
  inputs_->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
  inputs_->setMarkerSize(7);
  inputs_->setColor(QColor(120, 60, 170));
  selected_->setName(tr("Выбранный отчет"));
  selected_->setMarkerSize(12);
  // No fill, just a thick border: the marker under the ring stays visible.
  selected_->setColor(Qt::transparent);
  selected_->setBorderColor(palette().color(QPalette::Active, QPalette::Highlight));
  selected_->setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2.5));
  // Series and axes must belong to the chart before attachAxis can join them, so both are added
  // first. The chart then owns them, and the member pointers only refer to them.
  for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(speed_), static_cast<QAbstractSeries*>(ignition_),
                                  static_cast<QAbstractSeries*>(inputs_), static_cast<QAbstractSeries*>(selected_)})
    chart->addSeries(series);
  timeAxis_->setFormat(QStringLiteral("dd.MM HH:mm"));
  timeAxis_->setTickCount(5);
  speedAxis_->setTitleText(tr("км/ч"));
  speedAxis_->setLabelFormat(QStringLiteral("%i"));
  speedAxis_->setRange(0, 100);
  chart->addAxis(timeAxis_, Qt::AlignBottom);
  chart->addAxis(speedAxis_, Qt::AlignLeft);
  for (QAbstractSeries* series : chart->series()) {
    series->attachAxis(timeAxis_);
    series->attachAxis(speedAxis_);
  }
  setRenderHint(QPainter::Antialiasing);
}

void SpeedChart::Update(const ReportTable& table, const ReportTimeDisplay& display) {
  const auto received = table.Received();
  QList<QPointF> speed, ignition, inputs;
  speed.reserve(qsizetype(received.size()));
  // One slot per received report, empty until its point is known; SetSelected reads an empty slot
  // as nothing to ring.
  pointOfId_.assign(received.size(), std::nullopt);
  qreal first = 0, last = 0;
  int top = 0;
  for (size_t i = 0; i < received.size(); ++i) {
    const ReportPoint& r = received[i];
    const auto x = AxisTime(r.time, display.OffsetMinutes(r.time));
    if (!x) continue;
    const QPointF point(*x, r.speed);
    // The list is still empty at the first usable report, which therefore sets both ends. Later
    // ones widen the span either way, so reports need not be in time order.
    if (speed.isEmpty() || *x < first) first = *x;
    if (speed.isEmpty() || *x > last) last = *x;
    top = std::max<int>(top, r.speed);
    speed.push_back(point);
    pointOfId_[i] = point;
    if (r.event == kIgnitionEvent) ignition.push_back(point);
    if (r.event >= kFirstInputEvent && r.event <= kLastInputEvent) inputs.push_back(point);
  }
  speed_->replace(speed);
  ignition_->replace(ignition);
  inputs_->replace(inputs);
  // The old ring may belong to a report that has moved or gone; it returns with the next
  // SetSelected.
  selected_->clear();
  span_.clear();
  if (!speed.isEmpty()) {
    const QString format = QStringLiteral("dd.MM.yyyy HH:mm:ss");
    span_ = tr("с %1 по %2").arg(QDateTime::fromMSecsSinceEpoch(qint64(first)).toString(format),
                                 QDateTime::fromMSecsSinceEpoch(qint64(last)).toString(format));
  }
  // What a screen reader says of the picture.
  setAccessibleDescription(speed.isEmpty() ? tr("Нет отчетов")
                                           : tr("Отчетов: %1, %2, наибольшая скорость %3 км/ч")
                                                 .arg(speed.size())
                                                 .arg(span_)
                                                 .arg(top));
  if (!speed.isEmpty()) {
    // An axis needs some width: when all points share one time, it runs one minute (60000 ms) on
    // from there. The span text was made before this and keeps the real end.
    if (last <= first) last = first + 60000;
    timeAxis_->setRange(QDateTime::fromMSecsSinceEpoch(qint64(first)), QDateTime::fromMSecsSinceEpoch(qint64(last)));
  }
  // The next multiple of 20 above the top speed, so the line never touches the upper edge: 95
  // gives 100, 100 gives 120, 0 gives 20.
  speedAxis_->setRange(0, std::max(20, (top / 20 + 1) * 20));
}

void SpeedChart::SetSelected(std::optional<ReportTable::Id> id) {
  // No id, an id past the last Update's reports and a report without a point all clear the ring.
  if (id && *id < pointOfId_.size() && pointOfId_[*id])
    selected_->replace(QList<QPointF>{*pointOfId_[*id]});
  else
    selected_->clear();
}

int SpeedChart::SpeedPointCount() const { return int(speed_->count()); }
int SpeedChart::IgnitionMarkCount() const { return int(ignition_->count()); }
int SpeedChart::InputMarkCount() const { return int(inputs_->count()); }

}  // namespace orvanta::gui
