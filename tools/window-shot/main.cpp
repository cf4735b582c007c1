// window-shot: renders the main window off screen to a PNG file, with a
// given section selected, for the README and for looking at layouts. With
// a port, the window's monitor talks to the controller there (vkm-sim, say)
// until the live displays have been filled.
//
//   window-shot [--port PORT] FILE.png [NODE]

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>

#include "ui/MainWindow.h"

namespace {

// Long enough for the start timer and a few monitor cycles.
constexpr int kLiveSettleMs = 3000;

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QCommandLineParser parser;
  const QCommandLineOption port("port", "Serial port of a controller to show live.", "PORT");
  parser.addOption(port);
  parser.addPositionalArgument("FILE.png", "Where the picture goes.");
  parser.addPositionalArgument("NODE", "The section to show (0..38).", "[NODE]");
  parser.process(application);
  const QStringList positional = parser.positionalArguments();
  bool nodeGiven = true;
  const int node = positional.size() == 2 ? positional[1].toInt(&nodeGiven) : 0;
  if (positional.isEmpty() || positional.size() > 2 || !nodeGiven) {
    std::fprintf(stderr, "usage: window-shot [--port PORT] FILE.png [NODE]\n");
    return 2;
  }
  const QString output = QDir::current().absoluteFilePath(positional[0]);
  // The window reads and writes its files in the current directory.
  QTemporaryDir scratch;
  QDir::setCurrent(scratch.path());
  vkm::TForm1::Options options;
  options.portOverride = parser.value(port);
  vkm::TForm1 window(options);
  window.SelectNode(node);
  window.show();
  QElapsedTimer settling;
  settling.start();
  const int settle = parser.isSet(port) ? kLiveSettleMs : 0;
  do {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  } while (settling.elapsed() < settle);
  return window.grab().save(output) ? 0 : 1;
}
