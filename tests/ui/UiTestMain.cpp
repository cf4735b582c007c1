// Widget tests run headless, in a scratch directory of their own: the
// window reads and writes its files in the current directory, and its
// configuration history in the user's data directory.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QTemporaryDir scratch;
  QDir::setCurrent(scratch.path());
  qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.filePath("data")));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
