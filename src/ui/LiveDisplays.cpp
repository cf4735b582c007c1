/*
 * Pushes what each monitor cycle reports into the window's widgets, and keeps the input panel's
 * value display in step with its threshold sliders, sensor type and unit button. Widgets are
 * looked up by object name on a section's page each time they are needed, and a widget that a page
 * lacks is skipped without error. Apply first updates the connection, identity and last GPS fix
 * for any cycle, then drops the section-specific views when the cycle's node is not the selected
 * one. The object keeps the last fix for the map button and the last level colour, which
 * LevelColour gets back as the previous value. It also watches the focus of the controller-time
 * edit so that the window can tell the monitor to leave that field alone.
 */
#include "ui/LiveDisplays.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "model/ArmInPanel.h"
#include "model/SectionTree.h"
#include "monitor/Calibration.h"
#include "monitor/InputDisplay.h"
#include "monitor/KeyReaderDisplay.h"
#include "ui/MainWindow.h"
#include "ui/PageChild.h"
#include "ui/PanelBinding.h"
#include "ui/QtText.h"
#include "ui/StatusColours.h"

namespace vkm {
namespace {

constexpr int kAnalogueSensor = 2;  // the item of ComboBoxSensType

// Does nothing when the page has no label of that name, so a view field for a widget that a page
// lacks is simply dropped.
void SetText(QWidget* page, const char* name, const QString& text) {
  if (auto* label = Child<QLabel>(page, name)) label->setText(text);
}

void SetBar(QWidget* page, const char* name, int value) {
  if (auto* bar = Child<QProgressBar>(page, name)) bar->setValue(value);
}

// Face gives an invalid QColor, but SetBackground never sets it because it skips setColor for
// Face.
QColor ColourOf(Shade shade) {
  switch (shade) {
    case Shade::Red: return QColor(255, 0, 0);
    case Shade::Amber: return QColor(255, 220, 14);
    case Shade::Yellow: return QColor(255, 255, 0);
    case Shade::BrightGreen: return QColor(0, 255, 0);
    case Shade::DarkGreen: return QColor(0, 128, 0);
    case Shade::Face: break;
  }
  return QColor();
}

// Face gives the widget back the window's own colour.
void SetBackground(QWidget* widget, Shade shade) {
  // The palette starts from the parent's, so a later Face call undoes an earlier colour; without a
  // parent a default QPalette is used.
  if (!widget) return;
  QPalette palette = widget->parentWidget() ? widget->parentWidget()->palette() : QPalette();
  if (shade != Shade::Face) palette.setColor(widget->backgroundRole(), ColourOf(shade));
  widget->setPalette(palette);
  // With auto-fill off, a Face widget paints no background of its own.
  widget->setAutoFillBackground(shade != Shade::Face);
}

}  // namespace

LiveDisplays::LiveDisplays(TForm1& window) : QObject(&window), window_(window) {
  QWidget* inputs = window_.Page(kNodeInput1);
  // Queued: a threshold's reaction has moved the other threshold first.
  const auto thresholds = [this] { RefreshInputValue(true); };
  // A sensor type change refreshes without the level colour, which only the thresholds and the
  // live level recompute.
  const auto values = [this] { RefreshInputValue(false); };
  for (const char* name : {"TrackBarHiBarrier", "TrackBarLoBarrier"}) {
    if (auto* slider = Child<QAbstractSlider>(inputs, name)) {
      connect(slider, &QAbstractSlider::valueChanged, this, thresholds, Qt::QueuedConnection);
    }
  }
  // Also queued, so the page's own reaction to the type change runs before the refresh reads the
  // widgets.
  if (auto* type = Child<QComboBox>(inputs, "ComboBoxSensType")) {
    connect(type, &QComboBox::currentIndexChanged, this, values, Qt::QueuedConnection);
  }
  if (auto* unit = Child<QPushButton>(inputs, "ButtonVoltPerc")) {
    connect(unit, &QPushButton::clicked, this, [this] { SwitchUnit(); });
  }
  if (auto* map = Child<QPushButton>(window_.Page(kNodeGps), "ButtonShowOnMap")) {
    // Stays disabled until a GPS view enables it in ShowGps.
    map->setEnabled(false);
    connect(map, &QPushButton::clicked, this, [this] { OpenMap(); });
  }
  // This filter is the only one this object installs, so eventFilter sees only this edit's events.
  if (auto* time = Child<QLineEdit>(window_.Page(kNodeClock), "MaskEditContrCurTime")) time->installEventFilter(this);
  // Both temperature displays start from a default-constructed ControllerState, so they show that
  // state's text before the first cycle arrives.
  ShowTemperature(window_.Page(kNodeController), DecodeTemperature(ControllerState{}, QLocale()));
  ShowTemperature(window_.Page(kNodePower), DecodeTemperature(ControllerState{}, QLocale()));
}

bool LiveDisplays::eventFilter(QObject* watched, QEvent* event) {
  // The monitor leaves the controller's time alone while the user types it.
  if (event->type() == QEvent::FocusIn) window_.SetControllerTimeEditing(true);
  if (event->type() == QEvent::FocusOut) window_.SetControllerTimeEditing(false);
  // The event is still passed on, so the edit gains and loses focus as usual.
  return QObject::eventFilter(watched, event);
}

void LiveDisplays::Apply(const MonitorCycle& cycle) {
  // Connection, identity, a lost controller and the last fix are handled for every cycle, before
  // the node check.
  ShowConnection(cycle);
  // A lost controller clears the GPS page whichever section is shown.
  if (cycle.lostController) ShowGps(GpsCleared());
  // Kept for OpenMap even while the GPS page is not in front.
  if (cycle.lastFix) lastFix_ = *cycle.lastFix;
  // A cycle serves the section selected when it began; another one's
  // displays would show on the wrong record.
  if (cycle.node != window_.SelectedNode()) return;
  if (cycle.dashboard) ShowDashboard(*cycle.dashboard);
  if (cycle.power) ShowPower(*cycle.power);
  if (cycle.inputLevel) ShowInputLevel(*cycle.inputLevel);
  QWidget* clock = window_.Page(kNodeClock);
  if (cycle.pcClock) {
    if (auto* pc = Child<QLineEdit>(clock, "MaskEditPCCurTime")) pc->setText(*cycle.pcClock);
  }
  if (cycle.controllerClock) {
    auto* controller = Child<QLineEdit>(clock, "MaskEditContrCurTime");
    // Not overwritten while the edit has focus, so the time the user is typing is not replaced
    // mid-entry.
    if (controller && !controller->hasFocus()) controller->setText(*cycle.controllerClock);
  }
  if (cycle.gps) ShowGps(*cycle.gps);
  if (cycle.keyReader) ShowKeyReader(*cycle.keyReader);
}

void LiveDisplays::ShowIdentity(const IdentityTexts& identity) {
  QWidget* controller = window_.Page(kNodeController);
  // Each row names its label by object name; SetText skips rows whose label the page lacks.
  for (const IdentityRow& row : identity.Labels()) SetText(controller, row.label.toLatin1().constData(), row.text);
  window_.SetStatusPanel(2, identity.VersionText());
}

// A missing label reads back as an empty string, so the result always has all ten fields set.
IdentityTexts LiveDisplays::ShownIdentity() const {
  QWidget* page = window_.Page(kNodeController);
  const auto text = [page](const char* name) {
    const auto* label = Child<QLabel>(page, name);
    return label ? label->text() : QString();
  };
  IdentityTexts shown;
  shown.iDeviceNameLabel = text("iDeviceNameLabel");
  shown.iModificationLabel = text("iModificationLabel");
  shown.iHardVerLabel = text("iHardVerLabel");
  shown.iSoftVerLabel = text("iSoftVerLabel");
  shown.iBLLabel = text("iBLLabel");
  shown.iDateLabel = text("iDateLabel");
  shown.iLabelCountryCode = text("iLabelCountryCode");
  shown.iLabelDevSNLocked = text("iLabelDevSNLocked");
  shown.iGSMIMEILabel = text("iGSMIMEILabel");
  shown.iLabelDevSN = text("iLabelDevSN");
  return shown;
}

void LiveDisplays::ShowConnection(const MonitorCycle& cycle) {
  ShowIdentity(cycle.identity);
  QWidget* controller = window_.Page(kNodeController);
  // Status bar panel 3 takes the cycle's status text; ShowPort writes panel 1.
  window_.SetStatusPanel(3, cycle.statusText);
  window_.ShowPort(cycle.portAnswered);
  // The pair carries the caption (first) and its status colour (second).
  if (cycle.actionName) {
    if (auto* action = Child<QLabel>(controller, "ActionName")) {
      action->setText(cycle.actionName->first);
      ShowStatusColour(action, cycle.actionName->second);
    }
  }
}

void LiveDisplays::ShowDashboard(const DashboardView& view) {
  QWidget* page = window_.Page(kNodeController);
  SetBar(page, "ProgressBarSignalQuality", view.ProgressBarSignalQuality);
  SetText(page, "LabelGSMState", view.LabelGSMState);
  if (auto* mode = Child<QLabel>(page, "PanelArmDisarmStatus")) {
    mode->setText(view.modeCaption);
    SetBackground(mode, view.modeBackground);
  }
  for (std::size_t i = 0; i < view.inputsActive.size(); ++i) {
    // Leds are numbered from 1: inputsActive[0] colours PanelLed1. A missing widget gives null,
    // which SetBackground ignores.
    const QString name = "PanelLed" + QString::number(i + 1);
    SetBackground(page->findChild<QWidget*>(name), view.inputsActive[i] ? Shade::BrightGreen : Shade::DarkGreen);
  }
  for (std::size_t i = 0; i < view.outputsOn.size(); ++i) {
    const QString name = "PanelOut" + QString::number(i + 1);
    SetBackground(page->findChild<QWidget*>(name), view.outputsOn[i] ? Shade::BrightGreen : Shade::DarkGreen);
  }
  // The balance and the temperature change only when the cycle carries them; otherwise the
  // previous text stays.
  if (view.LabelBalans) SetText(page, "LabelBalans", *view.LabelBalans);
  if (view.temperature) ShowTemperature(page, *view.temperature);
}

void LiveDisplays::ShowPower(const PowerView& view) {
  QWidget* page = window_.Page(kNodePower);
  SetText(page, "Label17", view.Label17);
  SetBar(page, "ProgressBarBatCharge", view.ProgressBarBatCharge);
  SetText(page, "LabelBatMsg", view.LabelBatMsg);
  SetText(page, "LabelMainPower", view.LabelMainPower);
  SetBar(page, "ProgressBarMainPower", view.ProgressBarMainPower);
  if (view.temperature) ShowTemperature(page, *view.temperature);
}

// Shared by the controller and power pages, which both have the same three widgets.
void LiveDisplays::ShowTemperature(QWidget* page, const TemperatureView& view) {
  SetText(page, "LabelTemperature", view.LabelTemperature);
  if (auto* bar = Child<QProgressBar>(page, "ProgressBarModemTemperature")) {
    bar->setValue(view.ProgressBarModemTemperature);
    bar->setVisible(view.barVisible);
  }
  SetText(page, "LabelTempCurVal", view.LabelTempCurVal);
}

void LiveDisplays::ShowGps(const GpsView& view) {
  QWidget* page = window_.Page(kNodeGps);
  SetBackground(Child<QWidget>(page, "PanelValidate"), view.PanelValidate);
  SetText(page, "LabelValidate", view.LabelValidate);
  SetText(page, "LabelDateTime", view.LabelDateTime);
  SetText(page, "LabelLat", view.LabelLat);
  SetText(page, "LabelLong", view.LabelLong);
  SetText(page, "LabelAltitude", view.LabelAltitude);
  SetText(page, "LabelSpeed", view.LabelSpeed);
  SetText(page, "LabelCourse", view.LabelCourse);
  SetText(page, "LabelSatellitesUsed", view.LabelSatellitesUsed);
  if (auto* map = Child<QPushButton>(page, "ButtonShowOnMap")) map->setEnabled(view.ButtonShowOnMap);
}

void LiveDisplays::ShowKeyReader(const KeyReaderCycle& keys) {
  QWidget* page = window_.Page(kNodeArmIn);
  auto* heading = Child<QLabel>(page, "Label21");
  // The heading is reset each cycle and turns red only when a key is presented.
  SetBackground(heading, Shade::Face);
  if (keys.passwordRefused) {
    SetText(page, "LabelTouchActionDiscription", KeyReaderPasswordRefusedText());
    // A refused password shows its message without the red heading or any change to the table.
    return;
  }
  if (!keys.presentedKey) return;
  SetBackground(heading, Shade::Red);
  // The key goes into the table as the user sees it, not as last stored.
  PanelSet& panels = window_.Panels();
  const Controls controls = ListControls(panels, kNodeArmIn);
  // Reading the widgets first keeps unsaved edits of the page; writing them back afterwards shows
  // the added key in the grid.
  PanelBinding::FromWidgets(page, controls);
  const QString message = AddPresentedKey(panels.armIn.StringGrid1, *keys.presentedKey);
  PanelBinding::ToWidgets(page, controls);
  SetText(page, "LabelTouchActionDiscription", message);
}

// The bar is set first because RefreshInputValue reads the level back from the bar.
void LiveDisplays::ShowInputLevel(int level) {
  SetBar(window_.Page(kNodeInput1), "ProgressBarCurrentVal", level);
  RefreshInputValue(true);
}

void LiveDisplays::RefreshInputValue(bool withColour) {
  const int node = window_.SelectedNode();
  // Only an input section's page has these widgets; for any other section nothing happens.
  if (SectionOf(node).kind != PanelKind::Input) return;
  QWidget* page = window_.Page(node);
  const auto* hi = Child<QAbstractSlider>(page, "TrackBarHiBarrier");
  const auto* lo = Child<QAbstractSlider>(page, "TrackBarLoBarrier");
  const auto* level = Child<QProgressBar>(page, "ProgressBarCurrentVal");
  const auto* type = Child<QComboBox>(page, "ComboBoxSensType");
  auto* unit = Child<QPushButton>(page, "ButtonVoltPerc");
  const auto* minimum = Child<QLineEdit>(page, "MaskEditMinVal");
  const auto* maximum = Child<QLineEdit>(page, "MaskEditMaxVal");
  // If any one widget is missing, nothing is refreshed, not even the colour.
  if (!hi || !lo || !level || !type || !unit || !minimum || !maximum) return;

  InputValueSettings settings;
  settings.sensorType = type->currentIndex();
  settings.unitCaption = unit->text();
  settings.hi = hi->value();
  settings.lo = lo->value();
  settings.level = level->value();
  settings.minimum = minimum->text();
  settings.maximum = maximum->text();
  // The input's number is its node's offset in the input section plus one: the section's first
  // node gives input 1.
  settings.fullScaleVolts = FullScaleVolts(node - SectionOf(node).first + 1);
  // An index outside 0..2, such as -1 for an empty combo, leaves the texts as they are, while the
  // colour below is still recomputed.
  if (settings.sensorType >= 0 && settings.sensorType <= 2) {
    const InputValueView view = InputValueDisplay(settings, QLocale());
    unit->setText(view.unitCaption);
    if (auto* analogue = Child<QWidget>(page, "PanelAnalogue")) analogue->setVisible(view.analogueVisible);
    SetText(page, "LabelHiBarrier", view.LabelHiBarrier);
    SetText(page, "LabelLoBarrier", view.LabelLoBarrier);
    SetText(page, "LabelCurrentVal", view.LabelCurrentVal);
  }
  if (withColour) {
    const auto* rule = Child<QComboBox>(page, "ComboBoxSensActLevel");
    // The previous colour goes back into LevelColour; a missing rule combo passes -1.
    inputLevelColour_ =
        LevelColour(rule ? rule->currentIndex() : -1, settings.level, settings.lo, settings.hi, inputLevelColour_);
    SetBackground(Child<QWidget>(page, "LabelCurrentVal"), inputLevelColour_);
  }
}

// Works on the selected section's page, then refreshes the texts without the colour.
void LiveDisplays::SwitchUnit() {
  QWidget* page = window_.Page(window_.SelectedNode());
  auto* type = Child<QComboBox>(page, "ComboBoxSensType");
  auto* unit = Child<QPushButton>(page, "ButtonVoltPerc");
  if (!type || !unit) return;
  if (type->currentIndex() == kAnalogueSensor) {
    Calibrate(page);
  } else {
    unit->setText(NextUnitCaption(unit->text()));
  }
  RefreshInputValue(false);
}

void LiveDisplays::Calibrate(QWidget* page) {
  auto* minimum = Child<QLineEdit>(page, "MaskEditMinVal");
  auto* maximum = Child<QLineEdit>(page, "MaskEditMaxVal");
  const auto* level = Child<QProgressBar>(page, "ProgressBarCurrentVal");
  if (!minimum || !maximum || !level) return;
  const std::optional<double> desired = window_.Dialogs().AskCalibrationValue(&window_);
  // Cancelling the dialog leaves both limits unchanged.
  if (!desired) return;
  // The new limits come from the current limit texts, the live level and the value the user says
  // that level stands for.
  const InputScale scale = CalibratedScale({minimum->text(), maximum->text()}, level->value(), *desired, QLocale());
  minimum->setText(scale.minimum);
  maximum->setText(scale.maximum);
}

void LiveDisplays::OpenMap() const {
  const QUrl url = MapUrl(lastFix_);
  // Nothing opens when MapUrl gives an invalid or empty URL, for example before any fix.
  if (url.isValid() && !url.isEmpty()) QDesktopServices::openUrl(url);
}

}  // namespace vkm
