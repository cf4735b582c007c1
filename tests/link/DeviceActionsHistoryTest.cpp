// What the device actions keep in the configuration history, against the
// simulator: the entries after each action, nothing after a failure, a
// history that cannot be written, and the read before programming.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KeptHistory.h"
#include "RecordingFrontEnd.h"
#include "SimulatorFixture.h"
#include "StatusTextLiterals.h"
#include "files/ConfigurationFile.h"
#include "files/ConfigurationHistory.h"
#include "link/DeviceActions.h"
#include "model/FactoryImage.h"

namespace vkm::test {
namespace {

namespace fs = std::filesystem;

// The IMEI handed to every simulator by Start, so each entry from the controller is filed under
// this name, while the editor's entries are filed under "editor".
constexpr char kImei[] = "861234567890123";
// Put into images with WithPassword; the read test expects the kept image to come back without it.
constexpr char kPassword[] = "pw123456";

using Commands = std::vector<int>;
using Action = std::function<bool(DeviceActions&)>;

// Appends to a copy taken by value, so the caller's vector is untouched; Then({5, 17}, {7}) gives
// {5, 17, 7}.
Commands Then(Commands commands, const Commands& more) {
  commands.insert(commands.end(), more.begin(), more.end());
  return commands;
}

// Fourteen frames of command 7: the read of the whole image, the second half of kImageProgramming.
const Commands kImageRead(14, 7);
// The whole image programmed with verification.
const Commands kImageProgramming = Then(Commands(14, 6), Commands(14, 7));

// Adapts ReadConf to the bool shape of Action. Both Read and InvalidReplaced count as success, so
// a failure case passes only when ReadConf returns Failed.
bool ReadSucceeded(DeviceActions& actions) { return actions.ReadConf() != ReadOutcome::Failed; }

class DeviceActionsHistoryTest : public SimulatorTest {
 protected:
  // Every call builds a new simulator, front end, history and DeviceActions over the same
  // document, which is not reset, so each case sets document.image itself. Returns false when the
  // simulator cannot start, for the caller's ASSERT_TRUE. The second argument goes into
  // ActionHistory and turns on the read before programming.
  bool Start(std::vector<std::string> args, bool readBeforeProgramming = false) {
    args.insert(args.end(), {"--imei", kImei});
    sim = StartSimulator(args);
    if (sim == nullptr) return false;
    port = sim->Port();
    frontEnd = std::make_unique<RecordingFrontEnd>(port);
    // The history object is recreated on each Start, but the folder on disk is left as it was;
    // cases that need it empty call remove_all.
    history = std::make_unique<ConfigurationHistory>(Root());
    actions =
        std::make_unique<DeviceActions>(document, *frontEnd, ActionHistory{history.get(), readBeforeProgramming});
    return true;
  }

  fs::path Root() const { return Path("history"); }

  // The entries kept for one name, either kImei or "editor", in the order KeptIn gives them.
  std::vector<KeptEntry> Kept(const std::string& controller) const { return KeptIn(Root(), controller); }

