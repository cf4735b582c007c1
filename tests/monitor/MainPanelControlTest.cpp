// The monitor thread against the virtual controller over a pseudo-terminal:
// what each cycle asks for, what it hands on, and how it stops.

#include <QThread>
#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

#include "link/SimulatorFixture.h"
#include "model/SectionTree.h"
#include "monitor/MainPanelControl.h"

namespace vkm {
namespace {

// The simulator's command codes, as its log names them.
constexpr int kIdentifyCommand = 5;
constexpr int kStateCommand = 12;
constexpr int kKeyReaderCommand = 14;
constexpr int kPasswordCommand = 17;
constexpr int kGpsCommand = 21;

// Runs one TMainPanelControl at a time against a simulator from SimulatorTest and collects every
// MonitorCycle it hands on into cycles_, under mutex_.
class MonitorTest : public test::SimulatorTest {
 protected:
  // A monitor on `port` serving `node`; its cycles are collected.
  TMainPanelControl& Start(const std::string& port, int node, std::array<uint8_t, 9> password = {}) {
    // The snapshot is published before the monitor is built, so even its first cycle sees the
    // chosen node and password.
    MonitorSnapshot snapshot;
    snapshot.selectedNode = node;
    snapshot.password = password;
    snapshot_.Publish(snapshot);
    // The callback runs on the monitor's thread, hence the lock around the shared vector.
    monitor_ = std::make_unique<TMainPanelControl>(QString::fromStdString(port), snapshot_, [this](MonitorCycle cycle) {
      const std::lock_guard<std::mutex> lock(mutex_);
      cycles_.push_back(std::move(cycle));
    });
    monitor_->start();
    return *monitor_;
  }

  // The cycles so far, once `enough` says so (generous: only a broken
  // monitor waits long).
  std::vector<MonitorCycle> WaitUntil(const std::function<bool(const std::vector<MonitorCycle>&)>& enough) {
    // Polls every 10 ms, testing under the lock. On timeout it records a failure and returns an
    // empty vector, which the callers' size assertions then catch.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp) {
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (enough(cycles_)) return cycles_;
      }
      QThread::msleep(10);
    }
    ADD_FAILURE() << "the monitor did not get there";
    return {};
  }

  // The first `count` cycles.
  std::vector<MonitorCycle> Cycles(std::size_t count) {
    std::vector<MonitorCycle> cycles = WaitUntil([count](const auto& all) { return all.size() >= count; });
    // More cycles may have arrived by the time the wait returns; keeping only the first count
    // fixes what the checks see.
    cycles.resize(std::min(cycles.size(), count));
    return cycles;
  }

  void TearDown() override {
    // The monitor is stopped before the simulator fixture tears down, so its thread no longer uses
    // the port.
    monitor_.reset();
    test::SimulatorTest::TearDown();
  }

  // Holds the node and password the monitor reads.
  SharedSnapshot snapshot_;
  std::unique_ptr<TMainPanelControl> monitor_;
  std::mutex mutex_;
  std::vector<MonitorCycle> cycles_;
};

