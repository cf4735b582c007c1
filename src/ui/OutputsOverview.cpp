/*
 * Paints the outputs table directly, with no child widgets. It draws a heading band, then one
 * striped row per entry with its position, bold name, switching type, and a lamp with the state
 * text. Grid lines are drawn last, over the fills. SetRows replaces the rows and schedules a
 * repaint. All geometry is recomputed from the widget's size on every paint.
 */
#include "ui/OutputsOverview.h"

#include <QPainter>
#include <algorithm>

#include "ui/QtText.h"

namespace {

constexpr int kMargin = 12;
constexpr int kHeadingHeight = 26;
constexpr int kMaxRowHeight = 48;
constexpr int kNumberWidth = 44;
constexpr int kKindWidth = 170;
constexpr int kStateWidth = 150;
constexpr int kLampSize = 12;
constexpr int kTextInset = 8;

const QColor kLampOn(46, 157, 58);

}  // namespace

OutputsOverview::OutputsOverview(QWidget* parent) : QWidget(parent) {}

void OutputsOverview::SetRows(std::vector<vkm::OutputOverviewRow> rows) {
  rows_ = std::move(rows);
  update();
}

void OutputsOverview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect area = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
  // At least 1, so an empty list does not divide by zero below.
  const int count = std::max<int>(1, static_cast<int>(rows_.size()));
  // Rows share the height left under the heading, capped at 48. With an area 300 high and 6 rows,
  // each gets (300 - 26) / 6 = 45; with 2 rows, 137 is capped to 48.
  const int rowHeight = std::min(kMaxRowHeight, (area.height() - kHeadingHeight) / count);
  // The name column takes whatever width the three fixed columns leave. An area 600 wide gives 600
  // - 44 - 170 - 150 = 236.
  const int nameWidth = area.width() - kNumberWidth - kKindWidth - kStateWidth;
  // Left edges of the four columns: number, name, switching type, state.
  const int columns[] = {area.left(), area.left() + kNumberWidth, area.left() + kNumberWidth + nameWidth,
                         area.right() + 1 - kStateWidth};
  const int widths[] = {kNumberWidth, nameWidth, kKindWidth, kStateWidth};
  const auto cell = [&](int column, int top, int height) { return QRect(columns[column], top, widths[column], height); };
  const auto text = [&](const QRect& box, const QString& shown, Qt::Alignment align) {
    // Text is inset 8 px on each side and elided to the remaining width, so long text ends in an
    // ellipsis instead of running into the next column.
    painter.drawText(box.adjusted(kTextInset, 0, -kTextInset, 0), align | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(shown, Qt::ElideRight, box.width() - 2 * kTextInset));
  };

  const QRect heading(area.left(), area.top(), area.width(), kHeadingHeight);
  painter.fillRect(heading, palette().button());
  painter.setPen(palette().buttonText().color());
  const QString titles[] = {QString::fromUtf8("№"), QString::fromUtf8("Название"), QString::fromUtf8("Тип коммутации"),
                            QString::fromUtf8("Состояние")};
  for (int column = 0; column < 4; ++column) {
    text(cell(column, heading.top(), kHeadingHeight), titles[column], column == 0 ? Qt::AlignHCenter : Qt::AlignLeft);
  }

  QFont bold = font();
  bold.setBold(true);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const vkm::OutputOverviewRow& row = rows_[i];
    // heading.bottom() + 1 is the first pixel below the heading. Each following row starts
    // rowHeight further down.
    const int top = heading.bottom() + 1 + static_cast<int>(i) * rowHeight;
    painter.fillRect(QRect(area.left(), top, area.width(), rowHeight),
                     i % 2 ? palette().alternateBase() : palette().base());
    // A disabled output is drawn in the faint colour of a disabled control.
    const QColor ink = palette().color(row.enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    painter.setPen(ink);
    painter.setFont(font());
    // The shown number is the row's position from 1, not a value stored in the row.
    text(cell(0, top, rowHeight), QString::number(i + 1), Qt::AlignHCenter);
    text(cell(2, top, rowHeight), vkm::Q(row.kind), Qt::AlignLeft);
    const QRect state = cell(3, top, rowHeight);
    // The lamp is centred vertically in the row. A row 45 high places it at top + 16.
    const QRect lamp(state.left() + kTextInset, top + (rowHeight - kLampSize) / 2, kLampSize, kLampSize);
    // A green fill marks an enabled output; a disabled one takes the palette's mid colour.
    painter.setBrush(row.enabled ? kLampOn : palette().mid().color());
    // The outline pen is only for the lamp; the ink is restored just after for the state text.
    painter.setPen(palette().dark().color());
    painter.drawEllipse(lamp);
    painter.setPen(ink);
    text(state.adjusted(kLampSize + kTextInset, 0, 0, 0), vkm::Q(row.state), Qt::AlignLeft);
    // Bold is set last, for the name alone. The next row resets the normal font before its other
    // columns.
    painter.setFont(bold);
    text(cell(1, top, rowHeight), vkm::Q(row.name), Qt::AlignLeft);
  }

  // The grid: a frame, the column lines and a line under each row.
  const int bottom = heading.bottom() + static_cast<int>(rows_.size()) * rowHeight;
  painter.setPen(palette().mid().color());
  painter.setBrush(Qt::NoBrush);
  // Antialiasing is off so that one-pixel lines fall on whole pixels instead of blurring across
  // two.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.drawRect(QRect(area.left(), area.top(), area.width() - 1, bottom - area.top()));
  for (int column = 1; column < 4; ++column) painter.drawLine(columns[column], area.top(), columns[column], bottom);
  // A line is drawn at the heading's bottom and every rowHeight after it. The last row's lower
  // edge is the frame's own bottom line.
  for (int line = heading.bottom(); line < bottom; line += rowHeight) {
    painter.drawLine(area.left(), line, area.right(), line);
  }
}
