// "Сброс конфигурации": a shortened countdown that runs out, is cancelled,
// or loses the controller; what it shows on the way; and the ways out it
// refuses.

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "EditorWindowFixture.h"
#include "ModalDialogDriver.h"
#include "ui/UserDialogs.h"
#include "ui/dialogs/ClearConfigDialog.h"

namespace vkm::test {
namespace {

// The full warning that Label1 must show, compared through U() like the other Russian texts.
const char kWarning[] =
    "Через указанное время будет произведен сброс параметров конфигурации к заводским, пароль защиты конфигурации "
    "будет сброшен. Не отключайте контроллер от PC, связь не должна прерываться, иначе процедуру сброса придется "
    "повторить сначала.";

// What the dialog shows after each of its ticks.
struct Tick {
  // Text of the seconds label after the tick.
  QString seconds;
  // Value of the progress bar after the tick.
  int position;
  // Whether the dialog was still visible once the tick was handled.
  bool open;

  // Defaulted equality lets whole vectors of ticks be compared in one EXPECT_EQ.
  bool operator==(const Tick&) const = default;
};

// Lets googletest print a Tick in a failure message, as {1 Сек., 1, open}.
void PrintTo(const Tick& tick, std::ostream* out) {
  *out << '{' << tick.seconds.toStdString() << ", " << tick.position << ", " << (tick.open ? "open" : "closed") << '}';
}

class CountdownWatch {
 public:
  // The dialog is the connection's context object, so the lambda is no longer called once the
  // dialog is destroyed.
  explicit CountdownWatch(TFormClearConfig& dialog) : dialog_(dialog) {
    // Connected after the dialog's own handler, so it sees each tick's result.
    QObject::connect(&Find<QTimer>(&dialog, "Timer1"), &QTimer::timeout, &dialog, [this] {
      ticks.push_back({Find<QLabel>(&dialog_, "LabelCountDoenSec").text(),
                       Find<QProgressBar>(&dialog_, "ProgressBar1").value(), dialog_.isVisible()});
    });
  }

  // Runs the event loop until the dialog hides and gives up after patienceMs; false means the
  // dialog never closed.
  bool WaitForClose(int patienceMs = 10000) {
    return QTest::qWaitFor([this] { return !dialog_.isVisible(); }, patienceMs);
  }

  std::vector<Tick> ticks;

 private:
  // Referenced, not owned, so the dialog must outlive the watch.
  TFormClearConfig& dialog_;
};

// The tick expected while the count is still running, with the label and the bar at the same
// number: Open(2) is {"2 Сек.", 2, open}.
Tick Open(int seconds) { return {QString::number(seconds) + U(" Сек."), seconds, true}; }

TEST(ClearConfigDialog, ShowsItsTextsAndAFullBarWithoutATitleBarButton) {
  // Made with nullptr alone, the dialog counts from 1800 on a one-second timer and shows that
  // count on the label and on a full bar.
  TFormClearConfig dialog(nullptr);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), U("Сброс конфигурации"));
  EXPECT_EQ(dialog.size(), QSize(361, 161));
  auto& text = Find<QLabel>(&dialog, "Label1");
  EXPECT_EQ(text.text(), U(kWarning));
  EXPECT_TRUE(text.wordWrap());
  // The whole warning fits the window.
  EXPECT_GE(text.height(), text.heightForWidth(text.width()));
  auto& bar = Find<QProgressBar>(&dialog, "ProgressBar1");
  EXPECT_EQ(bar.minimum(), 0);
  EXPECT_EQ(bar.maximum(), 1800);
  EXPECT_EQ(bar.value(), 1800);
  EXPECT_EQ(Find<QLabel>(&dialog, "LabelCountDoenSec").text(), U("1800 Сек."));
  EXPECT_EQ(Find<QPushButton>(&dialog, "Button1").text(), U("Отмена"));
  EXPECT_EQ(Find<QTimer>(&dialog, "Timer1").interval(), 1000);
  EXPECT_TRUE(Find<QTimer>(&dialog, "Timer1").isActive());
  // The title bar has no close button and no system menu, so it offers no way out, but the caption
  // stays.
  const Qt::WindowFlags flags = dialog.windowFlags();
  EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_FALSE(dialog.Completed());
}

