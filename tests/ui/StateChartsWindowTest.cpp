// The chart window opened from the main window: its menu, its shortcut, and
// the history the monitor feeds it while the controller changes.

#include <QComboBox>
#include <QImage>
#include <QMenuBar>

#include "LiveWindowFixture.h"
#include "model/SectionTree.h"
#include "ui/StateCharts.h"

namespace vkm::test {
namespace {

using StateChartsWindowTest = LiveWindowTest;

TEST_F(StateChartsWindowTest, TheViewMenuOpensTheChartsThatFollowTheController) {
  SimulatorProcess& simulator = StartSimulator();
  OpenOn(Link());
  QStringList menus;
  for (QAction* menu : Window().menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus, (QStringList{U("Файл"), U("Настройка"), U("Контроллер"), U("Вид"), "?"}));
  EXPECT_EQ(Action("ShowStateCharts").shortcut(), QKeySequence(Qt::Key_F9));

  Action("ShowStateCharts").trigger();
  auto* charts = Window().findChild<TFormStateCharts*>("FormStateCharts");
  ASSERT_NE(charts, nullptr);
  EXPECT_TRUE(charts->isVisible());
  EXPECT_TRUE(charts->isWindow()) << "beside the main window, not inside it";
  ASSERT_TRUE(Eventually([charts] { return charts->Shown().supply.size() >= 2; }));

  // The series are drawn, not only computed: on the one-minute span the
  // signal's ink is in the right half of the plots, where neither titles
  // nor scales stand.
  charts->findChild<QComboBox*>("ComboBoxChartSpan")->setCurrentIndex(0);
  ASSERT_TRUE(Eventually([charts] { return charts->Shown().signal.size() >= 6; }));
  const QImage shot = charts->grab().toImage();
  int inked = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = shot.width() / 2; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      // The signal's blue, also where it blends into the background.
      if (c.blue() - c.red() > 60 && c.blue() - c.green() > 40) ++inked;
    }
  }
  EXPECT_GT(inked, 5) << "no line of the signal strip is drawn";

  // A supply that sags shows in the chart.
  ASSERT_EQ(simulator.Command("state supply 95"), "ok");
  EXPECT_TRUE(Eventually([charts] {
    return !charts->Shown().supply.empty() && qAbs(charts->Shown().supply.back().value - 9.5) < 1e-6;
  }));
  // Other sections with a state record feed the history too; the GPS one does not.
  Window().SelectNode(kNodePower);
  ASSERT_EQ(simulator.Command("state supply 131"), "ok");
  EXPECT_TRUE(Eventually([charts] {
    return !charts->Shown().supply.empty() && qAbs(charts->Shown().supply.back().value - 13.1) < 1e-6;
  }));
}

}  // namespace
}  // namespace vkm::test
