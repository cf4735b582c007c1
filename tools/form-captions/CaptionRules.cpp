/*
 * Turns the flat widget list read from a form into the captions a user reads. Each named widget
 * after the top one gets a caption from its accessible name, its own check-box or radio-button
 * text, or its buddy label's text, prefixed by the titles of the group boxes around it. Each table
 * widget also gives its cleaned column headings. Class tests go through BaseClass, so a custom
 * widget counts as the Qt class it extends.
 */
#include "CaptionRules.h"

namespace {

// The Qt class a widget is, through the custom classes that extend one.
QString BaseClass(const FormWidgets& form, QString className) {
  // The walk stops after eight steps, so a chain of custom classes that loops back on itself still
  // ends.
  for (int depth = 0; depth < 8 && form.bases.contains(className); ++depth) className = form.bases.value(className);
  return className;
}

bool Is(const FormWidgets& form, const FormWidget& widget, const char* className) {
  return BaseClass(form, widget.className) == QLatin1String(className);
}

// The titles of the group boxes around a widget, outermost first: a group
// inside another may repeat a title ("Передавать сообщения от следующих
// источников" under both the voice and the SMS group).
QString GroupTitles(const FormWidgets& form, const FormWidget& widget) {
  QStringList titles;
  // Follows parent indices up to the top widget, whose parent is -1. Prepending makes a group "B"
  // inside group "A" come out as "A: B".
  for (int index = widget.parent; index >= 0; index = form.widgets[index].parent) {
    const FormWidget& outer = form.widgets[index];
    const QString title = CleanText(outer.title);
    if (Is(form, outer, "QGroupBox") && !title.isEmpty()) titles.prepend(title);
  }
  return titles.join(QStringLiteral(": "));
}

QString OwnCaption(const FormWidgets& form, const FormWidget& widget) {
  const QString accessible = CleanText(widget.accessibleName);
  if (!accessible.isEmpty()) return accessible;
  if (Is(form, widget, "QCheckBox") || Is(form, widget, "QRadioButton")) {
    const QString text = CleanText(widget.text);
    if (!text.isEmpty()) return text;
  }
  // Scans every widget in form order, and the first label naming this widget as its buddy with
  // non-empty text wins.
  for (const FormWidget& label : form.widgets) {
    if (label.buddy == widget.name && Is(form, label, "QLabel")) {
      const QString text = CleanText(label.text);
      if (!text.isEmpty()) return text;
    }
  }
  return QString();
}

}  // namespace

QString CleanText(const QString& text) {
  QString shown;
  // A lone '&' is dropped, including a trailing one. For example, "Save && &Exit:" gives "Save &
  // Exit" once the blanks are simplified and the colon is cut.
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) {
      shown += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
      shown += text[++i];  // "&&" is an ampersand
    }
  }
  shown = shown.simplified();
  if (shown.endsWith(QLatin1Char(':'))) shown = shown.chopped(1).trimmed();
  return shown;
}

FormCaptions CaptionsOf(const FormWidgets& form) {
  FormCaptions captions;
  // Relies on at least one widget, as ReadForm checks. The first widget is the form itself, so it
  // names the result and is skipped below.
  captions.form = form.widgets.first().name;
  for (const FormWidget& widget : form.widgets.mid(1)) {
    if (widget.name.isEmpty()) continue;
    const QString group = GroupTitles(form, widget);
    const QString caption = OwnCaption(form, widget);
    if (!caption.isEmpty()) {
      captions.controls.append({widget.name, group.isEmpty() ? caption : group + QStringLiteral(": ") + caption});
    }
    // A grid gets its headings whether or not it has a caption of its own.
    if (Is(form, widget, "QTableWidget")) {
      GridHeadings grid{widget.name, group, {}};
      for (const QString& heading : widget.columns) grid.headings.append(CleanText(heading));
      captions.grids.append(grid);
    }
  }
  return captions;
}
