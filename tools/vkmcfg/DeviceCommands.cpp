#include "DeviceCommands.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "ControlText.h"
#include "CycleJson.h"
#include "DifferenceText.h"
#include "ExitStatus.h"
#include "model/JsonString.h"
#include "files/ConfigurationFile.h"
#include "link/DeviceActions.h"
#include "model/ImageEncoding.h"
#include "model/PanelSet.h"
#include "model/SectionTree.h"
#include "monitor/MainPanelControl.h"
#include "monitor/StateHistory.h"

namespace vkm {
namespace {

// A document holding the password the actions are to send; files never
// hold one.
ConfigurationDocument DocumentWithPassword(const DeviceOptions& options) {
  ConfigurationDocument document;
  StoreText(&document.image[kAdminPasswordOffset], kAdminPasswordSize, options.password);
  return document;
}

std::optional<ConfigurationDocument> LoadWithPassword(const DeviceOptions& options, const std::string& file,
                                                      std::ostream& err) {
  ConfigurationDocument document;
  const int result = LoadConfigurationFile(document, file);
  if (result != kLoaded) {
    err << "vkmcfg: " << file << ": " << LoadResultMessage(result) << " (" << result << ")\n";
    return std::nullopt;
  }
  StoreText(&document.image[kAdminPasswordOffset], kAdminPasswordSize, options.password);
  return document;
}

// Runs an action on a document loaded from `file`.
template <class Action>
int RunOnFile(const DeviceOptions& options, const std::string& file, std::ostream& out, std::ostream& err,
              Action action) {
  std::optional<ConfigurationDocument> document = LoadWithPassword(options, file, err);
  if (!document) return kExitFailed;
  ConsoleFrontEnd frontEnd(options.console, *document, out, err);
  DeviceActions actions(*document, frontEnd);
  return action(actions) ? kExitSuccess : kExitFailed;
}

// Ctrl+C only sets a flag: a watch looks at it this often.
constexpr auto kInterruptPoll = std::chrono::milliseconds(50);

void PrintIdentity(const IdentityTexts& identity, bool json, std::ostream& out) {
  const std::vector<IdentityRow> rows = identity.Labels();
  if (!json) {
    for (const IdentityRow& row : rows) out << row.caption.toStdString() << " " << OneLine(row.text) << "\n";
    return;
  }
  out << "{";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    out << (i > 0 ? ",\n  " : "\n  ") << JsonString(rows[i].label.toStdString()) << ": "
        << JsonString(OneLine(rows[i].text));
  }
  out << "\n}\n";
}

// Sets the assignments on a panel of its own, so that a bad one is found
// before the controller is contacted.
std::optional<std::string> CheckSystemParameters(const std::vector<std::string>& assignments) {
  ConfigurationDocument scratchDocument;
  PanelSet scratch;
  ImageToPanel(scratchDocument, kNodeSystemParameters, scratch);
  return SetControls(ListControls(scratch, kNodeSystemParameters), assignments);
}

int SystemParametersProblem(const std::string& problem, std::ostream& err) {
  err << "vkmcfg: section " << kNodeSystemParameters << " (" << NodeCaption(kNodeSystemParameters)
      << "): " << problem << "\n";
  return kExitUsage;
}

}  // namespace

int IdentifyCommand(const DeviceOptions& options, bool json, std::ostream& out, std::ostream& err) {
  ConfigurationDocument document = DocumentWithPassword(options);
  ConsoleFrontEnd frontEnd(options.console, document, out, err);
  DeviceActions actions(document, frontEnd);
  const IdentifyOutcome outcome = actions.IdentifyController(StatusTarget::ActionName);
  PrintIdentity(actions.Identity(), json, out);
  return outcome == IdentifyOutcome::Supported ? kExitSuccess : kExitFailed;
}

int ReadCommand(const DeviceOptions& options, const std::string& file, std::ostream& out, std::ostream& err) {
  ConfigurationDocument document = DocumentWithPassword(options);
  ConsoleFrontEnd frontEnd(options.console, document, out, err);
  DeviceActions actions(document, frontEnd);
  const ReadOutcome outcome = actions.ReadConf();
  if (outcome == ReadOutcome::Failed) return kExitFailed;
  if (SaveConfigurationFile(document, file) != 0) {
    err << "vkmcfg: " << file << ": cannot write the file\n";
    return kExitFailed;
  }
  return outcome == ReadOutcome::Read ? kExitSuccess : kExitFailed;
}

