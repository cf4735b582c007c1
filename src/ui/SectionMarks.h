#pragma once

// The looks of the section tree's items: each caption whole as its tool tip
// (the tree is narrow and cuts several), bold for a section that shows
// anything other than the factory configuration, red for a section that a
// comparison found different from the controller.

#include <QTimer>
#include <array>
#include <functional>
#include <vector>

#include "model/ConfigurationDiff.h"
#include "model/SectionTree.h"

class QTreeWidgetItem;
class QWidget;

namespace vkm {

class SectionMarks {
 public:
  // The items by section index, their captions set.
  explicit SectionMarks(const std::array<QTreeWidgetItem*, kNodeCount>& items);

  // Every section, as the image holds it.
  void MarkFactoryDifferences(const ConfigurationImage& image);
  void MarkFactoryDifference(int node, const ConfigurationImage& image);

  // From now on a change of any value on `page` marks `node` again, from
  // the image `shown` gives; once for a burst of changes, when control
  // returns to the event loop. Replaces what was followed before.
  void FollowEdits(QWidget* page, int node, std::function<ConfigurationImage()> shown);
  void StopFollowing();

  void MarkControllerDifferences(const std::vector<Difference>& differences);
  void ClearControllerDifferences();

 private:
  QTreeWidgetItem* Item(int node) const { return items_.at(static_cast<std::size_t>(node)); }

  std::array<QTreeWidgetItem*, kNodeCount> items_;
  QTimer edited_;
  QList<QMetaObject::Connection> connections_;
};

}  // namespace vkm
