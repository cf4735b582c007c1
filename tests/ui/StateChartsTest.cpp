/*
 * Tests the state-charts window over a per-second sample history. The fixture writes an input
 * panel into a configuration image and fills a StateHistory, and OpenCharts shows a
 * TFormStateCharts over that history with a callback that derives each input's zone from the
 * image. The tests drive the span and input combo boxes with arrow keys and click the pause and
 * CSV buttons, then read the series through Shown(). Samples added after the window opens appear
 * only after a call to Refresh.
 */
#include "ui/StateCharts.h"

#include <QComboBox>
#include <QPushButton>
#include <QStringList>

#include "model/InputPanel.h"
#include "model/SectionTree.h"
#include "ui/EditorWindowFixture.h"

namespace vkm::test {
namespace {

// Times are in milliseconds, counted from a fixed start.
constexpr qint64 kStart = 1'700'000'000'000;
constexpr qint64 kSecond = 1000;
constexpr qint64 kMinute = 60 * kSecond;

// Inputs 1..7 as the panel shows them: input 5 in volts, active between
// 3 V and 6 V; the others in percent with no rule.
class StateChartsTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    InputPanel panel;
    panel.ComboBoxSensType = 1;
    panel.ComboBoxSensActLevel = 2;
    panel.TrackBarLoBarrier = 1365;
    panel.TrackBarHiBarrier = 2730;
    panel.MaskEditMinVal = "0";
    panel.MaskEditMaxVal = "1";
    // The panel is stored as the record of kNodeInput1 + 4, the fifth input.
    PanelToImage(panel, kNodeInput1 + 4, image_);
  }

  void TearDown() override {
    // The charts window is destroyed before the base fixture tears down, while the history and
    // dialogs it was given still exist.
    charts_.reset();
    EditorWindowTest::TearDown();
  }

  TFormStateCharts& OpenCharts() {
    charts_ = std::make_unique<TFormStateCharts>(
        history_, [this](int input) { return InputZoneOf(image_, input, input == 5 ? U("%") : U("В")); }, dialogs_);
    charts_->resize(900, 700);
    charts_->show();
    // Waiting until the window is exposed gives the strips their real width, which the span test
    // compares against.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(charts_.get()));
    return *charts_;
  }

  // A sample a second from `first`: supply rising 0.1 V a second from
  // 11.0 V, input 5 rising 100 a second from 0.
  void AddSeconds(int first, int count) {
    for (int i = first; i < first + count; ++i) {
      StateSample sample;
      sample.time = kStart + i * kSecond;
      // Supply is stored in tenths: 110 + i gives 11.0 V, then 11.1 V and so on. Input 1 stays at
      // 4095, which is shown as 100.
      sample.supply = static_cast<uint8_t>(110 + i);
      sample.battery = 90;
      sample.signal = 15;
      sample.levels[4] = static_cast<uint16_t>(100 * i);
      sample.levels[0] = 4095;
      history_.Add(sample);
    }
  }

  void Click(const char* name) { QTest::mouseClick(&Find<QPushButton>(charts_.get(), name), Qt::LeftButton); }

  // Each arrow key moves the selection one item, as a user's key press would, until the index is
  // reached.
  void Choose(const char* combo, int index) {
    QComboBox& box = Find<QComboBox>(charts_.get(), combo);
    box.setFocus();
    // The arrow keys step through the items as a user does.
    while (box.currentIndex() < index) QTest::keyClick(&box, Qt::Key_Down);
    while (box.currentIndex() > index) QTest::keyClick(&box, Qt::Key_Up);
  }

  static std::vector<double> Values(const std::vector<ChartPoint>& points) {
    std::vector<double> values;
    for (const ChartPoint& point : points) values.push_back(point.value);
    return values;
  }

  ConfigurationImage image_{};
  StateHistory history_;
  std::unique_ptr<TFormStateCharts> charts_;
};

