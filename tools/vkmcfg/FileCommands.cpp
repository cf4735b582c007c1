/*
 * Implements the file verbs on top of the configuration file loader and saver. A local Load
 * reports any load failure and otherwise yields the document: set changes and saves it, show
 * prints it section by section through a PanelSet, and diff compares two images. Section arguments
 * are checked before the file is loaded.
 */
#include "FileCommands.h"

#include <optional>

#include "ControlText.h"
#include "DifferenceText.h"
#include "ExitStatus.h"
#include "SectionArgument.h"
#include "files/ConfigurationFile.h"
#include "model/JsonString.h"
#include "model/PanelSet.h"
#include "model/SectionTree.h"

namespace vkm {
namespace {

// Every section a file holds, by number; this is what show lists when no section is named.
std::vector<int> NodesStoredInFile() {
  std::vector<int> nodes;
  for (int node = 0; node < kNodeCount; ++node) {
    if (NodeStoredInFile(node)) nodes.push_back(node);
  }
  return nodes;
}

// A section named on the command line, if a file holds its values.
std::optional<int> ParseNode(const std::string& text, std::ostream& err) {
  // FileSection sets problem when it rejects the text; callers turn the empty result into the
  // usage status.
  std::string problem;
  const std::optional<int> node = FileSection(text, problem);
  if (!node) err << "vkmcfg: " << problem << "\n";
  return node;
}

std::optional<ConfigurationDocument> Load(const std::string& file, std::ostream& err) {
  ConfigurationDocument document;
  const int result = LoadConfigurationFile(document, file);
  // Any code but kLoaded is printed with both its message and its number, and nothing is returned.
  if (result != kLoaded) {
    err << "vkmcfg: " << file << ": " << LoadResultMessage(result) << " (" << result << ")\n";
    return std::nullopt;
  }
  return document;
}

}  // namespace

int NewCommand(const std::string& file, std::ostream& /*out*/, std::ostream& err) {
  // A default-built document is the factory configuration; a nonzero save result means the write
  // failed.
  if (SaveConfigurationFile(ConfigurationDocument(), file) != 0) {
    err << "vkmcfg: " << file << ": cannot write the file\n";
    return kExitFailed;
  }
  return kExitSuccess;
}

int CheckCommand(const std::string& file, std::ostream& out, std::ostream& /*err*/) {
  ConfigurationDocument document;
  const int result = LoadConfigurationFile(document, file);
  // The code is printed and returned even when the file loads, so check's exit status is the
  // loader's code.
  out << result << "\n";
  if (result != kLoaded) out << LoadResultMessage(result) << "\n";
  return result;
}

int ShowCommand(const std::string& file, const std::vector<std::string>& nodeArguments, std::ostream& out,
                std::ostream& err) {
  std::vector<int> nodes;
  for (const std::string& argument : nodeArguments) {
    const std::optional<int> node = ParseNode(argument, err);
    if (!node) return kExitUsage;
    nodes.push_back(*node);
  }
  if (nodes.empty()) nodes = NodesStoredInFile();
  std::optional<ConfigurationDocument> document = Load(file, err);
  if (!document) return kExitFailed;

  PanelSet panels;
  out << "{\n  \"file\": " << JsonString(file) << ",\n  \"nodes\": {";
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const int node = nodes[i];
    // The one PanelSet is reused: each section's values are loaded into it just before that
    // section's controls are listed.
    ImageToPanel(*document, node, panels);
    out << (i > 0 ? ",\n" : "\n");
    WriteSectionJson(out, node, ListControls(panels, node));
  }
  out << "\n  }\n}\n";
  return kExitSuccess;
}

int SetCommand(const std::string& file, const std::string& nodeArgument, const std::vector<std::string>& assignments,
               std::ostream& /*out*/, std::ostream& err) {
  const std::optional<int> node = ParseNode(nodeArgument, err);
  if (!node) return kExitUsage;
  std::optional<ConfigurationDocument> document = Load(file, err);
  if (!document) return kExitFailed;

  // A rejected assignment returns before the save, so the file on disk stays as it was.
  if (const std::optional<std::string> problem = SetSectionControls(*document, *node, assignments)) {
    err << "vkmcfg: " << *problem << "\n";
    return kExitUsage;
  }
  if (SaveConfigurationFile(*document, file) != 0) {
    err << "vkmcfg: " << file << ": cannot write the file\n";
    return kExitFailed;
  }
  return kExitSuccess;
}

int DiffCommand(const std::string& file1, const std::string& file2, std::ostream& out, std::ostream& err) {
  // Both files are loaded before the check, so a load error in each of them is reported.
  const std::optional<ConfigurationDocument> first = Load(file1, err);
  const std::optional<ConfigurationDocument> second = Load(file2, err);
  if (!first || !second) return kExitFailed;
  const std::vector<Difference> differences = Differences(first->image, second->image);
  WriteDifferences(out, differences);
  // Any difference gives status 1, as a comparison does.
  return differences.empty() ? kExitSuccess : kExitFailed;
}

}  // namespace vkm
