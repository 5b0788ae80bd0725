// The chart widget: labels that never overlap at any size, lines drawn where
// their values are (gaps and steps included), long series drawn from a few
// points per pixel column, the read-out at the mouse, and what a screen
// reader is told.
#include "chart/chart_widget.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/chart_painter.h"
#include "chart/time_ticks.h"

using namespace orvanta;
using namespace orvanta::gui;

namespace {

// Tests the chart widget through the geometry it reports and the pixels it paints. Each drawing
// test sets axes, ranges and series, fixes the size, and then asks Frame() for the layout; its
// ToPixel turns values into the positions where labels are measured, colours sampled or the mouse
// placed. A frame belongs to the size and ranges it was taken with, so it has to be fetched after
// they are set. No chart is shown on screen: painting goes into an image and mouse events are sent
// straight to the widget.
constexpr double kGap = std::numeric_limits<double>::quiet_NaN();

int64_t At(uint16_t year, uint8_t month, uint8_t day, uint8_t hour = 0, uint8_t minute = 0, uint8_t second = 0) {
  return chart::WallClockSeconds(ControllerTime{year, month, day, hour, minute, second});
}

SeriesLook Look(const QString& name, SeriesStyle style, const QColor& color) {
  SeriesLook look;
  look.name = name;
  look.style = style;
  look.color = color;
  // Three pixels wide, so that a sample on the line finds its full colour and not only a blended
  // edge.
  look.lineWidth = 3;
  return look;
}

AxisLook Axis(AxisLook::Kind kind, const QString& title, const QString& readout = QStringLiteral("%1")) {
  AxisLook axis;
  axis.kind = kind;
  axis.title = title;
  axis.readout = readout;
  return axis;
}

// Whether the pixel at `at` (or one beside it) is close to `color`.
bool ColourNear(const QImage& image, const QPointF& at, const QColor& color) {
  // Looks at a 3 by 3 block, which absorbs the rounding of `at` to whole pixels. The position has
  // to lie at least one pixel inside the image.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      const QColor c = image.pixelColor(int(std::round(at.x())) + dx, int(std::round(at.y())) + dy);
      // The three channel differences are added up. For red (220, 0, 0), white gives 35 + 255 +
      // 255 = 545, and an even blend of the two about 270, so neither background nor a faint edge
      // counts as the line.
      if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) + std::abs(c.blue() - color.blue()) <
          60)
        return true;
    }
  return false;
}

QImage Picture(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32);
  // A new QImage holds uninitialised memory; without the fill, unpainted areas could match a
  // colour by chance.
  image.fill(Qt::white);
  widget.render(&image);
  return image;
}

void MoveMouse(QWidget& widget, const QPointF& at) {
  QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  // sendEvent returns after the widget has handled the event, so HoverText() can be checked on the
  // next line without waiting.
  QApplication::sendEvent(&widget, &move);
}

}  // namespace

