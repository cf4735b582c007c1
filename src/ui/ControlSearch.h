#pragma once

// The search field of the tool bar: typing narrows a list of the controls
// whose caption or value holds the text (section — caption — value);
// choosing one (a click, or Down and Enter) shows that control.

#include <QLineEdit>
#include <functional>
#include <vector>

#include "model/ShownValues.h"

class QListWidget;

namespace vkm {

class ControlSearch : public QLineEdit {
 public:
  // `image` gives the configuration as the editor shows it now; `show`
  // brings a chosen control into view. The list of matches opens over
  // `listParent` (the window's central area), below the field.
  ControlSearch(std::function<ConfigurationImage()> image, std::function<void(const ShownValue&)> show,
                QWidget* listParent);

  // The values that match `query`, in section and panel order.
  std::vector<ShownValue> Matches(const QString& query) const;
  QListWidget& Results() { return *results_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Refresh(const QString& query);
  void Choose(int row);
  void PlaceResults();

  std::function<ConfigurationImage()> image_;
  std::function<void(const ShownValue&)> show_;
  QListWidget* results_;
  std::vector<ShownValue> matches_;
};

}  // namespace vkm
