#pragma once

// The window against the virtual controller: a simulator reachable at a
// fixed path, and the window opened on it.

#include <QLabel>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EditorWindowFixture.h"
#include "link/SimulatorFixture.h"

namespace vkm::test {

class LiveWindowTest : public EditorWindowTest {
 protected:
  // A simulator reachable at a fixed path, so that a replacement takes the
  // same port name.
  SimulatorProcess& StartSimulator(const std::vector<std::string>& args = {}) {
    std::vector<std::string> all = {"--link", Link()};
    all.insert(all.end(), args.begin(), args.end());
    simulator_ = std::make_unique<SimulatorProcess>(all, Path("vkm-sim.log").toStdString());
    if (simulator_->Port().empty()) throw std::runtime_error("vkm-sim did not start");
    return *simulator_;
  }

  std::string Link() const { return Path("port").toStdString(); }

  // A configuration file holding `image` as it is, for the simulator's --image.
  std::string ImageFile(const std::string& name, const ConfigurationImage& image) {
    const std::string path = Path(QString::fromStdString(name)).toStdString();
    WriteConfigurationFile(path, image);
    return path;
  }

  TForm1& OpenOn(const std::string& port) {
    TForm1& window = Open(QString::fromStdString(port));
    WaitForStart();
    return window;
  }

  // Waits (generously: only a broken monitor waits long) until `done`.
  static bool Eventually(const std::function<bool()>& done) { return QTest::qWaitFor(done, 15000); }

  QString Text(int node, const char* label) { return Control<QLabel>(node, label).text(); }

  void TearDown() override {
    EditorWindowTest::TearDown();
    simulator_.reset();
  }

  std::unique_ptr<SimulatorProcess> simulator_;
};

}  // namespace vkm::test
