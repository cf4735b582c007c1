// The configuration history in the window: what its device actions keep,
// the history's window (open an entry, compare with it, the bound), the
// read before programming, and a history that cannot be written.

#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "LiveWindowFixture.h"
#include "files/ConfigurationHistory.h"
#include "link/HistorySettings.h"
#include "link/KeptHistory.h"
#include "link/StatusTextLiterals.h"
#include "model/ConfigurationDiff.h"
#include "model/FactoryImage.h"
#include "model/SectionEdits.h"
#include "model/SectionTree.h"
#include "ui/QtText.h"

namespace vkm::test {
namespace {

namespace fs = std::filesystem;

// The simulator reports this IMEI, and the history files the controller's entries under it.
constexpr char kImei[] = "861234567890123";

class HistoryWindowTest : public LiveWindowTest {
 protected:
  // Lists the entries kept under that controller's name, newest first, each as its action word and
  // image.
  static std::vector<KeptEntry> Kept(const std::string& controller) { return KeptIn(HistoryDirectory(), controller); }

  QLabel& ActionName() { return Control<QLabel>(kNodeController, "ActionName"); }

  // Each call triggers the action again and throws if no history window is then visible.
  QWidget& HistoryWindow() {
    Action("ConfigurationHistory").trigger();
    auto* shown = Window().findChild<QWidget*>("FormHistory");
    if (!shown || !shown->isVisible()) throw std::runtime_error("no history window");
    return *shown;
  }

  // This is null until a comparison has opened the differences window.
  QWidget* DifferencesWindow() { return Window().findChild<QWidget*>("FormDifferences"); }

  // The editor's image as if edited, with no panel of values in view to
  // store over it.
  void SetEditorImage(const ConfigurationImage& image) {
    Window().SelectNode(kNodeController);
    Window().Document().image = image;
  }

  static QStringList Row(const QTableWidget& list, int row) {
    QStringList cells;
    for (int column = 0; column < list.columnCount(); ++column) cells << CellText(list, row, column);
    return cells;
  }