class ChartWidgetTest : public QObject {
  Q_OBJECT
 private slots:
  void LabelsNeverOverlapAndStayOnTheCard_data() {
    QTest::addColumn<bool>("time");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // A span of 68 h 19 min that crosses a month's end, so the time labels have to cope with
    // several days and a change of month.
    const double from = double(At(2024, 4, 28, 11, 40)), to = double(At(2024, 5, 1, 7, 59));
    for (int width : {180, 260, 420, 800, 1400}) {
      QTest::addRow("three days, %d px", width) << true << from << to << width << 240;
      QTest::addRow("five minutes, %d px", width) << true << to - 300 << to << width << 240;
      QTest::addRow("litres, %d px", width) << false << -13.12 << 264.33 << width << 160;
      QTest::addRow("tiny values, %d px", width) << false << 0.0001 << 0.0009 << width << 600;
    }
  }
  void LabelsNeverOverlapAndStayOnTheCard() {
    QFETCH(bool, time);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, width);
    QFETCH(int, height);
    ChartWidget chart;
    chart.SetTitle(QStringLiteral("Title"));
    chart.SetAxis(Qt::Horizontal, Axis(time ? AxisLook::Kind::kTime : AxisLook::Kind::kValue, QStringLiteral("x")));
    chart.SetAxis(Qt::Vertical, Axis(AxisLook::Kind::kValue, QStringLiteral("y")));
    chart.SetRange(Qt::Horizontal, low, high);
    // The value rows use the same low and high on both axes, so negative and tiny numbers are
    // tried as vertical labels too.
    chart.SetRange(Qt::Vertical, time ? 0 : low, time ? 120 : high);
    chart.AddSeries(Look(QStringLiteral("one"), SeriesStyle::kLine, Qt::red));
    chart.resize(width, height);
    const ChartFrame f = chart.Frame();
    const QFontMetricsF metrics(chart.font());
    QVERIFY(f.card.contains(f.plot));
    QVERIFY(f.plot.width() > 0 && f.plot.height() > 0);
    // Only the 180 pixel rows may have fewer than two ticks, as there may be no room for a second
    // label.
    QVERIFY2(f.xTicks.size() >= 2 || width < 260, qPrintable(QString::number(f.xTicks.size())));
    QVERIFY(f.yTicks.size() >= 2);
    for (size_t i = 0; i < f.xTicks.size(); ++i) {
      // A label is centred on its tick, so it reaches half its width to either side.
      const qreal x = f.ToPixel({f.xTicks[i].value, 0}).x(), half = metrics.horizontalAdvance(f.xTicks[i].label) / 2;
      QVERIFY2(x - half >= f.card.left() && x + half <= f.card.right(), qPrintable(f.xTicks[i].label));
      if (i > 0) {
        const qreal before =
            f.ToPixel({f.xTicks[i - 1].value, 0}).x() + metrics.horizontalAdvance(f.xTicks[i - 1].label) / 2;
        // Neighbours need at least 4 pixels between them: a 40 pixel label centred at 100 ends at
        // 120, so the next one of that width may be centred at 144 at the earliest.
        QVERIFY2(x - half >= before + 4, qPrintable(f.xTicks[i - 1].label + QStringLiteral(" | ") + f.xTicks[i].label));
      }
    }
    for (size_t i = 0; i < f.yTicks.size(); ++i) {
      const qreal y = f.ToPixel({0, f.yTicks[i].value}).y();
      QVERIFY(y - metrics.height() / 2 >= f.card.top());
      QVERIFY(f.plot.left() - metrics.horizontalAdvance(f.yTicks[i].label) >= f.card.left());
      // Ticks come in ascending order and pixel y grows downwards, so the previous tick lies lower
      // and the difference is positive. It must be at least one line of text.
      if (i > 0) QVERIFY(f.ToPixel({0, f.yTicks[i - 1].value}).y() - y >= metrics.height());
    }
  }

  void LinesAreDrawnWhereTheirValuesAre() {
    ChartWidget chart;
    chart.SetAxis(Qt::Horizontal, Axis(AxisLook::Kind::kValue, QStringLiteral("x")));
    chart.SetAxis(Qt::Vertical, Axis(AxisLook::Kind::kValue, QStringLiteral("y")));
    chart.SetRange(Qt::Horizontal, 0, 100);
    chart.SetRange(Qt::Vertical, 0, 100);
    const QColor red(220, 0, 0), green(0, 170, 0), blue(0, 0, 230);
    chart.SetPoints(chart.AddSeries(Look(QStringLiteral("line"), SeriesStyle::kLine, red)), {{0, 25}, {100, 25}});
    // The NaN at x = 45 breaks the line, so nothing joins 40 to 60; the samples at 20, 50 and 80
    // fall before, in and after the break.
    chart.SetPoints(chart.AddSeries(Look(QStringLiteral("gap"), SeriesStyle::kLine, green)),
                    {{0, 60}, {40, 60}, {45, kGap}, {60, 60}, {100, 60}});
    chart.SetPoints(chart.AddSeries(Look(QStringLiteral("step"), SeriesStyle::kStep, blue)), {{0, 80}, {50, 90}});
    chart.resize(400, 300);
    const ChartFrame f = chart.Frame();
    const QImage image = Picture(chart);
    QVERIFY(ColourNear(image, f.ToPixel({50, 25}), red));
    QVERIFY(!ColourNear(image, f.ToPixel({50, 75}), red));  // not upside down
    QVERIFY(ColourNear(image, f.ToPixel({20, 60}), green));
    QVERIFY(!ColourNear(image, f.ToPixel({50, 60}), green));  // the gap
    QVERIFY(ColourNear(image, f.ToPixel({80, 60}), green));
    QVERIFY(ColourNear(image, f.ToPixel({40, 80}), blue));   // held until the next point
    // A straight line from (0, 80) to (50, 90) would pass through 88 at x = 40, so blue here would
    // mean the step was drawn as a slope.
    QVERIFY(!ColourNear(image, f.ToPixel({40, 88}), blue));  // not the straight line
    QVERIFY(ColourNear(image, f.ToPixel({50, 85}), blue));   // then the jump
    // The legend names every series, in its colour.
    QCOMPARE(f.legend.size(), size_t(3));
    QVERIFY(ColourNear(image, f.legend[2].swatch.center(), blue));
  }

  void AFullReportMemoryIsDrawnFromAFewPointsPerColumn() {
    ChartWidget chart;
    chart.SetAxis(Qt::Horizontal, Axis(AxisLook::Kind::kTime, QString()));
    std::vector<chart::Point> speed;
    const double start = double(At(2024, 4, 1));
    // 37 and 130 share no factor, so any 130 points in a row take each value from 0 to 129 once.
    // Neighbours jump far apart, which gives every pixel column many peaks to keep.
    for (int i = 0; i < 29124; ++i) speed.push_back({start + 30.0 * i, double((i * 37) % 130)});
    chart.SetRange(Qt::Horizontal, speed.front().x, speed.back().x);
    chart.SetRange(Qt::Vertical, 0, 140);
    // Never added to the chart: DrawnPoints needs just a series and a frame, so the step style is
    // checked against the same layout.
    ChartSeries steps{Look(QStringLiteral("step"), SeriesStyle::kStep, Qt::blue), speed};
    const int line = chart.AddSeries(Look(QStringLiteral("speed"), SeriesStyle::kLine, Qt::blue));
    chart.SetPoints(line, speed);
    chart.resize(600, 300);
    const ChartFrame f = chart.Frame();
    // Four points per pixel column, with two columns to spare. For 500 columns that allows 2008
    // points out of 29124.
    const size_t most = 4 * size_t(f.Columns().pixels + 2);
    QVERIFY(DrawnPoints(chart.Model().series[size_t(line)], f).size() <= most);
    QVERIFY(DrawnPoints(steps, f).size() <= most);
    // The thinning affects drawing only; the series keeps all its points.
    QCOMPARE(chart.PointCount(line), 29124);
    // Every peak is still drawn: the top of the line in the middle column
    // is where the highest of its points is.
    const auto middle = std::max_element(speed.begin() + 14500, speed.begin() + 14540,
                                         [](const chart::Point& a, const chart::Point& b) { return a.y < b.y; });
    // The highest of these 40 points is the first, i = 14500, with 14500 * 37 % 130 = 120.
    // Thinning that kept only the first or last point of a column could lose such a peak.
    QVERIFY(ColourNear(Picture(chart), f.ToPixel(*middle), Qt::blue));
  }

  void TheReadOutShowsTheNearestPoint() {
    ChartWidget chart;
    chart.SetAxis(Qt::Horizontal, Axis(AxisLook::Kind::kTime, QString()));
    AxisLook speed = Axis(AxisLook::Kind::kValue, QStringLiteral("km/h"), QStringLiteral("%1 km/h"));
    speed.readoutDecimals = 0;
    chart.SetAxis(Qt::Vertical, speed);
    const double t = double(At(2024, 5, 1, 7, 50, 34));
    chart.SetRange(Qt::Horizontal, t - 600, t + 600);
    chart.SetRange(Qt::Vertical, 0, 100);
    const int line = chart.AddSeries(Look(QStringLiteral("Speed"), SeriesStyle::kLine, Qt::blue));
    chart.SetPoints(line, {{t - 300, 40}, {t, 11}, {t + 300, 62}});
    SeriesLook ring = Look(QStringLiteral("Selected"), SeriesStyle::kMarkers, Qt::darkCyan);
    ring.marker = MarkerShape::kRing;
    const int selected = chart.AddSeries(ring);
    chart.resize(500, 300);
    const ChartFrame f = chart.Frame();

    // Five pixels off the point, so an exact hit is not needed.
    MoveMouse(chart, f.ToPixel({t, 11}) + QPointF(3, -4));
    QCOMPARE(chart.HoverText(), QStringLiteral("Speed\n01.05.2024 07:50:34, 11 km/h"));
    // The same point ringed: the ring lies on top and is the one read out.
    chart.SetPoints(selected, {{t, 11}});
    MoveMouse(chart, f.ToPixel({t, 11}));
    QCOMPARE(chart.HoverText(), QStringLiteral("Selected\n01.05.2024 07:50:34, 11 km/h"));
    // The ring's points replaced: its read-out goes with them.
    chart.SetPoints(selected, {});
    // Checked without another mouse move: replacing the points has to clear the text by itself.
    QVERIFY(chart.HoverText().isEmpty());
    MoveMouse(chart, f.ToPixel({t + 300, 62}));
    QCOMPARE(chart.HoverText(), QStringLiteral("Speed\n01.05.2024 07:55:34, 62 km/h"));
    // Far from every point, and after the mouse has left: nothing.
    MoveMouse(chart, f.ToPixel({t + 150, 95}));
    QVERIFY(chart.HoverText().isEmpty());
    MoveMouse(chart, f.ToPixel({t - 300, 40}));
    // Makes sure there is a read-out to lose, or the check after the leave event would prove
    // nothing.
    QVERIFY(!chart.HoverText().isEmpty());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&chart, &leave);
    QVERIFY(chart.HoverText().isEmpty());
    // Without decimals of its own the read-out has those of the tick labels.
    chart.SetAxis(Qt::Vertical, Axis(AxisLook::Kind::kValue, QStringLiteral("V"), QStringLiteral("%1 V")));
    chart.SetRange(Qt::Vertical, 0, 1);
    chart.SetPoints(line, {{t, 0.5}});
    // The vertical range has changed from 0..100 to 0..1, so the earlier frame f would put the
    // mouse in the wrong place.
    MoveMouse(chart, chart.Frame().ToPixel({t, 0.5}));
    QCOMPARE(chart.HoverText(), QStringLiteral("Speed\n01.05.2024 07:50:34, 0.5 V"));
  }

  void AScreenReaderHearsAChart() {
    ChartWidget chart;
    chart.setAccessibleName(QStringLiteral("Speed chart"));
    // Qt keeps ownership of the interface, so it is not deleted here.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&chart);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Chart);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Speed chart"));
    chart.setAccessibleDescription(QStringLiteral("Reports: 3"));
    // Read through the interface obtained before the description was set, so the text must be
    // looked up at each call and not stored.
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("Reports: 3"));
  }
};

QTEST_MAIN(ChartWidgetTest)
#include "chart_widget_test.moc"
