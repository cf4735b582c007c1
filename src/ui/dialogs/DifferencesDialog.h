#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "model/ConfigurationDiff.h"

class QTableWidget;

namespace vkm {

// "Различия конфигураций": what a comparison found, a row per difference
// (section, caption, the editor's value, the other configuration's value).
// A double-click on a row shows its control; the other configuration can
// be taken into the editor from here. Not modal: the user may look between
// the list and the panels.
class TFormDifferences : public QDialog {
  Q_OBJECT

 public:
  // What the editor is compared with: the controller, or an entry of the
  // configuration history.
  struct OtherSide {
    QString heading;     // of its values' column
    QString takeText;    // of the button that takes it into the editor
    QString takeName;    // that button's objectName
  };
  static OtherSide ControllerSide();
  static OtherSide HistorySide();

  // Shows a section with a control focused: a grid's cell (row from 1) or,
  // for an empty control, the section alone.
  using ShowControl = std::function<void(int node, const std::string& control, int row, int column)>;

  TFormDifferences(std::vector<Difference> differences, const OtherSide& other, ShowControl showControl,
                   std::function<void()> take, QWidget* parent = nullptr);

 private:
  void DifferenceListDblClick(int row);

  std::vector<Difference> differences_;
  ShowControl showControl_;
};

}  // namespace vkm