  static void ClickRow(QTableWidget& list, int row) {
    const QModelIndex index = list.model()->index(row, 0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualRect(index).center());
  }

};

// A read keeps two entries, the controller's image under the IMEI and the replaced editor image
// under "editor". Program, reconfigure and factory each add one more under the IMEI.
TEST_F(HistoryWindowTest, EachActionKeepsWhatTheControllerNowHoldsAndAReadWhatTheEditorHeld) {
  StartSimulator({"--imei", kImei, "--image", ImageFile("controller.cnt", MarkedImage())});
  OpenOn(Link());
  // The editor holds EditedImage, so the read has an unsaved edit to keep before replacing it.
  SetEditorImage(EditedImage());

  QTest::keyClick(&Window(), Qt::Key_F6);
  EXPECT_EQ(ActionName().text(), U(kDataRead));
  EXPECT_EQ(Kept(kImei), (std::vector<KeptEntry>{{"read", MarkedImage()}}));
  EXPECT_EQ(Kept("editor"), (std::vector<KeptEntry>{{"editor", EditedImage()}})) << "an unsaved edit survives the read";

  // The read replaced the editor's image, so EditedImage is set again as the data to program.
  SetEditorImage(EditedImage());
  QTest::keyClick(&Window(), Qt::Key_F5);
  EXPECT_EQ(ActionName().text(), U(kRestarting));
  WaitForStart();  // the actions come back after the restart delay
  Action("Reconfigurate").trigger();
  Action("FactoryConfig").trigger();
  // Newest first: program and reconfigure keep the image written, and factory keeps the factory
  // image.
  EXPECT_EQ(Kept(kImei), (std::vector<KeptEntry>{{"factory", FactoryImage()},
                                                  {"reconfigure", EditedImage()},
                                                  {"program", EditedImage()},
                                                  {"read", MarkedImage()}}));
  // A comparison and reading the IMEI keep nothing.
  QTest::keyClick(&Window(), Qt::Key_F7);
  Action("ReadIMEICode").trigger();
  // The comparison and the IMEI read left both folders as they were.
  EXPECT_EQ(Kept(kImei).size(), 4u);
  EXPECT_EQ(Kept("editor").size(), 1u);

  // An open history window shows each entry as it is kept.
  QWidget& history = HistoryWindow();
  auto& entries = Find<QTableWidget>(&history, "HistoryEntries");
  EXPECT_EQ(entries.rowCount(), 4);
  // The new read shows up at the top of the open window's table at once.
  QTest::keyClick(&Window(), Qt::Key_F6);
  EXPECT_EQ(entries.rowCount(), 5);
  EXPECT_EQ(CellText(entries, 0, 1), U("Чтение"));
}

TEST_F(HistoryWindowTest, ReadBeforeProgrammingKeepsWhatAWriteReplaces) {
  StartSimulator({"--imei", kImei, "--image", ImageFile("controller.cnt", MarkedImage())});
  OpenOn(Link());
  // The option is a checkable action that starts unchecked.
  QAction& option = Action("ReadBeforeProgramming");
  EXPECT_TRUE(option.isCheckable());
  EXPECT_FALSE(option.isChecked()) << "off until asked for";
  option.trigger();
  // Triggering it stores the setting, which LoadHistorySettings then reads back.
  EXPECT_TRUE(LoadHistorySettings().readBeforeProgramming) << "the setting outlives the window";

  SetEditorImage(EditedImage());
  QTest::keyClick(&Window(), Qt::Key_F5);
  EXPECT_EQ(ActionName().text(), U(kRestarting));
  // The backup is the controller's image from before the write, kept before the program entry,
  // which is why it comes second in this newest-first list.
  EXPECT_EQ(Kept(kImei), (std::vector<KeptEntry>{{"program", EditedImage()}, {"backup", MarkedImage()}}));

  // The next window starts with the option as it was left.
  window_.reset();
  OpenOn(Link());
  EXPECT_TRUE(Action("ReadBeforeProgramming").isChecked());
}

// Writes three entries straight into the history a day back, an editor entry and then a read and a
// program an hour apart, before opening a window with no simulator.
class HistoryBrowsingTest : public HistoryWindowTest {
 protected:
  void SetUp() override {
    HistoryWindowTest::SetUp();
    ConfigurationHistory history(HistoryDirectory());
    const auto day = std::chrono::system_clock::now() - std::chrono::hours(24);
    // Keep yields no value when the entry is written; any returned value aborts the setup. The
    // empty controller and model file it under the editor's history.
    ASSERT_EQ(history.Keep({}, {}, HistoryAction::EditorReplaced, EditedImage(), day), std::nullopt);
    ASSERT_EQ(history.Keep(kImei, "VKM410 G", HistoryAction::Read, MarkedImage(), day + std::chrono::hours(1)),
              std::nullopt);
    ASSERT_EQ(history.Keep(kImei, "VKM410 G", HistoryAction::Program, EditedImage(), day + std::chrono::hours(2)),
              std::nullopt);
    // entries_[0] is the program entry with EditedImage, and entries_[1] is the read with
    // MarkedImage.
    entries_ = history.Entries(kImei);
    editorTime_ = history.Entries(kEditorHistory).front().time;
    OpenStarted();
  }

  QTableWidget& Controllers(QWidget& history) { return Find<QTableWidget>(&history, "HistoryControllers"); }
  QTableWidget& Entries(QWidget& history) { return Find<QTableWidget>(&history, "HistoryEntries"); }

