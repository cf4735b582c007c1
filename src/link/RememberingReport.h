#pragma once

#include <optional>

#include "link/OperationReport.h"

namespace vkm {

struct ShownStatus {
  QString text;
  TextColour colour = TextColour::Black;
};

// Passes everything on to the report it wraps and remembers the last status
// text, which the device actions repeat with a note of their own. Written
// from the worker's thread: read it only once the worker has ended.
class RememberingReport : public OperationReport {
 public:
  explicit RememberingReport(OperationReport& shown) : shown_(shown) {}

  void ShowStatus(const QString& text, TextColour colour) override {
    last_ = ShownStatus{text, colour};
    shown_.ShowStatus(text, colour);
  }
  void SetProgressMaximum(int maximum) override { shown_.SetProgressMaximum(maximum); }
  void SetProgress(int position) override { shown_.SetProgress(position); }

  // Nothing when no status was shown.
  const std::optional<ShownStatus>& Last() const { return last_; }

 private:
  OperationReport& shown_;
  std::optional<ShownStatus> last_;
};

}  // namespace vkm
