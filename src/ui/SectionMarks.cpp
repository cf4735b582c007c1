/*
 * Styles the section tree's items: bold when a section's values in an image differ from the
 * factory image, red when a controller comparison reports a difference. FollowEdits hooks the
 * page's change signals to one zero-interval single-shot timer, whose timeout re-marks the
 * followed section from the image the callback returns. StopFollowing, which FollowEdits calls
 * first, drops those hooks and any pending timeout.
 */
#include "ui/SectionMarks.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidgetItem>

#include "model/FactoryImage.h"

namespace vkm {

SectionMarks::SectionMarks(const std::array<QTreeWidgetItem*, kNodeCount>& items) : items_(items) {
  for (QTreeWidgetItem* item : items_) item->setToolTip(0, item->text(0));
  // Zero interval and single shot: a burst of signals keeps restarting the one pending timeout,
  // which then runs once when control returns to the event loop.
  edited_.setSingleShot(true);
  edited_.setInterval(0);
}

void SectionMarks::MarkFactoryDifferences(const ConfigurationImage& image) {
  for (int node = 0; node < kNodeCount; ++node) MarkFactoryDifference(node, image);
}

void SectionMarks::MarkFactoryDifference(int node, const ConfigurationImage& image) {
  QTreeWidgetItem* item = Item(node);
  QFont font = item->font(0);
  // Only the bold flag changes, so the item's other font settings stay as they were.
  font.setBold(SectionDiffers(node, image, FactoryImage()));
  item->setFont(0, font);
}

void SectionMarks::FollowEdits(QWidget* page, int node, std::function<ConfigurationImage()> shown) {
  StopFollowing();
  connections_ << QObject::connect(&edited_, &QTimer::timeout, [this, node, shown = std::move(shown)] {
    MarkFactoryDifference(node, shown());
  });
  // Whatever the user changes on the page, and whatever a button or a
  // grid's double-click or row move changes there, some signal tells.
  QTimer* later = &edited_;
  const auto follow = [this, later](auto* sender, auto signal) {
    connections_ << QObject::connect(sender, signal, later, [later] { later->start(); });
  };
  for (auto* edit : page->findChildren<QLineEdit*>()) follow(edit, &QLineEdit::textChanged);
  for (auto* box : page->findChildren<QComboBox*>()) follow(box, &QComboBox::currentIndexChanged);
  for (auto* button : page->findChildren<QAbstractButton*>()) follow(button, &QAbstractButton::clicked);
  for (auto* slider : page->findChildren<QAbstractSlider*>()) follow(slider, &QAbstractSlider::valueChanged);
  for (auto* spin : page->findChildren<QSpinBox*>()) follow(spin, &QSpinBox::valueChanged);
  for (auto* table : page->findChildren<QTableWidget*>()) {
    follow(table, &QTableWidget::cellChanged);
    follow(table, &QTableWidget::cellDoubleClicked);
    follow(table->verticalHeader(), &QHeaderView::sectionMoved);
  }
}

void SectionMarks::StopFollowing() {
  edited_.stop();
  for (const QMetaObject::Connection& connection : connections_) QObject::disconnect(connection);
  connections_.clear();
}

void SectionMarks::MarkControllerDifferences(const std::vector<Difference>& differences) {
  for (const Difference& difference : differences) {
    // Negative nodes belong to no section and are skipped; a node past the last item makes Item
    // throw std::out_of_range.
    if (difference.node >= 0) Item(difference.node)->setForeground(0, QBrush(Qt::red));
  }
}

void SectionMarks::ClearControllerDifferences() {
  // An empty value removes the red, giving the item the tree's default text colour again; it
  // clears every item, not only the marked ones.
  for (QTreeWidgetItem* item : items_) item->setData(0, Qt::ForegroundRole, QVariant());
}

}  // namespace vkm