TEST_F(StateChartsTest, OpensAsItsOwnWindowWithItsControls) {
  AddSeconds(0, 3);
  TFormStateCharts& charts = OpenCharts();
  EXPECT_EQ(charts.objectName(), "FormStateCharts");
  EXPECT_EQ(charts.windowTitle(), U("Графики состояния"));
  EXPECT_TRUE(charts.isWindow());
  EXPECT_FALSE(charts.isModal());
  QComboBox& span = Find<QComboBox>(&charts, "ComboBoxChartSpan");
  QStringList spans;
  for (int i = 0; i < span.count(); ++i) spans << span.itemText(i);
  EXPECT_EQ(spans, (QStringList{U("1 мин."), U("10 мин."), U("60 мин.")}));
  EXPECT_EQ(Find<QComboBox>(&charts, "ComboBoxChartInput").count(), 7);
  EXPECT_EQ(Find<QPushButton>(&charts, "ButtonChartPause").text(), U("Пауза"));
  EXPECT_EQ(Find<QPushButton>(&charts, "ButtonChartSaveCsv").text(), U("Сохранить CSV..."));
}

TEST_F(StateChartsTest, FollowsNewSamplesAndTheChosenInput) {
  AddSeconds(0, 5);
  TFormStateCharts& charts = OpenCharts();
  // The view ends at the newest sample and spans ten minutes, the second span item.
  EXPECT_EQ(charts.Shown().to, kStart + 4 * kSecond);
  EXPECT_EQ(charts.Shown().from, kStart + 4 * kSecond - 10 * kMinute);
  EXPECT_EQ(Values(charts.Shown().supply), (std::vector<double>{11.0, 11.1, 11.2, 11.3, 11.4}));
  EXPECT_EQ(Values(charts.Shown().level), (std::vector<double>{100, 100, 100, 100, 100}));  // input 1 at full scale

  AddSeconds(5, 2);
  // Refresh takes in the samples added since the window opened.
  charts.Refresh();
  EXPECT_EQ(charts.Shown().to, kStart + 6 * kSecond);
  EXPECT_EQ(charts.Shown().supply.size(), 7u);

  // Input 5, in volts: its level crosses 3 V (1365) and 6 V (2730) as it rises.
  Choose("ComboBoxChartInput", 4);
  const ChartSeries& shown = charts.Shown();
  EXPECT_EQ(shown.zone.input, 5);
  EXPECT_EQ(shown.zone.unit, U("В"));
  EXPECT_DOUBLE_EQ(shown.loValue, 3.0);
  EXPECT_DOUBLE_EQ(shown.hiValue, 6.0);
  EXPECT_EQ(shown.activeBands, (std::vector<ValueBand>{{3.0, 6.0}}));
  ASSERT_EQ(shown.level.size(), 7u);
  // Volts are raw × 9 / 4095, so 1365 gives 3.0 V and 2730 gives 6.0 V; at i = 3, the level 300
  // gives about 0.66 V.
  for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(shown.level[static_cast<std::size_t>(i)].value, 100.0 * i * 9 / 4095);
}

TEST_F(StateChartsTest, LevelCrossingTheThresholdsIsShownAgainstTheZone) {
  AddSeconds(0, 30);  // input 5 from 0 to 2900
  OpenCharts();
  Choose("ComboBoxChartInput", 4);
  int below = 0, inside = 0, above = 0;
  for (const ChartPoint& point : charts_->Shown().level) {
    (point.value < 3.0 ? below : point.value <= 6.0 ? inside : above)++;
  }
  // With 3 V at 1365 and 6 V at 2730, levels 0 to 1300 (14 samples) fall below the zone, 1400 to
  // 2700 (14) fall inside it, and 2800 and 2900 fall above it.
  EXPECT_EQ(below, 14);   // 0..1300
  EXPECT_EQ(inside, 14);  // 1400..2700
  EXPECT_EQ(above, 2);    // 2800, 2900
}

