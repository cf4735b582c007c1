/*
 * Builds the JSON text of one monitor cycle by joining strings. JsonObject collects "name":value
 * members in the order they are added. Raw takes a value that is already JSON, and the other
 * adders quote their text through JsonString first. Nested objects are built as strings first and
 * added with Raw. CycleJson always writes node, identification, connected, port, status and
 * identity. Each optional view (action name, dashboard, power, input level, clocks, GPS, key
 * reader) is added only when the cycle carries it, so readers must expect those members to be
 * absent. Colours are written as words from ShadeWord and ColourWord.
 */
#include "CycleJson.h"

#include <string_view>

#include "ColourWords.h"
#include "model/JsonString.h"
#include "monitor/KeyReaderDisplay.h"

namespace vkm {
namespace {

// The members of one JSON object, in the order they are added.
class JsonObject {
 public:
  JsonObject& Raw(std::string_view name, const std::string& json) {
    // A comma goes before every member but the first; names are not checked, so adding a name
    // twice writes it twice.
    members_ += members_.empty() ? "" : ",";
    members_ += JsonString(name) + ":" + json;
    return *this;
  }
  JsonObject& Text(std::string_view name, const QString& text) { return Raw(name, JsonString(text.toStdString())); }
  JsonObject& Word(std::string_view name, const char* word) { return Raw(name, JsonString(word)); }
  JsonObject& Number(std::string_view name, int number) { return Raw(name, std::to_string(number)); }
  JsonObject& Bool(std::string_view name, bool value) { return Raw(name, value ? "true" : "false"); }
  std::string Json() const { return "{" + members_ + "}"; }

 private:
  std::string members_;
};

// The switch covers the four values; any other value of the enum falls through and is written as
// "failed".
const char* IdentificationWord(Identification identification) {
  switch (identification) {
    case Identification::Failed: return "failed";
    case Identification::Supported: return "supported";
    case Identification::DeviceUnsupported: return "device-unsupported";
    case Identification::VersionUnsupported: return "version-unsupported";
  }
  return "failed";
}

// Gives {"text":...,"colour":...}, used for captions that the window shows on a coloured
// background.
std::string ColouredText(const QString& text, const char* colour) {
  return JsonObject().Text("text", text).Word("colour", colour).Json();
}

std::string IdentityJson(const IdentityTexts& identity) {
  JsonObject object;
  // Members are keyed by each row's label, not its caption, and each text is flattened to one
  // line.
  for (const IdentityRow& row : identity.Labels()) object.Raw(row.label.toStdString(), JsonString(OneLine(row.text)));
  return object.Json();
}

// The temperature group shares the panel of the dashboard or the power
// section; its bar is hidden while no temperature is reported.
void AddTemperature(JsonObject& object, const TemperatureView& view) {
  object.Text("LabelTemperature", view.LabelTemperature);
  // The bar's member is present only while the bar is visible; the two labels are always written.
  if (view.barVisible) object.Number("ProgressBarModemTemperature", view.ProgressBarModemTemperature);
  object.Text("LabelTempCurVal", view.LabelTempCurVal);
}

// An indicator is written as the word for bright green when it is on and dark green when it is
// off.
const char* IndicatorWord(bool on) { return ShadeWord(on ? Shade::BrightGreen : Shade::DarkGreen); }

std::string DashboardJson(const DashboardView& view) {
  JsonObject object;
  object.Number("ProgressBarSignalQuality", view.ProgressBarSignalQuality)
      .Text("LabelGSMState", view.LabelGSMState)
      .Raw("PanelArmDisarmStatus", ColouredText(view.modeCaption, ShadeWord(view.modeBackground)));
  // Numbering starts at 1, so inputsActive[0] becomes PanelLed1; there is one member for each
  // entry.
  for (std::size_t i = 0; i < view.inputsActive.size(); ++i) {
    object.Word("PanelLed" + std::to_string(i + 1), IndicatorWord(view.inputsActive[i]));
  }
  for (std::size_t i = 0; i < view.outputsOn.size(); ++i) {
    object.Word("PanelOut" + std::to_string(i + 1), IndicatorWord(view.outputsOn[i]));
  }
  if (view.LabelBalans) object.Text("LabelBalans", *view.LabelBalans);
  if (view.temperature) AddTemperature(object, *view.temperature);
  return object.Json();
}

std::string PowerJson(const PowerView& view) {
  JsonObject object;
  object.Text("Label17", view.Label17)
      .Number("ProgressBarBatCharge", view.ProgressBarBatCharge)
      .Text("LabelBatMsg", view.LabelBatMsg)
      .Text("LabelMainPower", view.LabelMainPower)
      .Number("ProgressBarMainPower", view.ProgressBarMainPower);
  if (view.temperature) AddTemperature(object, *view.temperature);
  return object.Json();
}

std::string GpsJson(const GpsView& view) {
  return JsonObject()
      .Word("PanelValidate", ShadeWord(view.PanelValidate))
      .Text("LabelValidate", view.LabelValidate)
      .Text("LabelDateTime", view.LabelDateTime)
      .Text("LabelLat", view.LabelLat)
      .Text("LabelLong", view.LabelLong)
      .Text("LabelAltitude", view.LabelAltitude)
      .Text("LabelSpeed", view.LabelSpeed)
      .Text("LabelCourse", view.LabelCourse)
      .Text("LabelSatellitesUsed", view.LabelSatellitesUsed)
      .Bool("ButtonShowOnMap", view.ButtonShowOnMap)
      .Json();
}

std::string KeyReaderJson(const KeyReaderCycle& keys) {
  JsonObject object;
  object.Bool("passwordRefused", keys.passwordRefused).Bool("readFailed", keys.readFailed);
  // "key" is always present: the key as a JSON string, or JSON null when no key was presented.
  object.Raw("key", keys.presentedKey ? JsonString(keys.presentedKey->toStdString()) : "null");
  // The description label is added only when the password was refused.
  if (keys.passwordRefused) object.Text("LabelTouchActionDiscription", KeyReaderPasswordRefusedText());
  return object.Json();
}

}  // namespace

// Removes every \r\n pair, while a lone \r or \n stays; the copy is needed because remove changes
// its string in place.
std::string OneLine(const QString& text) { return QString(text).remove("\r\n").toStdString(); }

std::string CycleJson(const MonitorCycle& cycle, const QString& portName) {
  // Any result other than Failed counts as connected, including an unsupported device or version.
  const bool connected = cycle.identification != Identification::Failed;
  JsonObject object;
  object.Number("node", cycle.node)
      .Word("identification", IdentificationWord(cycle.identification))
      .Bool("connected", connected)
      .Text("port", cycle.portAnswered ? portName : QStringLiteral("NC"))
      .Text("status", cycle.statusText)
      .Raw("identity", IdentityJson(cycle.identity));
  if (cycle.actionName) {
    object.Raw("actionName", ColouredText(cycle.actionName->first, ColourWord(cycle.actionName->second)));
  }
  if (cycle.dashboard) object.Raw("dashboard", DashboardJson(*cycle.dashboard));
  if (cycle.power) object.Raw("power", PowerJson(*cycle.power));
  if (cycle.inputLevel) object.Number("inputLevel", *cycle.inputLevel);
  if (cycle.pcClock) object.Text("pcClock", *cycle.pcClock);
  if (cycle.controllerClock) object.Text("controllerClock", *cycle.controllerClock);
  if (cycle.gps) object.Raw("gps", GpsJson(*cycle.gps));
  if (cycle.keyReader) object.Raw("keyReader", KeyReaderJson(*cycle.keyReader));
  return object.Json();
}

}  // namespace vkm
