#pragma once

// What names each widget of a form, as its user reads it.

#include <QList>
#include <QString>
#include <QStringList>

#include "FormReader.h"

struct NamedControl {
  QString control;
  QString caption;
};

struct GridHeadings {
  QString grid;
  QString group;  // the titles of the group boxes that hold the grid, if any
  QStringList headings;
};

struct FormCaptions {
  QString form;
  QList<NamedControl> controls;  // every widget that has a caption
  QList<GridHeadings> grids;
};

// A text as shown, without its accelerator marks, line breaks, runs of
// blanks, surrounding blanks and a trailing colon.
QString CleanText(const QString& text);

// A widget's caption is its accessible name when the form gives one, else
// a check box's or radio button's own text, else the text of the label
// whose buddy it is; the titles of the group boxes around it come first,
// outermost first, "Title: caption".
FormCaptions CaptionsOf(const FormWidgets& form);