int ProgramCommand(const DeviceOptions& options, const std::string& file, std::ostream& out, std::ostream& err) {
  return RunOnFile(options, file, out, err, [](DeviceActions& actions) { return actions.Programm(); });
}

int ReconfigureCommand(const DeviceOptions& options, const std::string& file, std::ostream& out,
                       std::ostream& err) {
  return RunOnFile(options, file, out, err, [](DeviceActions& actions) { return actions.Reconfigurate(); });
}

int CompareCommand(const DeviceOptions& options, const std::string& file, std::ostream& out, std::ostream& err) {
  std::optional<ConfigurationDocument> document = LoadWithPassword(options, file, err);
  if (!document) return kExitFailed;
  ConsoleFrontEnd frontEnd(options.console, *document, out, err);
  DeviceActions actions(*document, frontEnd);
  if (actions.CompareConf()) return kExitSuccess;
  // The list follows the status lines.
  if (actions.ComparedImage()) WriteDifferences(out, Differences(document->image, *actions.ComparedImage()));
  return kExitFailed;
}

int RestartCommand(const DeviceOptions& options, std::ostream& out, std::ostream& err) {
  ConfigurationDocument document = DocumentWithPassword(options);
  ConsoleFrontEnd frontEnd(options.console, document, out, err);
  return DeviceActions(document, frontEnd).Reset() ? kExitSuccess : kExitFailed;
}

int FactoryResetCommand(const DeviceOptions& options, std::ostream& out, std::ostream& err) {
  ConfigurationDocument document = DocumentWithPassword(options);
  ConsoleFrontEnd frontEnd(options.console, document, out, err);
  return DeviceActions(document, frontEnd).FactoryConfig() ? kExitSuccess : kExitFailed;
}

int SystemParametersCommand(const DeviceOptions& options, const std::vector<std::string>& assignments,
                            std::ostream& out, std::ostream& err) {
  if (const std::optional<std::string> problem = CheckSystemParameters(assignments)) {
    return SystemParametersProblem(*problem, err);
  }
  ConfigurationDocument document = DocumentWithPassword(options);
  ConsoleFrontEnd frontEnd(options.console, document, out, err);
  frontEnd.SelectSection(kNodeSystemParameters);
  DeviceActions actions(document, frontEnd);
  if (!actions.ReadSystemParameters()) return kExitFailed;

  const Controls controls = ListControls(frontEnd.Panels(), kNodeSystemParameters);
  out << "{\n  \"port\": " << JsonString(options.console.port.toStdString()) << ",\n  \"nodes\": {\n";
  WriteSectionJson(out, kNodeSystemParameters, controls);
  out << "\n  }\n}\n";
  if (assignments.empty()) return kExitSuccess;

  if (const std::optional<std::string> problem = SetControls(controls, assignments)) {
    return SystemParametersProblem(*problem, err);
  }
  return actions.ProgramSystemParameters() ? kExitSuccess : kExitFailed;
}

int WatchCommand(const DeviceOptions& options, int node, std::optional<int> cycles, bool csv, std::ostream& out) {
  MonitorSnapshot watched;
  watched.selectedNode = node;
  watched.password = PasswordPayloadOf(DocumentWithPassword(options).image);
  SharedSnapshot snapshot;
  snapshot.Publish(watched);

  std::mutex printing;
  std::condition_variable printed;
  int counted = 0;
  const auto enough = [&] { return cycles && counted >= *cycles; };
  const QString port = options.console.port;
  if (csv) out << CsvHeader().toStdString() << std::endl;
  TMainPanelControl monitor(port, snapshot, [&](MonitorCycle cycle) {
    const std::lock_guard<std::mutex> lock(printing);
    // The cycle under way while the monitor stops is not asked for.
    if (enough()) return;
    if (!csv) {
      out << CycleJson(cycle, port) << std::endl;
    } else if (cycle.state) {
      out << CsvRow(SampleOf(*cycle.state, cycle.stateTime)).toStdString() << std::endl;
    }
    ++counted;
    printed.notify_one();
  });
  monitor.start();
  {
    std::unique_lock<std::mutex> lock(printing);
    while (!enough() && !gInterrupted) printed.wait_for(lock, kInterruptPoll);
  }
  monitor.Stop();
  return kExitSuccess;
}

}  // namespace vkm
