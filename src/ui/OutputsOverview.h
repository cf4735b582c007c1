#pragma once

// The picture of the outputs' section: a table of the six outputs with
// their names, switching types and whether each is enabled.

#include <QWidget>
#include <vector>

#include "model/OutputsOverview.h"

// Global scope: the panel form names the class as it is.
class OutputsOverview : public QWidget {
  Q_OBJECT

 public:
  explicit OutputsOverview(QWidget* parent = nullptr);

  void SetRows(std::vector<vkm::OutputOverviewRow> rows);
  const std::vector<vkm::OutputOverviewRow>& Rows() const { return rows_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<vkm::OutputOverviewRow> rows_;
};