// Each section runs against a fresh simulator. The second cycle is checked, and only the display
// belonging to that section may be filled.
TEST_F(MonitorTest, EachSectionGetsItsOwnRequestsAndDecodedDisplays) {
  struct Case {
    int node;
    std::vector<int> requests;  // after the identification
  };
  const Case cases[] = {
      {kNodeController, {kStateCommand}}, {kNodeGsm, {}},   {kNodeClock, {kStateCommand}},
      {kNodePower, {kStateCommand}},      {kNodeGps, {kGpsCommand}}, {kNodeInput1 + 4, {kStateCommand}},
      {kNodeArmIn, {kPasswordCommand, kKeyReaderCommand}},
  };
  for (const Case& c : cases) {
    test::SimulatorProcess* simulator = StartSimulator({});
    ASSERT_NE(simulator, nullptr);
    // Cleared without the lock while no monitor runs: the previous one was reset at the end of the
    // last case.
    cycles_.clear();
    Start(simulator->Port(), c.node);
    const std::vector<MonitorCycle> cycles = Cycles(2);
    // Stopping the monitor before reading the log keeps the command list from growing while it is
    // compared.
    monitor_.reset();
    ASSERT_EQ(cycles.size(), 2u);
    const MonitorCycle& cycle = cycles[1];
    EXPECT_EQ(cycle.node, c.node);
    EXPECT_EQ(cycle.identification, Identification::Supported) << c.node;
    EXPECT_EQ(cycle.identity.iDeviceNameLabel, "VKM410");
    EXPECT_TRUE(cycle.portAnswered);
    EXPECT_FALSE(cycle.actionName) << c.node;
    EXPECT_EQ(cycle.dashboard.has_value(), c.node == kNodeController);
    EXPECT_EQ(cycle.power.has_value(), c.node == kNodePower);
    EXPECT_EQ(cycle.inputLevel.has_value(), c.node == kNodeInput1 + 4);
    EXPECT_EQ(cycle.pcClock.has_value(), c.node == kNodeClock);
    EXPECT_EQ(cycle.controllerClock.has_value(), c.node == kNodeClock);
    EXPECT_EQ(cycle.gps.has_value(), c.node == kNodeGps);
    EXPECT_EQ(cycle.keyReader.has_value(), c.node == kNodeArmIn);

    // Identify, then exactly the section's requests, every cycle.
    std::vector<int> expected;
    // The expected log for two cycles is identify followed by the section's requests; for Arm In
    // that gives 5, 17, 14, 5, 17, 14.
    for (int n = 0; n < 2; ++n) {
      expected.push_back(kIdentifyCommand);
      expected.insert(expected.end(), c.requests.begin(), c.requests.end());
    }
    std::vector<int> commands = simulator->Commands();
    // The monitor may have begun a third cycle before it stopped, so the log is cut to the length
    // expected for two.
    commands.resize(std::min(commands.size(), expected.size()));
    EXPECT_EQ(commands, expected) << "section " << c.node;
  }
}

// A port that cannot be opened fails identification on every cycle. The monitor keeps running and
// hands on the dash placeholder identity, an empty black action name and a status text about
// opening the port, without ever reporting a loss.
TEST_F(MonitorTest, NoControllerShowsThePlaceholderAndKeepsTrying) {
  TMainPanelControl& monitor = Start(Path("no-such-port").string(), kNodeController);
  const std::vector<MonitorCycle> cycles = Cycles(3);
  ASSERT_EQ(cycles.size(), 3u);
  for (const MonitorCycle& cycle : cycles) {
    EXPECT_EQ(cycle.identification, Identification::Failed);
    EXPECT_FALSE(cycle.portAnswered);
    EXPECT_EQ(cycle.identity.iDeviceNameLabel, "--------");
    EXPECT_EQ(cycle.identity.VersionText(), "--------.--.--");
    ASSERT_TRUE(cycle.actionName);
    EXPECT_EQ(cycle.actionName->first, "");
    EXPECT_EQ(cycle.actionName->second, TextColour::Black);
    EXPECT_TRUE(cycle.statusText.startsWith("Невозможно открыть ")) << cycle.statusText.toStdString();
    EXPECT_FALSE(cycle.dashboard);
    EXPECT_FALSE(cycle.lostController);
  }
  EXPECT_FALSE(monitor.Connected());
}

// A wrong device name and a wrong firmware version both leave the monitor connected, but no state
// request is sent.
TEST_F(MonitorTest, AnUnsupportedControllerIsNamedInRedAndNotAskedForItsState) {
  struct Case {
    std::vector<std::string> args;
    Identification expected;
    QString message;
  };
  const Case cases[] = {
      {{"--device-name", "VKM999"}, Identification::DeviceUnsupported, "Устройство VKM999 не поддерживается"},
      {{"--firmware", "0101"}, Identification::VersionUnsupported, "Версия G.01.01 не поддерживается"},
  };
  for (const Case& c : cases) {
    test::SimulatorProcess* simulator = StartSimulator(c.args);
    ASSERT_NE(simulator, nullptr);
    cycles_.clear();
    TMainPanelControl& monitor = Start(simulator->Port(), kNodeController);
    const std::vector<MonitorCycle> cycles = Cycles(2);
    EXPECT_TRUE(monitor.Connected());
    monitor_.reset();
    ASSERT_EQ(cycles.size(), 2u);
    EXPECT_EQ(cycles[1].identification, c.expected);
    ASSERT_TRUE(cycles[1].actionName);
    EXPECT_EQ(cycles[1].actionName->first, c.message);
    EXPECT_EQ(cycles[1].actionName->second, TextColour::Red);
    EXPECT_FALSE(cycles[1].dashboard);
    EXPECT_EQ(simulator->CountFrames(kStateCommand), 0);
  }
}

