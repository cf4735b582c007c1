/*
 * Parses vkmcfg's arguments into a CommandLine in stages. The help flags are checked first.
 * ReadArguments then sorts the arguments into options, the verb and operands. FindVerb looks the
 * verb up in kVerbs, Misfit rejects ports, operands and options the verb does not take, and
 * ReadNumbers converts the numeric option texts last. Each stage stops at its first problem and
 * leaves it in command.error. Numbers stay as text until the verb is known, so an option the verb
 * does not take is reported as such, not as a bad number.
 */
#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <limits>

#include "model/SectionTree.h"

namespace vkm {

const char kUsage[] =
    "usage:\n"
    "  vkmcfg new FILE\n"
    "  vkmcfg check FILE\n"
    "  vkmcfg show FILE [NODE...]\n"
    "  vkmcfg set FILE NODE NAME=VALUE [NAME=VALUE...]\n"
    "  vkmcfg diff FILE1 FILE2\n"
    "  vkmcfg ports [--json]\n"
    "  vkmcfg history [IMEI] [--json]\n"
    "  vkmcfg history --restore ENTRY FILE\n"
    "  vkmcfg --port PORT identify [--json]\n"
    "  vkmcfg --port PORT read FILE\n"
    "  vkmcfg --port PORT program FILE [--clear-modes] [--values CSV] [--backup-first]\n"
    "  vkmcfg --port PORT reconfigure FILE [--clear-modes] [--values CSV] [--backup-first]\n"
    "  vkmcfg --port PORT compare FILE\n"
    "  vkmcfg --port PORT restart\n"
    "  vkmcfg --port PORT factory-reset [--countdown SECONDS] [--backup-first]\n"
    "  vkmcfg --port PORT sysparams [NAME=VALUE...]\n"
    "  vkmcfg --port PORT watch [--node N] [--cycles K] [--csv]\n"
    "  vkmcfg --help\n"
    "identify, read, program, reconfigure, compare and restart run on every port at once\n"
    "when --port is given more than once; read then takes a directory and names each file\n"
    "by the controller's IMEI (DIR/IMEI.cnt). These verbs and factory-reset take --log FILE:\n"
    "one JSON line per controller is appended to it.\n"
    "--values CSV sets values for particular controllers on FILE before it is written:\n"
    "rows CONTROLLER,NODE,NAME=VALUE[,NAME=VALUE...], CONTROLLER an IMEI or a port.\n"
    "The administrative password comes from --password-file FILE (its first line;\n"
    "\"-\" reads standard input), --password TEXT or VKM_PASSWORD, in that order.\n";

namespace {

// One day is the longest --countdown accepted.
constexpr int kMaxCountdownSeconds = 86400;
// Marks a verb with no upper limit on its operands.
constexpr std::size_t kAnyNumber = std::numeric_limits<std::size_t>::max();

// Options that only some verbs take.
enum VerbOption : unsigned {
  // Each option is its own bit, so a verb's options combine with | in kVerbs and are tested with
  // &.
  kNoOptions = 0,
  kClearModes = 1,
  kCountdown = 2,
  kJson = 4,
  kNode = 8,
  kCycles = 16,
  kCsv = 32,
  kValues = 64,
  kLog = 128,
  kBackupFirst = 256,
  kRestore = 512,
};

// One row of kVerbs, which Misfit checks the command against.
struct Verb {
  const char* name;
  bool device;        // talks to a controller on --port
  bool severalPorts;  // on every port at once when --port is given more than once
  std::size_t minOperands;
  std::size_t maxOperands;
  unsigned options;
};

// For example, "set" needs at least three operands (FILE, NODE and one NAME=VALUE), while
// "history" takes zero or one.
constexpr Verb kVerbs[] = {
    {"new", false, false, 1, 1, kNoOptions},
    {"check", false, false, 1, 1, kNoOptions},
    {"show", false, false, 1, kAnyNumber, kNoOptions},
    {"set", false, false, 3, kAnyNumber, kNoOptions},
    {"diff", false, false, 2, 2, kNoOptions},
    {"ports", false, false, 0, 0, kJson},
    {"history", false, false, 0, 1, kJson | kRestore},
    {"identify", true, true, 0, 0, kJson | kLog},
    {"read", true, true, 1, 1, kLog},
    {"program", true, true, 1, 1, kClearModes | kValues | kLog | kBackupFirst},
    {"reconfigure", true, true, 1, 1, kClearModes | kValues | kLog | kBackupFirst},
    {"compare", true, true, 1, 1, kLog},
    {"restart", true, true, 0, 0, kLog},
    {"factory-reset", true, false, 0, 0, kCountdown | kLog | kBackupFirst},
    {"sysparams", true, false, 0, kAnyNumber, kNoOptions},
    {"watch", true, false, 0, 0, kNode | kCycles | kCsv},
};

const Verb* FindVerb(const std::string& name) {
  const auto* found = std::find_if(std::begin(kVerbs), std::end(kVerbs),
                                   [&](const Verb& verb) { return name == verb.name; });
  // Linear search; an unknown verb gives nullptr.
  return found == std::end(kVerbs) ? nullptr : found;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The texts of the options that take a number, read once the verb is known.
struct NumberTexts {
  std::optional<std::string> countdown;
  std::optional<std::string> node;
  std::optional<std::string> cycles;
};

// The member pointers let one table drive ValueOf, Misfit and ReadNumbers for all three numeric
// options. `text` names where the raw text is kept, and `value` names where the checked number
// goes.
struct NumberOption {
  const char* name;
  VerbOption verbOption;
  std::optional<std::string> NumberTexts::*text;
  std::optional<int> CommandLine::*value;
  int minimum;
  int maximum;
  const char* what;
};

// --node ranges over the sections 0 to kNodeCount - 1; --cycles is bounded only by int.
constexpr NumberOption kNumberOptions[] = {
    {"--countdown", kCountdown, &NumberTexts::countdown, &CommandLine::countdownSeconds, 0, kMaxCountdownSeconds,
     "a number of seconds"},
    {"--node", kNode, &NumberTexts::node, &CommandLine::node, 0, kNodeCount - 1, "a section"},
    {"--cycles", kCycles, &NumberTexts::cycles, &CommandLine::cycles, 1, std::numeric_limits<int>::max(),
     "a number of cycles"},
};

// Where the value of an option that takes one (once) goes; nullptr for the
// others.
std::optional<std::string>* ValueOf(const std::string& option, CommandLine& command, NumberTexts& numbers) {
  if (option == "--password") return &command.password;
  if (option == "--password-file") return &command.passwordFile;
  if (option == "--values") return &command.values;
  if (option == "--log") return &command.log;
  if (option == "--restore") return &command.restore;
  // Numeric options land in NumberTexts, not in the CommandLine, until ReadNumbers checks them.
  for (const NumberOption& number : kNumberOptions) {
    if (option == number.name) return &(numbers.*number.text);
  }
  return nullptr;
}

// Reads the options and the words; false with `command.error` set at the
// first option that is unknown, repeated or without its value.
bool ReadArguments(const std::vector<std::string>& args, CommandLine& command, NumberTexts& numbers) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Looked up before the branches. --port is tested first because it may repeat and collects
    // into a list.
    std::optional<std::string>* valued = ValueOf(arg, command, numbers);
    if (arg == "--port") {
      if (i + 1 == args.size()) {
        command.error = "option --port needs a value";
        return false;
      }
      command.ports.push_back(args[++i]);
    } else if (valued != nullptr) {
      // A value option given as the last argument has nothing to take.
      if (i + 1 == args.size()) {
        command.error = "option " + arg + " needs a value";
        return false;
      }
      // Only --port may repeat. A second --log or --password is an error, not an override.
      if (valued->has_value()) {
        command.error = "option " + arg + " is given twice";
        return false;
      }
      *valued = args[++i];
    } else if (arg == "--clear-modes") {
      command.clearModes = true;
    } else if (arg == "--json") {
      command.json = true;
    } else if (arg == "--csv") {
      command.csv = true;
    } else if (arg == "--backup-first") {
      command.backupFirst = true;
    } else if (arg.starts_with("--")) {
      // Only the name: what follows "=" might be a password.
      const std::string name = arg.substr(0, arg.find('='));
      // Gives a hint for the NAME=VALUE form. For example, "--password=x" reports "option
      // --password takes its value as the next argument".
      command.error = name == "--port" || ValueOf(name, command, numbers) != nullptr
                          ? "option " + name + " takes its value as the next argument"
                          : "unknown option " + Quoted(name);
      return false;
    } else if (command.verb.empty()) {
      command.verb = arg;
    } else {
      command.operands.push_back(arg);
    }
  }
  return true;
}

// What is wrong with the ports given for the verb; empty when nothing is.
std::string PortMisfit(const Verb& verb, const CommandLine& command) {
  const std::string name = Quoted(verb.name);
  // Device verbs need at least one --port and the others need none; several ports are allowed only
  // for verbs marked severalPorts.
  if (verb.device && command.ports.empty()) return name + " needs --port PORT";
  if (!verb.device && !command.ports.empty()) return name + " takes no --port";
  if (command.ports.size() > 1 && !verb.severalPorts) return name + " takes one --port";
  // Each port is searched for among those before it, so the message names the first repeat.
  for (auto port = command.ports.begin(); port != command.ports.end(); ++port) {
    if (std::find(command.ports.begin(), port, *port) != port) return "port " + Quoted(*port) + " is given twice";
  }
  return std::string();
}

// What the verb does not take, as a message; empty when it takes it all.
std::string Misfit(const Verb& verb, const CommandLine& command, const NumberTexts& numbers) {
  const std::string name = Quoted(verb.name);
  // Port problems are reported before any other problem.
  if (std::string ports = PortMisfit(verb, command); !ports.empty()) return ports;
  // Only device verbs take a password, so the other verbs reject both password options.
  if (!verb.device) {
    if (command.password) return name + " takes no --password";
    if (command.passwordFile) return name + " takes no --password-file";
  }
  const std::size_t operands = command.operands.size();
  // A restored entry goes to the one file named.
  const bool restoring = command.restore && (verb.options & kRestore);
  // For example, "history" alone allows zero or one operand, but with --restore it needs exactly
  // one: the file.
  if (operands < verb.minOperands || operands > verb.maxOperands || (restoring && operands != 1)) {
    return "wrong number of operands for " + name;
  }
  if (command.clearModes && !(verb.options & kClearModes)) return name + " takes no --clear-modes";
  // Tests only whether the text is present; whether it is a valid number is left to ReadNumbers.
  for (const NumberOption& number : kNumberOptions) {
    if ((numbers.*number.text).has_value() && !(verb.options & number.verbOption)) {
      return name + " takes no " + number.name;
    }
  }
  // The remaining flags and value options, checked against the verb's bits in the same way.
  const struct {
    const char* name;
    VerbOption option;
    bool given;
  } others[] = {
      {"--json", kJson, command.json},
      {"--csv", kCsv, command.csv},
      {"--values", kValues, command.values.has_value()},
      {"--log", kLog, command.log.has_value()},
      {"--backup-first", kBackupFirst, command.backupFirst},
      {"--restore", kRestore, command.restore.has_value()},
  };
  for (const auto& other : others) {
    if (other.given && !(verb.options & other.option)) return name + " takes no " + other.name;
  }
  // history takes --json, but not together with --restore.
  if (restoring && command.json) return Quoted(std::string(verb.name) + " --restore") + " takes no --json";
  return std::string();
}

// from_chars accepts a leading minus but no plus sign or spaces, and the whole text must be
// consumed. So "5s", or a text beyond int's range, fails just like a number outside
// minimum..maximum.
std::optional<int> WholeNumber(const std::string& text, int minimum, int maximum) {
  int number = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  if (number < minimum || number > maximum) return std::nullopt;
  return number;
}

// The numbers of the options given; `command.error` names the first that
// is not one the option takes.
void ReadNumbers(const NumberTexts& numbers, CommandLine& command) {
  for (const NumberOption& number : kNumberOptions) {
    const std::optional<std::string>& text = numbers.*number.text;
    if (!text) continue;
    // A failed text leaves the option at nullopt, and the loop stops at the first bad one.
    command.*number.value = WholeNumber(*text, number.minimum, number.maximum);
    if (command.*number.value) continue;
    // An unbounded maximum reads as "or more". For example, --cycles 0 gives: --cycles "0" is not
    // a number of cycles of 1 or more.
    const std::string range = number.maximum == std::numeric_limits<int>::max()
                                  ? " of " + std::to_string(number.minimum) + " or more"
                                  : " from " + std::to_string(number.minimum) + " to " + std::to_string(number.maximum);
    command.error = std::string(number.name) + " " + Quoted(*text) + " is not " + number.what + range;
    return;
  }
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine command;
  // Help wins over every other argument, even an invalid one, because it is checked before
  // parsing.
  if (std::any_of(args.begin(), args.end(), [](const std::string& arg) { return arg == "--help" || arg == "-h"; })) {
    command.help = true;
    return command;
  }
  NumberTexts numbers;
  if (!ReadArguments(args, command, numbers)) return command;
  // Checked after ReadArguments, so a bad option is reported before a missing verb.
  if (command.verb.empty()) {
    command.error = "no verb given";
    return command;
  }
  const Verb* verb = FindVerb(command.verb);
  if (verb == nullptr) {
    command.error = "unknown verb " + Quoted(command.verb);
    return command;
  }
  command.error = Misfit(*verb, command, numbers);
  // Numbers are read only when everything else fits the verb.
  if (command.error.empty()) ReadNumbers(numbers, command);
  return command;
}

}  // namespace vkm
