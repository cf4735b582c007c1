// vkm-sim: the controller's side of the serial protocol on a pseudo-terminal.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "model/FactoryImage.h"
#include "vkm-sim/CommandLines.h"
#include "vkm-sim/Controller.h"
#include "vkm-sim/ImageFile.h"
#include "vkm-sim/LinePacing.h"
#include "vkm-sim/LiveCommands.h"
#include "vkm-sim/Options.h"
#include "vkm-sim/PseudoTerminal.h"

namespace {

using vkm::sim::Controller;
using vkm::sim::Options;
using vkm::sim::PseudoTerminal;
using Clock = std::chrono::steady_clock;

constexpr int kUsageError = 2;
// Often enough for the reset watch to end close to its time.
constexpr std::chrono::milliseconds kIdleTick{100};
constexpr std::chrono::milliseconds kWritePatience{1000};

int wakePipe[2] = {-1, -1};

extern "C" void OnStopSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = write(wakePipe[1], &byte, 1);
}

bool InstallStopSignals() {
  if (pipe(wakePipe) != 0) return false;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGINT, &action, nullptr) != 0 || sigaction(SIGTERM, &action, nullptr) != 0) return false;
  signal(SIGPIPE, SIG_IGN);
  // Started in the background of a shell, reading the terminal must fail
  // (and end the commands) rather than stop the simulator.
  signal(SIGTTIN, SIG_IGN);
  return true;
}

// The controller's clock starts at the computer's local time.
vkm::sim::CalendarTime LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr || local.tm_year < 100 || local.tm_year > 199) return {};
  return {local.tm_year - 100, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
          std::min(local.tm_sec, 59)};
}

int UsageError(const std::string& message) {
  std::cerr << "vkm-sim: " << message << "\n\n" << vkm::sim::UsageText();
  return kUsageError;
}

bool MakeLink(const std::filesystem::path& link, const std::string& target) {
  std::error_code error;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(link, error))) {
    std::filesystem::remove(link, error);
  } else if (std::filesystem::exists(std::filesystem::symlink_status(link, error))) {
    std::cerr << "vkm-sim: " << link.string() << " exists and is not a symbolic link\n";
    return false;
  }
  std::filesystem::create_symlink(target, link, error);
  if (error) {
    std::cerr << "vkm-sim: cannot create the link " << link.string() << ": " << error.message() << "\n";
    return false;
  }
  return true;
}

void RemoveLink(const std::filesystem::path& link, const std::string& target) {
  std::error_code error;
  // Leave it alone if someone else has taken the name over meanwhile.
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(link, error)) &&
      std::filesystem::read_symlink(link, error) == target)
    std::filesystem::remove(link, error);
}

// The live commands on standard input, each answered on standard output.
class CommandInput {
 public:
  // Whether standard input is open at all: closed, its number could go to
  // the terminal or the wake pipe, which must not be read as commands.
  CommandInput() : open_(fcntl(STDIN_FILENO, F_GETFD) != -1) {}

  // The descriptor to wait on; negative once the input has ended.
  int Fd() const { return open_ ? STDIN_FILENO : -1; }

  void Read(Controller& controller, bool verbose) {
    std::array<char, 1024> buffer{};
    const ssize_t n = read(STDIN_FILENO, buffer.data(), buffer.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
      // The simulator goes on serving without commands.
      open_ = false;
      if (verbose) std::cerr << "standard input ended: no more commands\n";
      return;
    }
    for (const std::string& line : lines_.Push(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) {
      std::string error;
      const auto command = vkm::sim::ParseLiveCommand(line, error);
      if (command) controller.Apply(*command, Clock::now());
      const std::string answer = command ? "ok" : "error: " + error;
      std::cout << answer << std::endl;
      if (verbose) std::cerr << "command \"" << line << "\": " << answer << "\n";
    }
  }

 private:
  vkm::sim::CommandLines lines_;
  bool open_;
};

void Serve(const PseudoTerminal& terminal, Controller& controller, const Options& options, CommandInput& commands) {
  std::array<uint8_t, 4096> buffer{};
  std::size_t rejected = 0;
  while (true) {
    const auto ready = terminal.WaitForInput(wakePipe[0], commands.Fd(), kIdleTick);
    if (ready.woken) return;
    if (ready.other) commands.Read(controller, options.verbose);
    if (!ready.terminal) {
      controller.Tick(Clock::now());
      continue;
    }
    const std::size_t n = terminal.Read(buffer);
    if (options.verbose && !controller.Plugged()) std::cerr << n << " bytes lost: the cable is out\n";
    const auto exchanges = controller.Receive(std::span<const uint8_t>(buffer.data(), n), Clock::now());
    if (options.verbose && controller.RejectedFrames() != rejected) {
      std::cerr << "frame with a wrong check byte ignored (" << controller.RejectedFrames() - rejected << ")\n";
      rejected = controller.RejectedFrames();
    }
    for (const vkm::sim::Exchange& exchange : exchanges) {
      if (options.verbose) std::cerr << exchange.note << "\n";
      if (exchange.reply.empty()) continue;
      if (options.lineRate)
        std::this_thread::sleep_for(vkm::sim::LineRateDelay(exchange.requestSize, exchange.reply.size()));
      if (terminal.Write(exchange.reply, kWritePatience) != exchange.reply.size())
        std::cerr << "vkm-sim: reply to frame " << exchange.frameNumber << " could not be written whole\n";
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Before any descriptor is opened, so that none can take standard input's place unseen.
  CommandInput commands;
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = vkm::sim::ParseOptions(args, error);
  if (!options) return UsageError(error);
  if (options->help) {
    std::cout << vkm::sim::UsageText();
    return 0;
  }

  options->setup.image = vkm::FactoryImage();
  if (options->image) {
    const auto image = vkm::sim::LoadImageFile(*options->image, error);
    if (!image) return UsageError(error);
    options->setup.image = *image;
  }
  options->setup.clock = LocalTimeNow();

  if (!InstallStopSignals()) {
    std::cerr << "vkm-sim: cannot install the signal handlers\n";
    return 1;
  }

  try {
    const PseudoTerminal terminal;
    if (options->link && !MakeLink(*options->link, terminal.SlavePath())) return kUsageError;

    std::cout << terminal.SlavePath() << std::endl;
    std::cerr << options->faults.Describe() << "\n";

    Controller controller(options->setup, options->faults, Clock::now());
    if (!controller.Password().empty()) std::cerr << "area 1 holds an administrative password\n";
    controller.SetNoticeSink([](const std::string& text) { std::cerr << "vkm-sim: " << text << "\n"; });
    Serve(terminal, controller, *options, commands);

    if (options->link) RemoveLink(*options->link, terminal.SlavePath());
  } catch (const std::exception& failure) {
    std::cerr << "vkm-sim: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