// After the simulator stops, the wait needs the loss cycle plus two more, and exactly one
// collected cycle may carry lostController.
TEST_F(MonitorTest, ALostControllerIsReportedOnceAndTheNextCyclesShowItGone) {
  test::SimulatorProcess* simulator = StartSimulator({});
  ASSERT_NE(simulator, nullptr);
  TMainPanelControl& monitor = Start(simulator->Port(), kNodeGps);
  ASSERT_EQ(Cycles(1).size(), 1u);
  EXPECT_TRUE(monitor.Connected());
  simulator->Stop();
  // Three failed cycles after the loss.
  const std::vector<MonitorCycle> cycles = WaitUntil([](const std::vector<MonitorCycle>& all) {
    const auto loss = std::find_if(all.begin(), all.end(), [](const MonitorCycle& c) { return c.lostController; });
    // end - loss counts the loss cycle itself, so 3 means it and two cycles after it.
    return loss != all.end() && all.end() - loss >= 3;
  });
  int lost = 0;
  for (const MonitorCycle& cycle : cycles) lost += cycle.lostController ? 1 : 0;
  EXPECT_EQ(lost, 1);
  EXPECT_FALSE(monitor.Connected());
}

// The simulator's image holds a password. Without it the monitor never sends the key reader
// request and reports the refusal; with the matching password it reads the key.
TEST_F(MonitorTest, TheKeyReaderNeedsThePasswordTheControllerHolds) {
  test::SimulatorProcess* simulator =
      StartSimulator({"--image", ImageFile("secret.cnt", test::WithPassword(FactoryImage(), "s3cret"))});
  ASSERT_NE(simulator, nullptr);
  Start(simulator->Port(), kNodeArmIn);
  std::vector<MonitorCycle> cycles = Cycles(2);
  monitor_.reset();
  ASSERT_EQ(cycles.size(), 2u);
  ASSERT_TRUE(cycles[1].keyReader);
  EXPECT_TRUE(cycles[1].keyReader->passwordRefused);
  EXPECT_EQ(simulator->CountFrames(kKeyReaderCommand), 0);

  cycles_.clear();
  // The same simulator is reused, so only the password differs between the runs; it is padded with
  // zeros to nine bytes.
  Start(simulator->Port(), kNodeArmIn, {'s', '3', 'c', 'r', 'e', 't', 0, 0, 0});
  cycles = Cycles(2);
  monitor_.reset();
  ASSERT_EQ(cycles.size(), 2u);
  ASSERT_TRUE(cycles[1].keyReader);
  EXPECT_FALSE(cycles[1].keyReader->passwordRefused);
  EXPECT_FALSE(cycles[1].keyReader->readFailed);
  EXPECT_GT(simulator->CountFrames(kKeyReaderCommand), 0);
}

TEST_F(MonitorTest, StopWaitsForTheCycleUnderWayAndLeavesThePortFree) {
  test::SimulatorProcess* simulator = StartSimulator({"--line-rate"});
  ASSERT_NE(simulator, nullptr);
  Start(simulator->Port(), kNodeController);
  ASSERT_EQ(Cycles(1).size(), 1u);
  // Somewhere in the middle of the next exchange.
  QThread::msleep(30);
  // Stop must return only once the thread has finished the exchange in progress, which isFinished
  // confirms.
  monitor_->Stop();
  EXPECT_TRUE(monitor_->isFinished());

  // The port is the next user's at once: an identification goes through.
  class Report : public OperationReport {
   public:
    // A report that discards status and progress, which is all TReadData needs here.
    void ShowStatus(const QString&, TextColour) override {}
    void SetProgressMaximum(int) override {}
    void SetProgress(int) override {}
  } report;
  IdentityRecord record{};
  // A fresh worker reads kIdentitySize bytes into record over the same port; a result of 0 shows
  // the monitor let the port go.
  TReadData worker({OperationKind::ReadIdentity, 0, record.data(), kIdentitySize},
                   QString::fromStdString(simulator->Port()), report);
  worker.start();
  worker.wait();
  EXPECT_EQ(worker.Result(), 0);
}

}  // namespace
}  // namespace vkm
