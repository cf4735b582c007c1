/*
 * Paints four stacked strip charts from one series: signal, supply with battery on a second scale,
 * temperature, and an input's level with its active bands and two threshold lines, all over one
 * time axis at the bottom. Each strip gets a StripMap that turns times and values into pixels
 * inside its rectangle, and the free helpers draw lines, scale labels and titles through it.
 * SetSeries stores the series and schedules a repaint; each resize emits PlotColumnsChanged
 * because the plotted width follows the widget's width.
 */
#include "ui/StateChartStrips.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <functional>

#include "monitor/GeneralFormat.h"
#include "monitor/InputDisplay.h"

namespace vkm {
namespace {

constexpr int kLeftScale = 56;   // the strip's own scale
constexpr int kRightScale = 44;  // the battery's percent beside the supply
constexpr int kTop = 8;
constexpr int kTimeAxis = 24;
constexpr int kStripGap = 10;
constexpr int kStrips = 4;
constexpr int kTimeTicks = 6;
constexpr int kTimeLabelWidth = 64;  // "18:43:29" with space around it
constexpr int kScaleTicks = 4;
constexpr int kTextInset = 4;

const QColor kSignalInk(30, 90, 200);
const QColor kSupplyInk(200, 70, 20);
const QColor kBatteryInk(46, 157, 58);
const QColor kTemperatureInk(150, 40, 150);
const QColor kLevelInk(20, 20, 20);
const QColor kThresholdInk(200, 0, 0);
const QColor kActiveShade(255, 0, 0, 40);

// Maps times and values of one strip to pixels.
struct StripMap {
  QRectF area;
  qint64 from;
  qint64 to;
  double bottom;
  double top;

  // Equal from and to would divide by zero; the floor of 1 puts every point at the left edge
  // instead. A time outside from..to is not clamped and lands outside the area.
  double X(qint64 time) const {
    return area.left() + area.width() * static_cast<double>(time - from) / static_cast<double>(std::max<qint64>(1, to - from));
  }
  // Values are clamped to the strip, and a zero span puts everything midway. Example: bottom 0,
  // top 31, value 15.5 gives share 0.5, half the height up from the bottom edge.
  double Y(double value) const {
    const double span = top - bottom;
    const double share = span == 0 ? 0.5 : (value - bottom) / span;
    return area.bottom() - area.height() * std::clamp(share, 0.0, 1.0);
  }
};

void DrawLine(QPainter& painter, const StripMap& map, const std::vector<ChartPoint>& points, const QColor& ink) {
  painter.setPen(QPen(ink, 1.5));
  painter.setBrush(Qt::NoBrush);
  // A path that holds only a move counts as empty, whatever follows: keep
  // track of the first point here, and give each new run a dot of its own so
  // that a lone point still shows.
  QPainterPath path;
  bool started = false;
  for (const ChartPoint& point : points) {
    const QPointF at(map.X(point.time), map.Y(point.value));
    // The first point always opens a run, even when it is marked joined.
    if (point.joined && started) {
      path.lineTo(at);
    } else {
      path.moveTo(at);
      painter.drawPoint(at);
    }
    started = true;
  }
  painter.drawPath(path);
}

// Labels of `scale` on the left (or right) edge of a strip, with grid lines.
void DrawScale(QPainter& painter, const StripMap& map, bool right, const QColor& ink, const QPalette& palette) {
  const QLocale locale;
  // Five labels evenly spaced from bottom to top, e.g. 0, 25, 50, 75 and 100 for the battery's
  // 0..100.
  for (int tick = 0; tick <= kScaleTicks; ++tick) {
    const double value = map.bottom + (map.top - map.bottom) * tick / kScaleTicks;
    const double y = map.Y(value);
    // Only the left scale draws grid lines, so the battery's right scale adds no second set over
    // the shared strip.
    if (!right) {
      painter.setPen(QPen(palette.mid().color(), 0, Qt::DotLine));
      painter.drawLine(QPointF(map.area.left(), y), QPointF(map.area.right(), y));
    }
    painter.setPen(ink);
    const QRectF box = right ? QRectF(map.area.right() + kTextInset, y - 8, kRightScale - kTextInset, 16)
                             : QRectF(0, y - 8, kLeftScale - kTextInset, 16);
    painter.drawText(box, (right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                     GeneralFormat(value, 4, locale));
  }
}

void DrawTitle(QPainter& painter, const QRectF& area, const QString& title, const QColor& ink) {
  painter.setPen(ink);
  painter.drawText(area.adjusted(kTextInset, 1, -kTextInset, 0), Qt::AlignLeft | Qt::AlignTop, title);
}

}  // namespace

// The minimum width is 56 + 44 + 7 × 64 = 548 and the minimum height 8 + 24 + 4 × 60 = 272.
StateChartStrips::StateChartStrips(QWidget* parent) : QWidget(parent) {
  // With this attribute Qt does not clear the background first, so paintEvent fills the whole
  // rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Room for every time label of the axis side by side.
  setMinimumSize(kLeftScale + kRightScale + (kTimeTicks + 1) * kTimeLabelWidth, kTop + kTimeAxis + kStrips * 60);
}

void StateChartStrips::SetSeries(ChartSeries series) {
  series_ = std::move(series);
  update();
}

// Never below 1, so a widget narrower than both scales still gives a usable column count.
int StateChartStrips::PlotColumns() const { return std::max(1, width() - kLeftScale - kRightScale); }

void StateChartStrips::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Emitted on every resize, even when only the height changed.
  emit PlotColumnsChanged();
}

void StateChartStrips::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.setRenderHint(QPainter::Antialiasing);