  std::vector<HistoryEntry> entries_;  // the controller's, newest first
  std::string editorTime_;
};

TEST_F(HistoryBrowsingTest, TheWindowListsControllersAndTheirEntriesByTime) {
  QWidget& history = HistoryWindow();
  EXPECT_EQ(history.windowTitle(), U("История конфигураций"));
  EXPECT_FALSE(history.isModal());
  QTableWidget& controllers = Controllers(history);
  ASSERT_EQ(controllers.rowCount(), 2);
  // The IMEI's controller comes first because its newest entry is two hours after the editor's.
  // Its columns are the name, the model and the newest time.
  EXPECT_EQ(Row(controllers, 0), QStringList({kImei, "VKM410 G", Q(entries_[0].time)}));
  EXPECT_EQ(Row(controllers, 1), QStringList({U("Редактор"), "", Q(editorTime_)}));

  QTableWidget& entries = Entries(history);
  ASSERT_EQ(entries.rowCount(), 2) << "the newest controller is chosen";
  EXPECT_EQ(Row(entries, 0), QStringList({Q(entries_[0].time), U("Программирование")}));
  EXPECT_EQ(Row(entries, 1), QStringList({Q(entries_[1].time), U("Чтение")}));

  // Choosing the editor's row lists its single entry instead.
  ClickRow(controllers, 1);
  ASSERT_EQ(entries.rowCount(), 1);
  EXPECT_EQ(Row(entries, 0), QStringList({Q(editorTime_), U("Редактор перед заменой")}));
}

TEST_F(HistoryBrowsingTest, AnEntryOpensIntoTheEditorAndTheEditorsContentIsKept) {
  SetEditorImage(MarkedImage());  // an unsaved edit
  QWidget& history = HistoryWindow();
  // Row 0 is the program entry holding EditedImage.
  ClickRow(Entries(history), 0);
  QTest::mouseClick(&Find<QPushButton>(&history, "OpenHistoryEntry"), Qt::LeftButton);

  EXPECT_EQ(Window().Document().image, EditedImage());
  // The proposed name joins the IMEI, a dash and the entry's file name.
  EXPECT_EQ(Window().StatusPanelText(0), Q(std::string(kImei) + "-" + entries_[0].file.filename().string()))
      << "a save proposes a name of its own, outside the history";
  // Opening kept the replaced MarkedImage as the editor's newest entry, next to the older one.
  ASSERT_EQ(Kept("editor").size(), 2u);
  EXPECT_EQ(Kept("editor").front(), (KeptEntry{"editor", MarkedImage()}));
  EXPECT_EQ(Controllers(history).rowCount(), 2);
  // The editor's row moves to the top, since its newest entry is now the latest.
  EXPECT_EQ(CellText(Controllers(history), 0, 0), U("Редактор")) << "the list shows the new entry at once";
}

TEST_F(HistoryBrowsingTest, AnEntryComparesWithTheEditorEditsIncluded) {
  Window().SelectNode(kNodeSim1);
  auto& pin = Control<QLineEdit>(kNodeSim1, "MaskEditPIN");
  QTest::mouseClick(&pin, Qt::LeftButton);
  // The PIN is typed into the panel but not stored, so the comparison must take the panel's values
  // into the editor's side.
  QTest::keyClicks(&pin, "4321");

  QWidget& history = HistoryWindow();
  ClickRow(Entries(history), 1);  // the read: MarkedImage
  QTest::mouseClick(&Find<QPushButton>(&history, "CompareHistoryEntry"), Qt::LeftButton);
  ASSERT_NE(DifferencesWindow(), nullptr);
  auto& list = Find<QTableWidget>(DifferencesWindow(), "DifferenceList");
  // The fourth column's heading names the history instead of the controller.
  EXPECT_EQ(list.horizontalHeaderItem(3)->text(), U("В истории"));
  const ConfigurationImage edited =
      WithSectionChanged(FactoryImage(), kNodeSim1, [](PanelSet& p) { p.sim.MaskEditPIN = "4321"; });
  // The editor's image comes first and the history entry second, matching the column order.
  const std::vector<Difference> expected = vkm::Differences(edited, MarkedImage());
  ASSERT_FALSE(expected.empty());
  ASSERT_EQ(list.rowCount(), static_cast<int>(expected.size()));
  EXPECT_EQ(CellText(list, 0, 2), Q(expected[0].first.text));
  EXPECT_EQ(CellText(list, 0, 3), Q(expected[0].second.text));

  // Taking it is opening the entry.
  QTest::mouseClick(&Find<QPushButton>(DifferencesWindow(), "TakeHistoryEntry"), Qt::LeftButton);
  EXPECT_EQ(Window().Document().image, MarkedImage());
  // What is kept is the editor's image with the typed PIN included.
  EXPECT_EQ(Kept("editor").front(), (KeptEntry{"editor", edited}));

  // A double-click on an entry compares too.
  DoubleClickCell(Entries(history), 0, 0);
  ASSERT_TRUE(QTest::qWaitFor([this] { return DifferencesWindow() && DifferencesWindow()->isVisible(); }, 5000));
  // The editor now holds MarkedImage and row 0 is the program entry with EditedImage, so the count
  // is that of the differences between those two images.
  EXPECT_EQ(Find<QTableWidget>(DifferencesWindow(), "DifferenceList").rowCount(),
            static_cast<int>(vkm::Differences(MarkedImage(), EditedImage()).size()));
}

TEST_F(HistoryBrowsingTest, TheBoundIsASettingAndTheOldestGoFirst) {
  QWidget& history = HistoryWindow();
  auto& limit = Find<QSpinBox>(&history, "HistoryLimit");
  EXPECT_EQ(limit.value(), kDefaultHistoryLimit);
  // Selecting all and typing "1", then pressing Return, commits the new bound, and the settings
  // store it.
  Type(limit, "1");
  QTest::keyClick(&limit, Qt::Key_Return);
  EXPECT_EQ(LoadHistorySettings().limit, 1);

  // The next entry kept leaves one: the newest.
  SetEditorImage(MarkedImage());
  // The editor's controller and its newest entry are chosen, so opening it keeps the editor's
  // MarkedImage, and the bound trims the editor's folder to that one entry.
  ClickRow(Controllers(history), 1);
  ClickRow(Entries(history), 0);
  QTest::mouseClick(&Find<QPushButton>(&history, "OpenHistoryEntry"), Qt::LeftButton);
  EXPECT_EQ(Kept("editor"), (std::vector<KeptEntry>{{"editor", MarkedImage()}}));
  // The IMEI's folder keeps its two entries despite the bound of 1.
  EXPECT_EQ(Kept(kImei).size(), 2u) << "only the folder kept into is trimmed";

  // A new window reads the stored bound back into the spin box.
  window_.reset();
  OpenStarted();
  EXPECT_EQ(Find<QSpinBox>(&HistoryWindow(), "HistoryLimit").value(), 1);
}

TEST_F(HistoryWindowTest, AHistoryThatCannotBeWrittenNeverFailsTheAction) {
  // A file where the history's folder should be.
  fs::create_directories(HistoryDirectory().parent_path());
  // With a file in its place, no entry can be written into the folder.
  std::ofstream(HistoryDirectory()) << "not a folder";
  StartSimulator({"--imei", kImei, "--image", ImageFile("controller.cnt", MarkedImage())});
  OpenOn(Link());
  SetEditorImage(EditedImage());

  QTest::keyClick(&Window(), Qt::Key_F6);
  EXPECT_EQ(Window().Document().image, MarkedImage()) << "the read itself succeeded";
  // The message keeps the action's own line first and puts the history's failure on a second line.
  const QStringList lines = ActionName().text().split('\n');
  ASSERT_EQ(lines.size(), 2) << ActionName().text().toStdString();
  EXPECT_EQ(lines[0], U(kDataRead));
  EXPECT_TRUE(lines[1].startsWith(U("история не сохранена: "))) << lines[1].toStdString();
  EXPECT_EQ(ActionName().palette().color(QPalette::WindowText), QColor(Qt::blue)) << "in the action's colour";

  // Replacing the editor from the window says so too, and goes on.
  SetEditorImage(EditedImage());
  QTest::keyClick(&Window(), Qt::Key_F7);
  // A comparison is run, the list opened, and the controller's configuration taken from it.
  QTest::mouseClick(&Control<QPushButton>(kNodeController, "ShowDifferences"), Qt::LeftButton);
  ASSERT_NE(DifferencesWindow(), nullptr);
  QTest::mouseClick(&Find<QPushButton>(DifferencesWindow(), "TakeControllerConfiguration"), Qt::LeftButton);
  EXPECT_EQ(Window().Document().image, MarkedImage());
  // This time the failure comes as a single warning, with the history's title and the same
  // message.
  const std::vector<RecordingDialogs::Call> warnings = dialogs_.Of("warn");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].title, U("История конфигураций"));
  EXPECT_TRUE(warnings[0].text.startsWith(U("история не сохранена: "))) << warnings[0].text.toStdString();
}

}  // namespace
}  // namespace vkm::test
