#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QTimer;

namespace vkm {

// How long the controller must stay connected before a factory reset that
// the controller did not allow at once goes on.
inline constexpr int kFactoryResetCountdownSeconds = 1800;

// "Сброс конфигурации": counts the seconds down while the controller stays
// connected. It ends complete when the count has run out, incomplete when
// the user cancels or the connection is lost.
class TFormClearConfig : public QDialog {
  Q_OBJECT

 public:
  // `connected` tells whether the controller still answers; an empty one
  // (no monitor running) is not asked.
  explicit TFormClearConfig(std::function<bool()> connected, QWidget* parent = nullptr,
                            int seconds = kFactoryResetCountdownSeconds);

  bool Completed() const { return completed_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Timer1Timer();
  void Finish(bool completed);
  void ShowSecondsLeft();

  std::function<bool()> connected_;
  QProgressBar* ProgressBar1_ = nullptr;
  QLabel* LabelCountDoenSec_ = nullptr;
  QTimer* Timer1_ = nullptr;
  bool completed_ = false;
};

}  // namespace vkm
