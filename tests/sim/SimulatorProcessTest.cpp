// Runs the real vkm-sim and talks to it over its pseudo-terminal with plain
// POSIX calls, as a configurator's serial port would.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SimTestSupport.h"

namespace vkm::sim::test {
namespace {

// Generous limits that only matter when something is broken; they are not
// what the tests measure.
constexpr int kPatienceMs = 10000;

// Owns a fresh directory under the system temporary path and removes the whole tree when it goes
// out of scope. If mkdtemp fails, the path stays empty, so every test asserts on a non-empty path
// before using it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vkm-sim-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, which is why the writable buffer of `pattern`
    // is passed rather than a copy.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    // Removal errors are swallowed so that a half-deleted directory cannot throw from a destructor
    // during stack unwinding.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file yields an empty string, so callers searching the text simply find
  // nothing.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads until `count` bytes have come, the other end closes, or the
// patience runs out.
Bytes ReadBytes(int fd, std::size_t count, int patienceMs = kPatienceMs) {
  Bytes bytes;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
  while (bytes.size() < count && std::chrono::steady_clock::now() < giveUp) {
    pollfd p{fd, POLLIN, 0};
    // Polls in 100 ms slices so the deadline is rechecked even when no data comes; a timeout or an
    // interrupted poll just loops.
    if (poll(&p, 1, 100) <= 0) continue;
    uint8_t buffer[512];
    // The read is capped at the bytes still wanted, so anything past `count` stays in the
    // descriptor for the next call; NextLine depends on this to take one byte at a time.
    const ssize_t n = read(fd, buffer, std::min(sizeof buffer, count - bytes.size()));
    // End of file or an error ends the wait early, and the caller gets the short result: for
    // example 0 of 93 bytes.
    if (n <= 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}

// The simulator with its standard input and output on pipes of the test's.
class SimProcess {
 public:
  // The child gets the read end of `in` as standard input, the write end of `out` as standard
  // output and `errorFile` as standard error, then execs the simulator. If pipe or fork fails,
  // pid_ stays non-positive and Started() reports false.
  explicit SimProcess(const std::vector<std::string>& args, const std::filesystem::path& errorFile) {
    int out[2];
    int in[2];
    // Close-on-exec, so that no other child keeps the input open.
    if (pipe(out) != 0 || pipe2(in, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      const int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(err, STDERR_FILENO);
      close(out[0]);
      close(out[1]);
      // argv[0] is the simulator path itself, followed by the caller's arguments in order.
      std::vector<std::string> all = {VKM_SIM_PATH};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      // The pointers refer into `all`, which lives until execv replaces the process image.
      for (std::string& arg : all) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(VKM_SIM_PATH, argv.data());
      // Reached only if execv failed; _exit skips the parent's copied destructors and atexit
      // handlers.
      _exit(127);
    }
    // The parent closes the child's ends: without this, reading stdout_ would never see end of
    // file after the simulator exits.
    close(out[1]);
    close(in[0]);
    stdout_ = out[0];
    stdin_ = in[1];
  }

  ~SimProcess() {
    // Kills and reaps only a child that Wait has not already collected, so a test that stopped the
    // simulator does not signal a reused pid.
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (stdout_ >= 0) close(stdout_);
    // Closing input last also covers tests that never called CloseInput.
    CloseInput();
  }

  bool Started() const { return pid_ > 0 && stdout_ >= 0; }

  // The next line of standard output, without its line feed.
  std::string NextLine() {
    std::string line;
    while (true) {
      // Reads one byte at a time so the bytes after the line feed stay unread for the next call.
      const Bytes byte = ReadBytes(stdout_, 1);
      // An empty result means end of file or timeout; the partial line is returned, so a simulator
      // that failed to start yields an empty path.
      if (byte.empty() || byte[0] == '\n') return line;
      line += static_cast<char>(byte[0]);
    }
  }

  std::string RestOfOutput() {
    std::string text;
    while (true) {
      const Bytes byte = ReadBytes(stdout_, 1);
      // Ends only at end of file or when a byte does not come within the patience, so this waits
      // for the simulator to close its standard output.
      if (byte.empty()) return text;
      text += static_cast<char>(byte[0]);
    }
  }

  // Writes one command line and returns the answer to it.
  std::string Command(const std::string& line) {
    const std::string text = line + "\n";
    // A short or failed write is reported as an answer text the tests' expected strings never
    // match.
    if (write(stdin_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return "(not written)";
    return NextLine();
  }

  void CloseInput() {
    if (stdin_ >= 0) close(stdin_);
    // Setting -1 makes a second call, such as the destructor's, do nothing.
    stdin_ = -1;
  }

  // Exit status, or -1 when it did not exit normally.
  int Stop(int signal) {
    kill(pid_, signal);
    return Wait();
  }

  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    // Marks the child as reaped so the destructor will not kill it.
    exited_ = true;
    // Death by a signal gives -1, so Stop(SIGTERM) returning 0 shows the simulator handled SIGTERM
    // and exited normally with status 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int stdout_ = -1;
  int stdin_ = -1;
  bool exited_ = false;
};

int OpenPort(const std::string& path) {
  // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal; a negative
  // descriptor is returned unchanged.
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) return fd;
  termios settings{};
  tcgetattr(fd, &settings);
  // Raw mode stops the line discipline from editing or buffering binary frames; the speed is set
  // to 19200 in both directions.
  cfmakeraw(&settings);
  cfsetispeed(&settings, B19200);
  cfsetospeed(&settings, B19200);
  tcsetattr(fd, TCSANOW, &settings);
  return fd;
}

// Waits until the file holds `text`.
bool WaitForText(const std::filesystem::path& path, const std::string& text) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
  // Rereads the whole file every 20 ms; poll with no descriptors serves as a sleep.
  while (ReadFile(path).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    poll(nullptr, 0, 20);
  }
  return true;
}

// A single write call: a partial write counts as failure rather than being retried.
bool WriteAll(int fd, const Bytes& bytes) { return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()); }

TEST(SimulatorProcessTest, AnswersOverItsTerminalAcrossReopeningAndStopsCleanly) {
  TempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  const auto link = dir.Path() / "port";
  // The fault option targets command 12 on frame 1, which is what the stderr line checked at the
  // end of the test reports.
  SimProcess sim({"--link", link.string(), "--device-name", "TEST1", "--firmware", "0207", "--fault",
                  "echo-command@cmd:12:1"},
                 dir.Path() / "stderr");
  ASSERT_TRUE(sim.Started());
  // The simulator's first line of output is the path of its terminal.
  const std::string path = sim.NextLine();
  ASSERT_FALSE(path.empty()) << ReadFile(dir.Path() / "stderr");
  EXPECT_EQ(std::filesystem::read_symlink(link).string(), path);

  int port = OpenPort(link.string());
  ASSERT_GE(port, 0);
  ASSERT_TRUE(WriteAll(port, Cat(Text("BINARY\r"), {0x05, 0x05, 0x00, 0x00, 0xFB})));
  // A 93-byte reply is read, and PayloadOf must find an 88-byte payload for command 5 in it.
  const Bytes record = PayloadOf(ReadBytes(port, 93), 5, 88);
  ASSERT_EQ(record.size(), 88u);
  // The first nine bytes hold the device name followed by zero bytes.
  EXPECT_EQ(Bytes(record.begin(), record.begin() + 9), Cat(Text("TEST1"), Bytes(4, 0)));
  // The firmware option "0207" shows up as the 16-bit little-endian value 0x0207 at offset 20.
  EXPECT_EQ(GetLe(record, 20, 2), 0x0207u);
  close(port);

  // The configurator opens its port anew for every operation.
  for (int round = 0; round < 3; ++round) {
    // Later rounds open the real terminal path rather than the link; both must work.
    port = OpenPort(path);
    ASSERT_GE(port, 0);
    ASSERT_TRUE(WriteAll(port, Cat(Text("BINARY\r"), Request(12))));
    const Bytes reply = ReadBytes(port, 41);
    // Only the first command-12 request meets the planned fault; the rounds after it must get the
    // normal 36-byte payload.
    if (round == 0) {
      ASSERT_EQ(reply.size(), 41u);
      EXPECT_EQ(reply[1], 13) << "the planned fault";
    } else {
      EXPECT_EQ(PayloadOf(reply, 12, 36).size(), 36u) << "round " << round;
    }
    close(port);
  }

  EXPECT_EQ(sim.Stop(SIGTERM), 0) << ReadFile(dir.Path() / "stderr");
  // symlink_status is used so that a dangling link would still count as present.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link))) << "link removed";
  EXPECT_NE(ReadFile(dir.Path() / "stderr").find("echo-command on frame 1 with command 12"), std::string::npos);
}

TEST(SimulatorProcessTest, BadArgumentsEndWithStatusTwoAndAUsageText) {
  TempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  // The file holds only a header line, so --image must reject it as too short.
  std::ofstream(dir.Path() / "short.cnt") << "[VKMControllerConfiguration_v01.00]";
  const std::vector<std::vector<std::string>> cases = {
      {"--fault", "sometimes"},
      {"--bogus"},
      {"--image", (dir.Path() / "short.cnt").string()},
      {"--image", (dir.Path() / "missing.cnt").string()},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    SimProcess sim(args, dir.Path() / "stderr");
    ASSERT_TRUE(sim.Started());
    // Empty output shows the terminal path was never printed before the usage error.
    EXPECT_EQ(sim.RestOfOutput(), "") << "no terminal is offered";
    EXPECT_EQ(sim.Wait(), 2);
    EXPECT_NE(ReadFile(dir.Path() / "stderr").find("usage: vkm-sim"), std::string::npos);
  }
}

TEST(SimulatorProcessTest, CommandsOnStandardInputChangeWhatTheTerminalReports) {
  TempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  SimProcess sim({}, dir.Path() / "stderr");
  ASSERT_TRUE(sim.Started());
  const std::string path = sim.NextLine();
  ASSERT_FALSE(path.empty()) << ReadFile(dir.Path() / "stderr");

  EXPECT_EQ(sim.Command("state supply 99"), "ok");
  EXPECT_EQ(sim.Command("state bogus 1"), "error: unknown state field \"bogus\"");
  // Blank lines get no answer, so each answer still belongs to its command.
  EXPECT_EQ(sim.Command("\n \r\nstate battery 100"), "ok");
  EXPECT_EQ(sim.Command("state signal 40"), "error: signal takes 0..31, not \"40\"");
  EXPECT_EQ(sim.Command("key 0102030405060708"), "ok");
  EXPECT_EQ(sim.Command("gps 4 5 1.5 2.5 3.5 4.5 5.5 86399"), "ok");

  const int port = OpenPort(path);
  ASSERT_GE(port, 0);
  ASSERT_TRUE(WriteAll(port, Cat(Text("BINARY\r"), Request(12))));
  const Bytes state = PayloadOf(ReadBytes(port, 41), 12, 36);
  ASSERT_EQ(state.size(), 36u);
  // Offsets 22 and 24 of the command-12 payload carry the supply and battery values set above.
  EXPECT_EQ(state[22], 99);
  EXPECT_EQ(state[24], 100);
  ASSERT_TRUE(WriteAll(port, Request(14)));
  // The payload begins with the eight key bytes given to the "key" command.
  EXPECT_EQ(PayloadOf(ReadBytes(port, 17), 14, 12), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 3, 0, 0, 0}));
  ASSERT_TRUE(WriteAll(port, Request(21)));
  // The expected payload starts with the time 86399 as 4 little-endian bytes, followed by the
  // words the "gps" command's values must produce.
  const Bytes gps = Cat(Cat(Cat(Le(86399, 4), Le(0x3FC00000, 4)), Cat(Le(0x40200000, 4), Le(0x40600000, 4))),
                        Cat(Cat(Le(0x40900000, 4), Le(0x40B00000, 4)), {0x2C, 0, 0, 0}));
  EXPECT_EQ(PayloadOf(ReadBytes(port, 33), 21, 28), gps);
  close(port);
  EXPECT_EQ(sim.Stop(SIGTERM), 0) << ReadFile(dir.Path() / "stderr");
}

TEST(SimulatorProcessTest, AnUnpluggedSimulatorIsSilentAndItOutlivesItsStandardInput) {
  TempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  const auto log = dir.Path() / "stderr";
  SimProcess sim({"--verbose"}, log);
  ASSERT_TRUE(sim.Started());
  const std::string path = sim.NextLine();
  ASSERT_FALSE(path.empty()) << ReadFile(log);
  const int port = OpenPort(path);
  ASSERT_GE(port, 0);
  ASSERT_TRUE(WriteAll(port, Cat(Text("BINARY\r"), Request(5))));
  EXPECT_EQ(PayloadOf(ReadBytes(port, 93), 5, 88).size(), 88u);

  EXPECT_EQ(sim.Command("unplug"), "ok");
  ASSERT_TRUE(WriteAll(port, Request(12)));
  // Waiting for the log line ensures the request has actually reached the simulator before the
  // short 300 ms silence check starts.
  ASSERT_TRUE(WaitForText(log, "bytes lost: the cable is out")) << ReadFile(log);
  EXPECT_EQ(ReadBytes(port, 1, 300), Bytes{}) << "nothing is answered";

  EXPECT_EQ(sim.Command("plug"), "ok");
  ASSERT_TRUE(WriteAll(port, Request(5)));
  // A state record let through late would come first.
  EXPECT_EQ(PayloadOf(ReadBytes(port, 93), 5, 88).size(), 88u);
  // With --verbose every command that reaches the controller is logged, so the absence of "cmd 12"
  // shows the request was dropped.
  EXPECT_EQ(ReadFile(log).find("cmd 12"), std::string::npos) << "the lost request never reached the controller";

  // The simulator's standard input now reaches end of file, and it must keep serving the terminal.
  sim.CloseInput();
  ASSERT_TRUE(WaitForText(log, "standard input ended")) << ReadFile(log);
  ASSERT_TRUE(WriteAll(port, Request(5)));
  EXPECT_EQ(PayloadOf(ReadBytes(port, 93), 5, 88).size(), 88u) << "still serving";
  close(port);
  EXPECT_EQ(sim.Stop(SIGTERM), 0) << ReadFile(log);
}

}  // namespace
}  // namespace vkm::sim::test