  // Null until Start succeeds.
  SimulatorProcess* sim = nullptr;
  std::string port;
  ConfigurationDocument document;
  std::unique_ptr<RecordingFrontEnd> frontEnd;
  std::unique_ptr<ConfigurationHistory> history;
  std::unique_ptr<DeviceActions> actions;
};

TEST_F(DeviceActionsHistoryTest, AReadKeepsTheControllersImageAndWhatItReplacedInTheEditor) {
  ASSERT_TRUE(Start({"--image", ImageFile("protected.cnt", WithPassword(MarkedImage(), kPassword))}));
  // The editor holds something other than the controller's image, so the read replaces it and the
  // old content is kept.
  document.image = WithPassword(EditedImage(), kPassword);
  EXPECT_EQ(actions->ReadConf(), ReadOutcome::Read);
  EXPECT_EQ(frontEnd->actionName.Last(), Blue(kDataRead));

  // The entry equals MarkedImage, not the password-protected image that the simulator holds.
  EXPECT_EQ(Kept(kImei), (std::vector<KeptEntry>{{"read", MarkedImage()}})) << "the password is not kept";
  EXPECT_EQ(Kept("editor"), (std::vector<KeptEntry>{{"editor", EditedImage()}}));
  // The controller's entry also records the device as identified from the controller.
  const std::vector<HistoryController> controllers = history->Controllers();
  ASSERT_FALSE(controllers.empty());
  const auto controller = std::find_if(controllers.begin(), controllers.end(),
                                       [](const HistoryController& c) { return c.controller == kImei; });
  ASSERT_NE(controller, controllers.end());
  EXPECT_EQ(controller->device, "VKM410 G");

  // Reading the same again replaces nothing in the editor.
  EXPECT_EQ(actions->ReadConf(), ReadOutcome::Read);
  // A second read adds a second "read" entry, so equal controller entries are not merged. The
  // editor already matched, so nothing new is kept for it.
  EXPECT_EQ(Kept(kImei), (std::vector<KeptEntry>{{"read", MarkedImage()}, {"read", MarkedImage()}}));
  EXPECT_EQ(Kept("editor").size(), 1u);
}

TEST_F(DeviceActionsHistoryTest, AnInvalidControllerImageIsNotKeptButTheEditorsIs) {
  ASSERT_TRUE(Start({"--image", ImageFile("invalid.cnt", InvalidImage())}));
  document.image = EditedImage();
  // The controller holds an invalid image, so only the editor's previous content is kept.
  EXPECT_EQ(actions->ReadConf(), ReadOutcome::InvalidReplaced);
  EXPECT_TRUE(Kept(kImei).empty());
  EXPECT_EQ(Kept("editor"), (std::vector<KeptEntry>{{"editor", EditedImage()}}));

  // The editor held the factory image the replacement brings: nothing new.
  EXPECT_EQ(actions->ReadConf(), ReadOutcome::InvalidReplaced);
  EXPECT_EQ(Kept("editor").size(), 1u);
}

TEST_F(DeviceActionsHistoryTest, EachWriteKeepsWhatTheControllerNowHolds) {
  struct Case {
    const char* name;
    Action action;
    const char* kept;
    ConfigurationImage held;  // by the controller afterwards
  };
  // FactoryConfig keeps FactoryImage rather than the document's MarkedImage, because that is what
  // the controller then holds.
  const Case cases[] = {
      {"Programm", &DeviceActions::Programm, "program", MarkedImage()},
      {"Reconfigurate", &DeviceActions::Reconfigurate, "reconfigure", MarkedImage()},
      {"FactoryConfig", &DeviceActions::FactoryConfig, "factory", FactoryImage()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the history folder before each case so the single expected entry is the only one.
    fs::remove_all(Root());
    ASSERT_TRUE(Start({}));
    document.image = MarkedImage();
    frontEnd->clearModeMemory = true;
    EXPECT_TRUE(c.action(*actions));
    EXPECT_EQ(ReadBack(port, 1, 3520), AsVector(c.held));
    EXPECT_EQ(Kept(kImei), (std::vector<KeptEntry>{{c.kept, c.held}}));
    // A write never keeps the editor's content.
    EXPECT_TRUE(Kept("editor").empty());
  }
}

TEST_F(DeviceActionsHistoryTest, AFailedActionKeepsNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> simulator;
    Action action;
  };
  // The fault strings shape the simulator's failure as each case name describes. Both read cases
  // go through ReadSucceeded, which returns false only on Failed.
  const Case cases[] = {
      {"read broken off", {"--fault", "badcheck@cmd:7:3"}, ReadSucceeded},
      {"read refused", {"--fault", "password@cmd:17"}, ReadSucceeded},
      {"programming not verified", {"--fault", "corrupt@cmd:7"}, &DeviceActions::Programm},
      {"reconfiguring in a failing flash", {"--fault", "flash@cmd:6:2"}, &DeviceActions::Reconfigurate},
      {"factory restore in a failing flash", {"--fault", "flash@cmd:6:2"}, &DeviceActions::FactoryConfig},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is not cleared between cases, so an entry wrongly kept by one case would also
    // fail every later case.
    ASSERT_TRUE(Start(c.simulator));
    document.image = EditedImage();
    EXPECT_FALSE(c.action(*actions));
    EXPECT_TRUE(history->Controllers().empty());
  }
}

TEST_F(DeviceActionsHistoryTest, AHistoryThatCannotBeWrittenIsToldAndTheActionStillSucceeds) {
  struct Case {
    const char* name;
    std::vector<std::string> simulator;
    Action action;
    ShownText last;      // the action's own last text
    const char* folder;  // of the first entry that could not be kept
  };
  const Case cases[] = {
      {"read", {"--image", ImageFile("marked.cnt", MarkedImage())},
       [](DeviceActions& a) { return a.ReadConf() == ReadOutcome::Read; }, Blue(kDataRead), kImei},
      {"read of an invalid image", {"--image", ImageFile("invalid.cnt", InvalidImage())},
       [](DeviceActions& a) { return a.ReadConf() == ReadOutcome::InvalidReplaced; },
       Red("Контроллер не содержит достоверную конфигурацию.\n"
           "Настройте параметры как необходимо и запрограммируйте конфигурацию."),
       "editor"},
      {"program", {}, &DeviceActions::Programm, Blue(kRestarting), kImei},
      {"reconfigure", {}, &DeviceActions::Reconfigurate, Blue(kProgrammed), kImei},
      {"factory restore", {}, &DeviceActions::FactoryConfig, Blue(kProgrammed), kImei},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Start(c.simulator));
    // The folder is removed after Start, and a plain file is put at its path. The history was
    // built on Root() before, but it cannot create its folders there.
    fs::remove_all(Root());
    std::ofstream(Root()) << "a file where the history should be";
    document.image = EditedImage();
    EXPECT_TRUE(c.action(*actions));
    // The first folder that fails is the controller's IMEI folder for every case except the
    // invalid read, where the controller's image is not kept and the editor's entry comes first.
    const std::string failure = "история не сохранена: нет доступа к папке " + (Root() / c.folder).string();
    // The failure is appended on a new line to the action's last text and keeps that text's
    // colour, so the action still reads as succeeded.
    EXPECT_EQ(frontEnd->actionName.Last(),
              (ShownText{c.last.text + "\n" + QString::fromStdString(failure), c.last.colour}));
    const std::vector<ShownText> texts = frontEnd->actionName.Texts();
    ASSERT_GE(texts.size(), 2u);
    // The action's own text was shown unchanged just before the combined one.
    EXPECT_EQ(texts[texts.size() - 2], c.last) << "the action's own text comes first";
  }
}

TEST_F(DeviceActionsHistoryTest, ReadingBeforeProgrammingKeepsWhatTheControllerHeld) {
  struct Case {
    const char* name;
    Action action;
    Commands writes;  // after the read of the image
    KeptEntry written;
  };
  const Case cases[] = {
      {"Programm", &DeviceActions::Programm, Then(kImageProgramming, {16}), {"program", EditedImage()}},
      {"Reconfigurate", &DeviceActions::Reconfigurate, Then(kImageProgramming, {15}), {"reconfigure", EditedImage()}},
      {"FactoryConfig", &DeviceActions::FactoryConfig, Then(kImageProgramming, {8, 9, 15}),
       {"factory", FactoryImage()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Root());
    // The true turns on the read before programming.
    ASSERT_TRUE(Start({"--image", ImageFile("marked.cnt", MarkedImage())}, true));
    document.image = EditedImage();
    EXPECT_TRUE(c.action(*actions));
    // The read reuses the single identification and password frames, 5 and 17, and the writes
    // follow directly with no second identification.
    EXPECT_EQ(sim->Commands(), Then(Then({5, 17}, kImageRead), c.writes));
    // The new entry comes first and the "backup" second, and the backup holds MarkedImage, which
    // the controller held before the write.
    EXPECT_EQ(Kept(kImei), (std::vector<KeptEntry>{c.written, {"backup", MarkedImage()}}));
    const std::vector<ShownText> texts = frontEnd->actionName.Texts();
    ASSERT_GE(texts.size(), 7u);
    // Texts 0–1 are the identification and 2–3 the password sent, so 4–6 are the read's own three
    // texts.
    EXPECT_EQ(std::vector<ShownText>(texts.begin() + 4, texts.begin() + 7),
              (std::vector<ShownText>{Black(kIdentifying), Black(kReading), Blue(kDataRead)}))
        << "the read follows the password";
  }
}

TEST_F(DeviceActionsHistoryTest, AFailedReadBeforeProgrammingWritesNothing) {
  struct Case {
    const char* name;
    Action action;
  };
  const Case cases[] = {
      {"Programm", &DeviceActions::Programm},
      {"Reconfigurate", &DeviceActions::Reconfigurate},
      {"FactoryConfig", &DeviceActions::FactoryConfig},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fault breaks off the read, so the action must stop before writing anything.
    ASSERT_TRUE(Start({"--image", ImageFile("marked.cnt", MarkedImage()), "--fault", "badcheck@cmd:7:3"}, true));
    document.image = EditedImage();
    EXPECT_FALSE(c.action(*actions));
    EXPECT_EQ(frontEnd->actionName.Last(), Red(kCode2));
    const std::vector<std::string> calls = frontEnd->calls;
    ASSERT_GE(calls.size(), 2u);
    // The action ends by unlocking and restarting the monitor.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"UnlockActions", "StartMonitor"}));
    // Command 6 is the write frame of the image programming, and 15 and 16 are the endings of the
    // apply and the restart.
    EXPECT_EQ(sim->CountFrames(6), 0) << "nothing written";
    EXPECT_EQ(sim->CountFrames(15) + sim->CountFrames(16), 0);
    // Neither the editor nor the controller's memory changes.
    EXPECT_EQ(document.image, EditedImage());
    EXPECT_TRUE(history->Controllers().empty());
    EXPECT_EQ(ReadBack(port, 1, 3520), AsVector(MarkedImage()));
  }
}

TEST_F(DeviceActionsHistoryTest, WithoutAHistoryNothingIsReadBeforeProgramming) {
  ASSERT_TRUE(Start({}));
  // A second DeviceActions over the same document and front end, with no history but the read flag
  // set.
  DeviceActions plain(document, *frontEnd, ActionHistory{nullptr, true});
  document.image = EditedImage();
  EXPECT_TRUE(plain.Programm());
  // Only the programming frames follow 5 and 17, so the flag is ignored without a history, and no
  // history folder appears.
  EXPECT_EQ(sim->Commands(), Then(Then({5, 17}, kImageProgramming), {16}));
  EXPECT_FALSE(fs::exists(Root()));
}

}  // namespace
}  // namespace vkm::test
