// The state history fed by the live monitor against the virtual controller:
// the simulator's state is changed while the monitor runs, and the history
// shows the change from the cycle after it on, in order and within bounds.

#include <QDateTime>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "link/SimulatorFixture.h"
#include "model/SectionTree.h"
#include "monitor/MainPanelControl.h"
#include "monitor/StateHistory.h"

namespace vkm {
namespace {

using Samples = std::vector<StateSample>;
using SampleTest = std::function<bool(const StateSample&)>;

class StateHistoryDeviceTest : public test::SimulatorTest {
 protected:
  // A monitor serving `node` that adds every state record it reads to a
  // history of `capacity`, and to a log of all of them for comparison.
  void Start(int node, std::size_t capacity) {
    sim_ = StartSimulator({});
    ASSERT_NE(sim_, nullptr);
    history_ = std::make_unique<StateHistory>(capacity);
    Select(node);
    monitor_ = std::make_unique<TMainPanelControl>(QString::fromStdString(sim_->Port()), snapshot_,
                                                   [this](MonitorCycle cycle) {
                                                     if (!cycle.state) return;
                                                     const StateSample sample = SampleOf(*cycle.state, cycle.stateTime);
                                                     const std::lock_guard<std::mutex> lock(mutex_);
                                                     history_->Add(sample);
                                                     all_.push_back(sample);
                                                   });
    monitor_->start();
  }

  void Select(int node) {
    MonitorSnapshot snapshot;
    snapshot.selectedNode = node;
    snapshot_.Publish(snapshot);
  }

  // Every sample the monitor has read so far.
  Samples All() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return all_;
  }

  Samples History() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return {history_->Samples().begin(), history_->Samples().end()};
  }

  // All samples, once `enough` says so (generous: only a broken monitor
  // waits long).
  Samples WaitUntil(const std::function<bool(const Samples&)>& enough) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp) {
      Samples samples = All();
      if (enough(samples)) return samples;
      QThread::msleep(10);
    }
    ADD_FAILURE() << "the monitor did not get there";
    return All();
  }

  Samples AtLeast(std::size_t count) {
    return WaitUntil([count](const Samples& samples) { return samples.size() >= count; });
  }

  // Sends the simulator `commands`, then waits for two samples that show
  // them all. No sample before the commands went out may show them; after
  // that, one record read while each command went out may still miss it,
  // and every later one must show them.
  void Change(const std::vector<std::string>& commands, const SampleTest& changed) {
    const auto before = static_cast<std::ptrdiff_t>(All().size());
    for (const std::string& command : commands) ASSERT_EQ(sim_->Command(command), "ok") << command;
    const Samples samples = WaitUntil(
        [&](const Samples& all) { return std::count_if(all.begin() + before, all.end(), changed) >= 2; });
    for (auto it = samples.begin(); it != samples.begin() + before; ++it) {
      EXPECT_FALSE(changed(*it)) << "sample " << it - samples.begin() << " before the change";
    }
    const auto first = std::find_if(samples.begin() + before, samples.end(), changed);
    EXPECT_LE(first - samples.begin(), before + static_cast<std::ptrdiff_t>(commands.size()))
        << "more records without the change than were under way";
    for (auto it = first; it != samples.end(); ++it) EXPECT_TRUE(changed(*it)) << "sample " << it - samples.begin();
  }

  void TearDown() override {
    monitor_.reset();
    test::SimulatorTest::TearDown();
  }

  test::SimulatorProcess* sim_ = nullptr;
  SharedSnapshot snapshot_;
  std::unique_ptr<TMainPanelControl> monitor_;
  std::mutex mutex_;
  std::unique_ptr<StateHistory> history_;
  Samples all_;
};

TEST_F(StateHistoryDeviceTest, HoldsEveryStateRecordInOrderWithTheScriptedChanges) {
  const qint64 start = QDateTime::currentMSecsSinceEpoch();
  Start(kNodeController, kDayOfSamples);
  ASSERT_FALSE(HasFatalFailure());

  // The simulator's own state: values drifting near their rest.
  const Samples first = AtLeast(2);
  ASSERT_GE(first.size(), 2u);
  EXPECT_NEAR(first[0].levels[0], 1000, 30);
  EXPECT_NEAR(first[0].supply, 126, 2);
  EXPECT_EQ(first[0].battery, 85);
  EXPECT_NEAR(first[0].signal, 21, 3);
  EXPECT_TRUE(first[0].temperaturePresent);
  EXPECT_EQ(first[0].outputs, 0);

  Change({"state input1 2000", "state supply 99"},
         [](const StateSample& s) { return s.levels[0] == 2000 && s.supply == 99; });
  Change({"state signal 7", "state outputs 5", "state inputs 3"},
         [](const StateSample& s) { return s.signal == 7 && s.outputs == 5 && s.inputs == 3; });
  Change({"state temperature -5"}, [](const StateSample& s) { return s.temperature == -5; });
  Change({"state temperature-present 0"}, [](const StateSample& s) { return !s.temperaturePresent; });

  // Other sections that read the state record add to the same history.
  const std::size_t onController = All().size();
  Select(kNodePower);
  Change({"state battery 254"}, [](const StateSample& s) { return s.battery == 254; });
  Select(kNodeInput1);
  AtLeast(All().size() + 2);
  monitor_->Stop();

  const Samples all = All();
  EXPECT_EQ(History(), all) << "nothing dropped below the bound";
  ASSERT_GT(all.size(), onController + 4);
  const StateSample& last = all.back();
  EXPECT_EQ(last.levels[0], 2000) << "a pinned level stays";
  EXPECT_EQ(last.supply, 99);
  EXPECT_EQ(last.signal, 7);
  EXPECT_EQ(last.outputs, 5);
  EXPECT_EQ(last.battery, 254);
  EXPECT_EQ(CsvRow(last).section(',', 10, 10), "") << "no temperature reported";

  // The times are the arrival times, in order.
  EXPECT_GE(all.front().time, start);
  EXPECT_LE(all.back().time, QDateTime::currentMSecsSinceEpoch());
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                             [](const StateSample& a, const StateSample& b) { return a.time < b.time; }));
}

TEST_F(StateHistoryDeviceTest, ASmallBoundKeepsOnlyTheNewest) {
  Start(kNodeController, 3);
  ASSERT_FALSE(HasFatalFailure());
  AtLeast(2);
  Change({"state outputs 1"}, [](const StateSample& s) { return s.outputs == 1; });
  AtLeast(All().size() + 3);
  monitor_->Stop();

  const Samples all = All();
  ASSERT_GE(all.size(), 6u);
  EXPECT_EQ(History(), Samples(all.end() - 3, all.end()));
  for (const StateSample& sample : History()) EXPECT_EQ(sample.outputs, 1) << "the oldest, before the change, went";
}

// A section that reads no state record adds nothing.
TEST_F(StateHistoryDeviceTest, TheGpsSectionAddsNothing) {
  Start(kNodeGps, kDayOfSamples);
  ASSERT_FALSE(HasFatalFailure());
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (monitor_->Cycles() < 3 && std::chrono::steady_clock::now() < giveUp) QThread::msleep(10);
  monitor_->Stop();
  ASSERT_GE(monitor_->Cycles(), 3);
  EXPECT_EQ(History().size(), 0u);
}

}  // namespace
}  // namespace vkm
