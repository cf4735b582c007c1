/*
 * Runs a tool bar search field that, on each user edit, looks for the trimmed query in the
 * captions and texts of every node that NodeStoredInFile accepts, and lists the matches over
 * another widget. The field keeps keyboard focus: arrows move the list's current row, Enter or a
 * click hands the chosen value to the show callback, and Escape or leaving the field hides the
 * list. matches_ and the list rows are filled in the same order, so a row number indexes matches_
 * directly.
 */
#include "ui/ControlSearch.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>

#include "model/SectionTree.h"
#include "ui/QtText.h"

namespace vkm {
namespace {

constexpr int kFieldWidth = 220;
constexpr int kListWidth = 560;
constexpr int kVisibleMatches = 15;

QString MatchText(const ShownValue& value) {
  return Q(NodeCaption(value.node)) + QString::fromUtf8(" — ") + Q(value.caption) + QString::fromUtf8(" — ") +
         Q(value.text);
}

}  // namespace

ControlSearch::ControlSearch(std::function<ConfigurationImage()> image, std::function<void(const ShownValue&)> show,
                             QWidget* listParent)
    : image_(std::move(image)), show_(std::move(show)), results_(new QListWidget(listParent)) {
  setObjectName("SearchField");
  setPlaceholderText(QString::fromUtf8("Поиск (Ctrl+F)"));
  setToolTip(QString::fromUtf8("Найти параметр по названию или значению"));
  setClearButtonEnabled(true);
  setFixedWidth(kFieldWidth);
  // The list lies over the panels; the field keeps the focus while the
  // user types and moves through it.
  results_->setObjectName("SearchResults");
  results_->setFocusPolicy(Qt::NoFocus);
  results_->setFrameShape(QFrame::Box);
  // A long match is cut at the list's edge and shown whole as its tool tip.
  results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  results_->setTextElideMode(Qt::ElideRight);
  results_->hide();
  // textEdited fires only on user edits, so text set from code does not start a search.
  connect(this, &QLineEdit::textEdited, this, &ControlSearch::Refresh);
  connect(results_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Choose(results_->row(item)); });
}

std::vector<ShownValue> ControlSearch::Matches(const QString& query) const {
  std::vector<ShownValue> found;
  const QString wanted = query.trimmed();
  // A blank query would match every value through contains, so it finds nothing instead.
  if (wanted.isEmpty()) return found;
  const ConfigurationImage image = image_();
  for (int node = 0; node < kNodeCount; ++node) {
    if (!NodeStoredInFile(node)) continue;
    for (ShownValue& value : SectionValues(image, node)) {
      if (Q(value.caption).contains(wanted, Qt::CaseInsensitive) ||
          Q(value.text).contains(wanted, Qt::CaseInsensitive)) {
        found.push_back(std::move(value));
      }
    }
  }
  return found;
}

void ControlSearch::Refresh(const QString& query) {
  matches_ = Matches(query);
  results_->clear();
  for (const ShownValue& value : matches_) {
    auto* item = new QListWidgetItem(MatchText(value), results_);
    item->setToolTip(item->text());
  }
  if (matches_.empty()) {
    results_->hide();
    return;
  }
  PlaceResults();
  results_->show();
  results_->raise();
}

void ControlSearch::PlaceResults() {
  QWidget* area = results_->parentWidget();
  const int rows = std::min(results_->count(), kVisibleMatches);
  // Every row is taken to be as tall as the first: 40 matches at 20 px with a 1 px frame give 15 ×
  // 20 + 2 = 302 px, then cut to the area's height.
  const int height = rows * results_->sizeHintForRow(0) + 2 * results_->frameWidth();
  const int width = std::min(kListWidth, area->width());
  // Under the field, its right edge on the field's, inside the area.
  const QPoint fieldCorner = area->mapFrom(window(), mapTo(window(), QPoint(this->width(), 0)));
  // Clamped into the area: when the field's right edge lies closer to the area's left than the
  // list width, x becomes 0.
  const int x = std::clamp(fieldCorner.x() - width, 0, std::max(0, area->width() - width));
  results_->setGeometry(x, 0, width, std::min(height, area->height()));
}

void ControlSearch::keyPressEvent(QKeyEvent* event) {
  if (results_->isVisible()) {
    const int row = results_->currentRow();
    switch (event->key()) {
      case Qt::Key_Down: results_->setCurrentRow(std::min(row + 1, results_->count() - 1)); return;
      case Qt::Key_Up: results_->setCurrentRow(std::max(row - 1, 0)); return;
      case Qt::Key_Return:
      // With no current row, Enter picks the first match.
      case Qt::Key_Enter: Choose(row < 0 ? 0 : row); return;
      case Qt::Key_Escape: results_->hide(); return;
      default: break;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void ControlSearch::focusOutEvent(QFocusEvent* event) {
  // A click into the list does not take the focus; anywhere else closes it.
  if (!results_->underMouse()) results_->hide();
  QLineEdit::focusOutEvent(event);
}

void ControlSearch::Choose(int row) {
  // Rows outside matches_ are ignored, so a stray index neither hides the list nor calls show_.
  if (row < 0 || row >= static_cast<int>(matches_.size())) return;
  results_->hide();
  show_(matches_[static_cast<std::size_t>(row)]);
}

}  // namespace vkm