  // The height left after the top margin, the time axis and three gaps, shared by four strips: at
  // 640 px tall, (640 − 8 − 24 − 30) / 4 = 144.5.
  const double stripHeight = (height() - kTop - kTimeAxis - (kStrips - 1) * kStripGap) / static_cast<double>(kStrips);
  const auto strip = [&](int index, double bottom, double top) {
    const QRectF area(kLeftScale, kTop + index * (stripHeight + kStripGap), PlotColumns(), stripHeight);
    painter.fillRect(area, palette().base());
    return StripMap{area, series_.from, series_.to, bottom, top};
  };
  const auto frame = [&](const StripMap& map) {
    painter.setPen(palette().mid().color());
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(map.area);
  };

  const StripMap signal = strip(0, 0, 31);
  DrawScale(painter, signal, false, kSignalInk, palette());
  DrawLine(painter, signal, series_.signal, kSignalInk);
  DrawTitle(painter, signal.area, QString::fromUtf8("Уровень сигнала GSM"), kSignalInk);
  frame(signal);

  const StripMap supply = strip(1, series_.supplyScale.bottom, series_.supplyScale.top);
  // The battery uses the supply's rectangle with its own 0..100 scale; its line is drawn before
  // the supply's so the supply lies on top.
  StripMap battery = supply;
  battery.bottom = 0;
  battery.top = 100;
  DrawScale(painter, supply, false, kSupplyInk, palette());
  DrawScale(painter, battery, true, kBatteryInk, palette());
  DrawLine(painter, battery, series_.battery, kBatteryInk);
  DrawLine(painter, supply, series_.supply, kSupplyInk);
  DrawTitle(painter, supply.area, QString::fromUtf8("Питание, В"), kSupplyInk);
  // The battery title sits 16 px lower so it does not overlap the supply title.
  DrawTitle(painter, supply.area.adjusted(0, 16, 0, 0), QString::fromUtf8("Батарея, %"), kBatteryInk);
  frame(supply);

  const StripMap temperature = strip(2, series_.temperatureScale.bottom, series_.temperatureScale.top);
  DrawScale(painter, temperature, false, kTemperatureInk, palette());
  DrawLine(painter, temperature, series_.temperature, kTemperatureInk);
  DrawTitle(painter, temperature.area, QString::fromUtf8("Температура, °C"), kTemperatureInk);
  frame(temperature);

  const InputZone& zone = series_.zone;
  const StripMap level = strip(3, zone.ValueAt(0), zone.ValueAt(kInputLevelMax));
  for (const ValueBand& band : series_.activeBands) {
    // Y grows downward, so the band's higher value has the smaller y; min and abs give the
    // rectangle's top and height whichever bound is larger.
    const double y1 = level.Y(band.from), y2 = level.Y(band.to);
    painter.fillRect(QRectF(level.area.left(), std::min(y1, y2), level.area.width(), std::abs(y2 - y1)), kActiveShade);
  }
  DrawScale(painter, level, false, kLevelInk, palette());
  painter.setPen(QPen(kThresholdInk, 1, Qt::DashLine));
  for (const double threshold : {series_.loValue, series_.hiValue}) {
    painter.drawLine(QPointF(level.area.left(), level.Y(threshold)), QPointF(level.area.right(), level.Y(threshold)));
  }
  DrawLine(painter, level, series_.level, kLevelInk);
  QString title = QString::fromUtf8("Вход %1").arg(zone.input);
  if (!zone.unit.isEmpty()) title += ", " + zone.unit;
  DrawTitle(painter, level.area, title, kLevelInk);
  frame(level);

  // The shared time axis under the last strip.
  painter.setPen(palette().text().color());
  for (int tick = 0; tick <= kTimeTicks; ++tick) {
    // Seven ticks split from..to into six equal steps; the times are read as milliseconds since
    // the epoch for the labels.
    const qint64 time = series_.from + (series_.to - series_.from) * tick / kTimeTicks;
    const double x = level.X(time);
    painter.drawLine(QPointF(x, level.area.bottom()), QPointF(x, level.area.bottom() + 4));
    const QString text = QDateTime::fromMSecsSinceEpoch(time).toString(QStringLiteral("HH:mm:ss"));
    const double width = painter.fontMetrics().horizontalAdvance(text);
    // Labels are centred on their tick but pushed inward at the widget's edges: a 50 px label at x
    // = 56 starts at 31, and one at the right edge ends at the widget's width.
    const double left = std::clamp(x - width / 2, 0.0, static_cast<double>(this->width()) - width);
    painter.drawText(QRectF(left, level.area.bottom() + 4, width, kTimeAxis - 4), Qt::AlignCenter, text);
  }
}

}  // namespace vkm
