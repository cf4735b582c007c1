#pragma once

// The strip charts of the controller's state: signal quality; main supply
// and battery; temperature; the chosen input's level against its zone. One
// time axis for all four, each strip with its own scale.

#include <QWidget>

#include "monitor/ChartSeries.h"

namespace vkm {

class StateChartStrips : public QWidget {
  Q_OBJECT

 public:
  explicit StateChartStrips(QWidget* parent = nullptr);

  void SetSeries(ChartSeries series);
  const ChartSeries& Series() const { return series_; }
  // The pixel columns the time axis spans: the series need no more points.
  int PlotColumns() const;

  QSize sizeHint() const override { return {860, 640}; }

 signals:
  void PlotColumnsChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  ChartSeries series_;
};

}  // namespace vkm
