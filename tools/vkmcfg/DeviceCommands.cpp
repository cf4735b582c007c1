/*
 * Runs the device commands of vkmcfg. Each command builds a Session (a document, a console front
 * end, and DeviceActions over both), runs one DeviceActions call, and turns the front end's IMEI
 * and last status into an ActionRecord. Commands that only talk to the controller start from a
 * default document holding just the password. Commands that send a file's contents get the loaded
 * document with the password put in. Programming can set per-controller values once the controller
 * reports its IMEI. System parameter assignments are tried on a scratch panel before any contact.
 * The watch command runs the live monitor, printing each cycle from its callback, until enough
 * cycles are printed or Ctrl+C is pressed.
 */
#include "DeviceCommands.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "ControlText.h"
#include "CycleJson.h"
#include "DifferenceText.h"
#include "ExitStatus.h"
#include "Imei.h"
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

// The password the actions are to send, in the document; files never hold
// one.
void PutPassword(const DeviceOptions& options, ConfigurationDocument& document) {
  StoreText(&document.image[kAdminPasswordOffset], kAdminPasswordSize, options.password);
}

// A default document with only the password set, used by commands that do not send a file's
// contents.
ConfigurationDocument DocumentWithPassword(const DeviceOptions& options) {
  ConfigurationDocument document;
  PutPassword(options, document);
  return document;
}

// One action's document, its front end and the actions on them.
struct Session {
  // document is declared before frontEnd and actions, which are built with references to it, so it
  // is initialised first; reordering the fields would hand them a document not yet constructed.
  Session(const DeviceOptions& options, ConfigurationDocument initial, std::ostream& out, std::ostream& err)
      : document(std::move(initial)),
        frontEnd(options.console, document, out, err),
        actions(document, frontEnd, options.history) {}

  // With `withImage`, the record gets the document's image as it stands after the action; the
  // status can only be success or failed.
  ActionRecord Record(bool succeeded, bool withImage) {
    ActionRecord record;
    record.status = succeeded ? kExitSuccess : kExitFailed;
    record.imei = frontEnd.Imei();
    if (withImage) record.image = document.image;
    record.message = frontEnd.LastStatus();
    return record;
  }

  ConfigurationDocument document;
  ConsoleFrontEnd frontEnd;
  DeviceActions actions;
};

// A failure of vkmcfg's own after the action.
ActionRecord Failed(ActionRecord record, const std::string& message, std::ostream& err) {
  // The record keeps the IMEI and image from the action, but its status and message are replaced.
  err << "vkmcfg: " << message << "\n";
  record.status = kExitFailed;
  record.message = message;
  return record;
}

// Programs the document with `action`, the values for the controller that
// answers set on it first.
ActionRecord WriteDocument(const DeviceOptions& options, ConfigurationDocument document, std::ostream& out,
                           std::ostream& err, bool (DeviceActions::*action)()) {
  Session session(options, std::move(document), out, err);
  // A null `values` means no values file was given. Otherwise the callback sets the rows for this
  // port and the reported IMEI on the document that is about to be programmed.
  if (options.values != nullptr) {
    const std::string port = options.console.port.toStdString();
    session.frontEnd.OnIdentified([&](const std::string& imei, ConfigurationDocument& identified) {
      options.values->ApplyTo(identified, port, ImeiDigits(imei).value_or(std::string()));
    });
  }
  // Calls Programm or Reconfigurate through the member pointer; the image is recorded whatever the
  // result.
  const bool done = (session.actions.*action)();
  return session.Record(done, true);
}

// Ctrl+C only sets a flag: a watch looks at it this often.
constexpr auto kInterruptPoll = std::chrono::milliseconds(50);

// Text output shows caption then text on each line; JSON output is keyed by label, one member per
// line.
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
  // The scratch document and panel only check names and values against the system parameters
  // section; none of it is sent.
  ConfigurationDocument scratchDocument;
  PanelSet scratch;
  ImageToPanel(scratchDocument, kNodeSystemParameters, scratch);
  return SetControls(ListControls(scratch, kNodeSystemParameters), assignments);
}

// Bad assignments give the usage exit status, whether they are found before or after the read.
int SystemParametersProblem(const std::string& problem, std::ostream& err) {
  err << "vkmcfg: section " << kNodeSystemParameters << " (" << NodeCaption(kNodeSystemParameters)
      << "): " << problem << "\n";
  return kExitUsage;
}

}  // namespace

std::optional<ConfigurationDocument> LoadWithPassword(const DeviceOptions& options, const std::string& file,
                                                      std::ostream& err) {
  ConfigurationDocument document;
  const int result = LoadConfigurationFile(document, file);
  if (result != kLoaded) {
    // The message shows both the text and the numeric load result.
    err << "vkmcfg: " << file << ": " << LoadResultMessage(result) << " (" << result << ")\n";
    return std::nullopt;
  }
  PutPassword(options, document);
  return document;
}