TEST_F(StateChartsTest, PauseHoldsTheViewUntilReleased) {
  AddSeconds(0, 5);
  TFormStateCharts& charts = OpenCharts();
  Click("ButtonChartPause");
  EXPECT_TRUE(Find<QPushButton>(&charts, "ButtonChartPause").isChecked());
  const std::vector<ChartPoint> before = charts.Shown().supply;

  AddSeconds(5, 10);
  charts.Refresh();
  EXPECT_EQ(charts.Shown().supply, before);
  // While paused, the end of the view stays at the last sample seen before the pause.
  EXPECT_EQ(charts.Shown().to, kStart + 4 * kSecond);

  // Another span while paused keeps the end of the view.
  Choose("ComboBoxChartSpan", 0);
  EXPECT_EQ(charts.Shown().to, kStart + 4 * kSecond);
  EXPECT_EQ(charts.Shown().from, kStart + 4 * kSecond - kMinute);
  EXPECT_EQ(charts.Shown().supply, before);

  Click("ButtonChartPause");
  // Releasing the pause jumps to the newest sample, and all 15 samples fit within ten minutes.
  EXPECT_EQ(charts.Shown().to, kStart + 14 * kSecond);
  EXPECT_EQ(charts.Shown().supply.size(), 15u);
}

TEST_F(StateChartsTest, SpanChoosesTheLastMinutes) {
  AddSeconds(0, 3 * 60 * 60);  // three hours
  TFormStateCharts& charts = OpenCharts();
  const qint64 end = kStart + (3 * 60 * 60 - 1) * kSecond;
  const struct {
    int index;
    qint64 span;
  } cases[] = {{0, kMinute}, {2, 60 * kMinute}, {1, 10 * kMinute}};
  for (const auto& c : cases) {
    Choose("ComboBoxChartSpan", c.index);
    const ChartSeries& shown = charts.Shown();
    EXPECT_EQ(shown.to, end);
    EXPECT_EQ(shown.from, end - c.span);
    ASSERT_FALSE(shown.supply.empty());
    EXPECT_GE(shown.supply.front().time, end - c.span);
    // Never more points than the strips have pixel columns.
    const int columns = Find<QWidget>(&charts, "ChartStrips").width();
    EXPECT_LE(shown.supply.size(), static_cast<std::size_t>(columns));
    // At one sample a second, a span of s seconds holds at most s + 1 samples.
    EXPECT_LE(shown.supply.size(), static_cast<std::size_t>(c.span / kSecond + 1));
  }
}

TEST_F(StateChartsTest, SavesTheWholeHistoryAsCsv) {
  AddSeconds(0, 25);
  OpenCharts();
  dialogs_.saveAnswer = Path("state.csv");
  Click("ButtonChartSaveCsv");
  ASSERT_EQ(dialogs_.Of("save").size(), 1u);
  EXPECT_TRUE(dialogs_.Of("warn").empty());
  const QStringList lines = QString::fromUtf8(FileBytes(Path("state.csv"))).split("\r\n");
  // Rows end in CRLF, so splitting leaves one empty string after the last row.
  ASSERT_EQ(lines.size(), 1 + 25 + 1);  // the header, the rows, nothing after the last line end
  EXPECT_EQ(lines.front(), CsvHeader());
  EXPECT_EQ(lines[1], CsvRow(history_.Samples().front()));
  EXPECT_EQ(lines[25], CsvRow(history_.Samples().back()));
  EXPECT_EQ(lines.back(), QString());
}

TEST_F(StateChartsTest, CancelledOrFailedSaveWritesNothing) {
  AddSeconds(0, 2);
  OpenCharts();
  // An empty answer stands for a cancelled dialog: nothing is written and no warning is shown.
  dialogs_.saveAnswer.clear();
  Click("ButtonChartSaveCsv");
  EXPECT_TRUE(dialogs_.Of("warn").empty());

  // The directory does not exist, so writing fails and exactly one warning follows.
  dialogs_.saveAnswer = Path("missing/state.csv");
  Click("ButtonChartSaveCsv");
  ASSERT_EQ(dialogs_.Of("warn").size(), 1u);
  EXPECT_EQ(dialogs_.Of("warn")[0].text, U("Невозможно сохранить файл"));
  EXPECT_FALSE(QFile::exists(Path("missing/state.csv")));
}

}  // namespace
}  // namespace vkm::test
