#pragma once

// The window's live displays: what each monitor cycle found, applied to the
// widgets in one pass, and the input panel's value display, which also
// follows the user's thresholds, sensor type and unit.

#include <QObject>

#include "monitor/MonitorCycle.h"

namespace vkm {

class TForm1;

class LiveDisplays : public QObject {
 public:
  explicit LiveDisplays(TForm1& window);

  void Apply(const MonitorCycle& cycle);
  // The identity group of the controller panel and status bar panel 2.
  void ShowIdentity(const IdentityTexts& identity);
  // What the identity group shows now (before the first identification:
  // its dashes).
  IdentityTexts ShownIdentity() const;
  // The input panel's three values from its thresholds, sensor type, unit
  // and live level; with the level colour when `withColour`.
  void RefreshInputValue(bool withColour);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowConnection(const MonitorCycle& cycle);
  void ShowDashboard(const DashboardView& view);
  void ShowPower(const PowerView& view);
  void ShowTemperature(QWidget* page, const TemperatureView& view);
  void ShowGps(const GpsView& view);
  void ShowKeyReader(const KeyReaderCycle& keys);
  void ShowInputLevel(int level);
  // The unit switch of a discrete input; the calibration of an analogue one.
  void SwitchUnit();
  void Calibrate(QWidget* page);
  void OpenMap() const;

  TForm1& window_;
  GpsState lastFix_{};
  Shade inputLevelColour_ = Shade::Face;
};

}  // namespace vkm
