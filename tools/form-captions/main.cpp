// form-captions: copies what names each control of the panel forms into a
// table of the configuration model, so that code without widgets (the
// command-line tool, the list of differences) names controls as the user
// reads them on the panels.
//
//   form-captions OUTPUT.cpp FORM.ui...

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <cstdio>

#include "CaptionRules.h"
#include "FormReader.h"
#include "TableWriter.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() < 3) {
    std::fprintf(stderr, "usage: form-captions OUTPUT.cpp FORM.ui...\n");
    return 2;
  }
  QList<FormCaptions> forms;
  QString error;
  for (const QString& path : arguments.mid(2)) {
    FormWidgets form;
    if (!ReadForm(path, form, error)) {
      std::fprintf(stderr, "form-captions: %s: %s\n", qPrintable(path), qPrintable(error));
      return 1;
    }
    forms.append(CaptionsOf(form));
  }
  if (!WriteTable(arguments[1], forms, error)) {
    std::fprintf(stderr, "form-captions: %s: %s\n", qPrintable(arguments[1]), qPrintable(error));
    return 1;
  }
  return 0;
}
