/*
 * Shows one input's recorded state as strip charts over a chosen span that ends at end_, beside
 * the main window. Refresh moves end_ to the newest sample, or to the current time when the
 * history is empty, and then rebuilds, unless Pause is checked. A change of input, of span or of
 * the strips' plot width goes through Reconsider. When paused it rebuilds around the kept end, and
 * otherwise it refreshes. Rebuild hands the strips what BuildChartSeries makes of that window, and
 * Shown returns it. SaveCsv writes the whole history, not only the shown window.
 */
#include "ui/StateCharts.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/AtomicFile.h"
#include "model/SectionTree.h"
#include "ui/QtText.h"
#include "ui/StateChartStrips.h"
#include "ui/UserDialogs.h"

namespace vkm {
namespace {

// Milliseconds per minute, the unit of end_ and of the sample times.
constexpr qint64 kMinute = 60 * 1000;
// Span choices in the order of the span combo's items; its index selects one.
constexpr int kSpanMinutes[] = {1, 10, 60};
// An index into kSpanMinutes, not a count of minutes.
constexpr int kDefaultSpan = 1;  // 10 minutes
constexpr int kInputs = 7;

}  // namespace

TFormStateCharts::TFormStateCharts(const StateHistory& history, std::function<InputZone(int input)> zoneOf,
                                   UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), history_(history), zoneOf_(std::move(zoneOf)), dialogs_(dialogs) {
  setObjectName(QStringLiteral("FormStateCharts"));
  setWindowTitle(QString::fromUtf8("Графики состояния"));

  input_ = new QComboBox(this);
  input_->setObjectName(QStringLiteral("ComboBoxChartInput"));
  // Item 0 is input 1, so Rebuild adds 1 back to the combo index before it asks zoneOf_.
  for (int input = 1; input <= kInputs; ++input) input_->addItem(Q(NodeCaption(kNodeInput1 + input - 1)));
  span_ = new QComboBox(this);
  span_->setObjectName(QStringLiteral("ComboBoxChartSpan"));
  for (const int minutes : kSpanMinutes) span_->addItem(QString::fromUtf8("%1 мин.").arg(minutes));
  // This is set before the signals are connected, so it starts no Reconsider; the Refresh at the
  // end of the constructor does the first drawing.
  span_->setCurrentIndex(kDefaultSpan);
  pause_ = new QPushButton(QString::fromUtf8("Пауза"), this);
  pause_->setObjectName(QStringLiteral("ButtonChartPause"));
  pause_->setCheckable(true);
  save_ = new QPushButton(QString::fromUtf8("Сохранить CSV..."), this);
  save_->setObjectName(QStringLiteral("ButtonChartSaveCsv"));
  strips_ = new StateChartStrips(this);
  strips_->setObjectName(QStringLiteral("ChartStrips"));

  auto* controls = new QHBoxLayout;
  controls->addWidget(new QLabel(QString::fromUtf8("Вход:"), this));
  controls->addWidget(input_);
  controls->addSpacing(12);
  controls->addWidget(new QLabel(QString::fromUtf8("Интервал:"), this));
  controls->addWidget(span_);
  controls->addSpacing(12);
  controls->addWidget(pause_);
  controls->addStretch();
  controls->addWidget(save_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(controls);
  layout->addWidget(strips_, 1);

  connect(input_, &QComboBox::currentIndexChanged, this, &TFormStateCharts::Reconsider);
  connect(span_, &QComboBox::currentIndexChanged, this, &TFormStateCharts::Reconsider);
  // A new width means a new column count for BuildChartSeries, so the series is built again.
  connect(strips_, &StateChartStrips::PlotColumnsChanged, this, &TFormStateCharts::Reconsider);
  // Unpausing jumps to the newest samples.
  connect(pause_, &QPushButton::toggled, this, [this](bool paused) {
    if (!paused) Refresh();
  });
  connect(save_, &QPushButton::clicked, this, &TFormStateCharts::SaveCsv);
  Refresh();
}

void TFormStateCharts::Refresh() {
  // While paused, end_ stays where it is and newly arrived samples do not move the view.
  if (pause_->isChecked()) return;
  const std::deque<StateSample>& samples = history_.Samples();
  end_ = samples.empty() ? QDateTime::currentMSecsSinceEpoch() : samples.back().time;
  Rebuild();
}

const ChartSeries& TFormStateCharts::Shown() const { return strips_->Series(); }

void TFormStateCharts::Reconsider() {
  // Paused, the view keeps its end; running, it follows the newest samples.
  if (pause_->isChecked()) {
    Rebuild();
  } else {
    Refresh();
  }
}

void TFormStateCharts::Rebuild() {
  // max guards against index -1 (no current item), which would fall back to 1 minute. Example:
  // index 1 gives 10 × 60000 = 600000 ms, so the window is end_ − 600000 to end_.
  const qint64 span = kSpanMinutes[std::max(0, span_->currentIndex())] * kMinute;
  const InputZone zone = zoneOf_(input_->currentIndex() + 1);
  strips_->SetSeries(BuildChartSeries(history_, end_ - span, end_, zone, strips_->PlotColumns()));
}

void TFormStateCharts::SaveCsv() {
  const QString title = QString::fromUtf8("Сохранение графиков");
  // A name of "state-", the date and time digits and ".csv", offered in the save dialog.
  const QString preset =
      QDateTime::currentDateTime().toString(QStringLiteral("'state-'yyyyMMdd'-'HHmmss'.csv'"));
  const QString path = dialogs_.SaveFileName(this, title, preset);
  // An empty path means the user cancelled, so nothing is written.
  if (path.isEmpty()) return;
  // CRLF: the line end spreadsheet programs expect of CSV.
  QString text = CsvHeader() + QStringLiteral("\r\n");
  for (const StateSample& sample : history_.Samples()) text += CsvRow(sample) + QStringLiteral("\r\n");
  const QByteArray bytes = text.toUtf8();
  // The whole file goes through WriteFileAtomically; if that fails, the user only sees a warning.
  if (!WriteFileAtomically(S(path), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
    dialogs_.Warn(this, title, QString::fromUtf8("Невозможно сохранить файл"));
  }
}

}  // namespace vkm