TEST(ClearConfigDialog, CompletesOnTheTickAfterTheOneShowingZero) {
  // Two seconds, and a monitor that always reports a connection.
  TFormClearConfig dialog([] { return true; }, nullptr, 2);
  dialog.show();
  CountdownWatch watch(dialog);
  ASSERT_TRUE(watch.WaitForClose());
  // Three ticks for two seconds: the first shows 1, the second shows 0 while the dialog is still
  // open, and only the third closes it, leaving "0 Сек." and an empty bar.
  EXPECT_EQ(watch.ticks, (std::vector<Tick>{Open(1), Open(0), {U("0 Сек."), 0, false}}));
  EXPECT_TRUE(dialog.Completed());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The timer is stopped, so no tick arrives after the close.
  EXPECT_FALSE(Find<QTimer>(&dialog, "Timer1").isActive());
}

TEST(ClearConfigDialog, WithoutAMonitorTheConnectionIsNotAsked) {
  // No monitor and one second: a tick showing 0, then the closing tick, so the dialog completes as
  // it does with a connected monitor.
  TFormClearConfig dialog(nullptr, nullptr, 1);
  dialog.show();
  CountdownWatch watch(dialog);
  ASSERT_TRUE(watch.WaitForClose());
  EXPECT_EQ(watch.ticks.size(), 2u);
  EXPECT_TRUE(dialog.Completed());
}

TEST(ClearConfigDialog, CancelEndsItIncomplete) {
  TFormClearConfig dialog([] { return true; }, nullptr, 5);
  dialog.show();
  CountdownWatch watch(dialog);
  // Waits for the first tick so the cancel lands in a running count.
  ASSERT_TRUE(QTest::qWaitFor([&watch] { return !watch.ticks.empty(); }, 5000));
  QTest::mouseClick(&Find<QPushButton>(&dialog, "Button1"), Qt::LeftButton);
  // Cancel hides the dialog at once, without waiting for a tick.
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(dialog.Completed());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(Find<QTimer>(&dialog, "Timer1").isActive());
}

TEST(ClearConfigDialog, ALostConnectionEndsItIncompleteOnTheNextTick) {
  // Lost while counting, and lost just when the count has run out.
  for (const int lostAfterTick : {1, 2}) {
    SCOPED_TRACE(lostAfterTick);
    bool connected = true;
    TFormClearConfig dialog([&connected] { return connected; }, nullptr, 2);
    dialog.show();
    CountdownWatch watch(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<int>(watch.ticks.size()) == lostAfterTick; }, 5000));
    // The connection drops right after the tick showing 1 in the first case, or 0 in the second;
    // with 0 shown, the next tick would otherwise have completed the reset.
    connected = false;
    ASSERT_TRUE(watch.WaitForClose());
    // Exactly one more tick follows, the one that closes the dialog.
    ASSERT_EQ(static_cast<int>(watch.ticks.size()), lostAfterTick + 1);
    // The closing tick counts nothing down.
    const Tick last = watch.ticks.back();
    // For lostAfterTick 1 the last tick is {"1 Сек.", 1, closed}, so the label and the bar still
    // show the last count.
    EXPECT_EQ(last, (Tick{Open(2 - lostAfterTick).seconds, 2 - lostAfterTick, false}));
    EXPECT_FALSE(dialog.Completed());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
}

TEST(ClearConfigDialog, NeitherEscapeNorACloseRequestEndsIt) {
  // Thirty seconds, so no tick can end the dialog during the test.
  TFormClearConfig dialog([] { return true; }, nullptr, 30);
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());
  // close() returns false: the close request is refused and the dialog stays up.
  EXPECT_FALSE(dialog.close());
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(Find<QTimer>(&dialog, "Timer1").isActive());
}

TEST(ClearConfigDialog, TheWindowLearnsWhetherTheCountRanOut) {
  StandardDialogs dialogs;
  {
    const auto driver = WhenShown<TFormClearConfig>([](TFormClearConfig& dialog) {
      QTest::mouseClick(&Find<QPushButton>(&dialog, "Button1"), Qt::LeftButton);
    });
    // Cancelled, so the window is told the count did not run out.
    EXPECT_FALSE(dialogs.RunFactoryResetCountdown(nullptr, [] { return true; }));
  }
  int asked = 0;
  // No driver here: the monitor reports no connection, so the first tick ends the dialog without
  // anyone touching it.
  EXPECT_FALSE(dialogs.RunFactoryResetCountdown(nullptr, [&asked] {
    ++asked;
    return false;
  }));
  // Asked once: there is no check before the first tick, and none after the check that failed.
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace vkm::test
