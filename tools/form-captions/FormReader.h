#pragma once

// The widgets of one Qt Designer form with the few properties that name
// them, read without building any widget.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct FormWidget {
  QString className;  // as written: a custom class is resolved through FormWidgets::bases
  QString name;
  int parent = -1;    // index of the enclosing widget; -1 for the form itself
  QString text;
  QString title;
  QString accessibleName;
  QString buddy;
  QStringList columns;  // the column headings of a table
};

struct FormWidgets {
  QList<FormWidget> widgets;      // in document order: widgets[0] is the form
  QHash<QString, QString> bases;  // custom class -> the class it extends
};

// Reads a form; returns false with `error` set when the file cannot be read
// or is not well-formed.
bool ReadForm(const QString& path, FormWidgets& form, QString& error);
