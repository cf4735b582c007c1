#pragma once

// The window "Графики состояния": the controller's state over the last
// minutes as strip charts beside the main window. It draws what the history
// holds whenever Refresh is called, unless paused.

#include <QWidget>
#include <functional>

#include "monitor/ChartSeries.h"
#include "monitor/StateHistory.h"

class QComboBox;
class QPushButton;

namespace vkm {

class StateChartStrips;
class UserDialogs;

class TFormStateCharts : public QWidget {
  Q_OBJECT

 public:
  // `zoneOf` gives input 1..7's zone as the input panel shows it now.
  TFormStateCharts(const StateHistory& history, std::function<InputZone(int input)> zoneOf, UserDialogs& dialogs,
                   QWidget* parent = nullptr);

  // New samples arrived: the charts move on to them, unless paused.
  void Refresh();
  const ChartSeries& Shown() const;

 private:
  // Draws the history again for the chosen input and span, up to the same end.
  void Rebuild();
  void Reconsider();
  void SaveCsv();

  const StateHistory& history_;
  std::function<InputZone(int input)> zoneOf_;
  UserDialogs& dialogs_;
  QComboBox* input_;
  QComboBox* span_;
  QPushButton* pause_;
  QPushButton* save_;
  StateChartStrips* strips_;
  qint64 end_ = 0;  // the right edge of the time axis
};

}  // namespace vkm