ActionRecord IdentifyCommand(const DeviceOptions& options, bool json, std::ostream& out, std::ostream& err) {
  Session session(options, DocumentWithPassword(options), out, err);
  const IdentifyOutcome outcome = session.actions.IdentifyController(StatusTarget::ActionName);
  // The identity is printed even when identification did not succeed; the status is success only
  // for Supported.
  PrintIdentity(session.actions.Identity(), json, out);
  return session.Record(outcome == IdentifyOutcome::Supported, false);
}

ActionRecord ReadCommand(const DeviceOptions& options, const ReadTarget& target, std::ostream& out,
                         std::ostream& err) {
  Session session(options, DocumentWithPassword(options), out, err);
  const ReadOutcome outcome = session.actions.ReadConf();
  // Only Failed skips the file. Any other outcome is still saved, but the status is success only
  // for Read.
  if (outcome == ReadOutcome::Failed) return session.Record(false, false);
  ActionRecord record = session.Record(outcome == ReadOutcome::Read, true);
  std::filesystem::path file = target.path;
  // For a directory target, the file is named by the IMEI digits: digits D give D.cnt inside that
  // directory.
  if (target.directory) {
    const std::optional<std::string> imei = ImeiDigits(record.imei);
    if (!imei) return Failed(std::move(record), "the controller reported no IMEI to name its file by", err);
    file /= *imei + ".cnt";
  }
  // Any nonzero result from SaveConfigurationFile counts as a write failure.
  if (SaveConfigurationFile(session.document, file) != 0) {
    return Failed(std::move(record), file.string() + ": cannot write the file", err);
  }
  return record;
}

ActionRecord ProgramCommand(const DeviceOptions& options, ConfigurationDocument document, std::ostream& out,
                            std::ostream& err) {
  return WriteDocument(options, std::move(document), out, err, &DeviceActions::Programm);
}

ActionRecord ReconfigureCommand(const DeviceOptions& options, ConfigurationDocument document, std::ostream& out,
                                std::ostream& err) {
  return WriteDocument(options, std::move(document), out, err, &DeviceActions::Reconfigurate);
}

ActionRecord CompareCommand(const DeviceOptions& options, ConfigurationDocument document, std::ostream& out,
                            std::ostream& err) {
  Session session(options, std::move(document), out, err);
  if (session.actions.CompareConf()) return session.Record(true, true);
  // The list follows the status lines.
  const std::optional<ConfigurationImage>& compared = session.actions.ComparedImage();
  // The differences are listed only if the controller's image was obtained; they compare the
  // document's image against it.
  if (compared) WriteDifferences(out, Differences(session.document.image, *compared));
  return session.Record(false, true);
}

ActionRecord RestartCommand(const DeviceOptions& options, std::ostream& out, std::ostream& err) {
  Session session(options, DocumentWithPassword(options), out, err);
  return session.Record(session.actions.Reset(), false);
}

ActionRecord FactoryResetCommand(const DeviceOptions& options, std::ostream& out, std::ostream& err) {
  Session session(options, DocumentWithPassword(options), out, err);
  return session.Record(session.actions.FactoryConfig(), true);
}

int SystemParametersCommand(const DeviceOptions& options, const std::vector<std::string>& assignments,
                            std::ostream& out, std::ostream& err) {
  // A bad assignment is reported here, before the port is opened.
  if (const std::optional<std::string> problem = CheckSystemParameters(assignments)) {
    return SystemParametersProblem(*problem, err);
  }
  Session session(options, DocumentWithPassword(options), out, err);
  session.frontEnd.SelectSection(kNodeSystemParameters);
  if (!session.actions.ReadSystemParameters()) return kExitFailed;

  // The controls come from the front end's panels after the read, so the JSON shows the
  // controller's values, and these same controls are set and programmed.
  const Controls controls = ListControls(session.frontEnd.Panels(), kNodeSystemParameters);
  out << "{\n  \"port\": " << JsonString(options.console.port.toStdString()) << ",\n  \"nodes\": {\n";
  WriteSectionJson(out, kNodeSystemParameters, controls);
  out << "\n  }\n}\n";
  // With no assignments, the command only reads and prints.
  if (assignments.empty()) return kExitSuccess;

  // The assignments are set again, this time on the controls as read; a failure here is also a
  // usage error, and nothing is programmed.
  if (const std::optional<std::string> problem = SetControls(controls, assignments)) {
    return SystemParametersProblem(*problem, err);
  }
  return session.actions.ProgramSystemParameters() ? kExitSuccess : kExitFailed;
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
  // With no `cycles` the watch runs until interrupted; with 3 it stops after the third counted
  // cycle.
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
    // In CSV mode a cycle is counted even when it carries no state and prints no row, so `cycles`
    // counts monitor cycles, not rows.
    ++counted;
    printed.notify_one();
  });
  monitor.start();
  {
    std::unique_lock<std::mutex> lock(printing);
    while (!enough() && !gInterrupted) printed.wait_for(lock, kInterruptPoll);
  }
  // Stop is called after the lock is released, so a callback still in progress can take the lock
  // and return.
  monitor.Stop();
  // The exit status is success whether the watch ended by count or by Ctrl+C.
  return kExitSuccess;
}

}  // namespace vkm
