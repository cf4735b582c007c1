/*
 * Parses a Qt Designer form with a streaming XML reader into a flat list of widgets, each holding
 * its parent's index, plus a map from each custom widget class to the class it extends. Reader
 * keeps a stack of open element names and a stack of open widget indices. A string inside a
 * property goes to the innermost open widget or to its newest column. ReadForm reports an open
 * failure, an XML error with its line, or a form with no widget.
 */
#include "FormReader.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

// Where the text of a <string> or <cstring> element goes.
QString* PropertyTarget(FormWidget& widget, const QString& property) {
  if (property == QLatin1String("text")) return &widget.text;
  if (property == QLatin1String("title")) return &widget.title;
  if (property == QLatin1String("accessibleName")) return &widget.accessibleName;
  if (property == QLatin1String("buddy")) return &widget.buddy;
  return nullptr;
}

class Reader {
 public:
  Reader(QXmlStreamReader& xml, FormWidgets& form) : xml_(xml), form_(form) {}

  void Run() {
    while (!xml_.atEnd()) {
      switch (xml_.readNext()) {
        case QXmlStreamReader::StartElement: Start(); break;
        case QXmlStreamReader::EndElement: End(); break;
        default: break;
      }
    }
  }

 private:
  // Called before the current element is pushed, so Parent() is the element that encloses it and
  // Parent(1) is the one above that.
  QString Parent(int up = 0) const { return elements_.size() > up ? elements_[elements_.size() - 1 - up] : QString(); }

  void Start() {
    const QString element = xml_.name().toString();
    if (element == QLatin1String("widget")) {
      FormWidget widget;
      widget.className = xml_.attributes().value(QLatin1String("class")).toString();
      widget.name = xml_.attributes().value(QLatin1String("name")).toString();
      // The widget's index is taken before it is appended, so children opened later find their
      // parent on top of widgetStack_.
      widget.parent = widgetStack_.isEmpty() ? -1 : widgetStack_.last();
      widgetStack_.append(static_cast<int>(form_.widgets.size()));
      form_.widgets.append(widget);
    } else if (element == QLatin1String("property")) {
      property_ = xml_.attributes().value(QLatin1String("name")).toString();
    } else if (element == QLatin1String("column") && Parent() == QLatin1String("widget")) {
      // An empty heading is added per column, so a column without a text property keeps its place
      // among the headings.
      form_.widgets[widgetStack_.last()].columns.append(QString());
    } else if ((element == QLatin1String("string") || element == QLatin1String("cstring")) &&
               Parent() == QLatin1String("property")) {
      StoreProperty(xml_.readElementText());
      return;  // the end element has been read with the text
    } else if ((element == QLatin1String("class") || element == QLatin1String("extends")) &&
               Parent() == QLatin1String("customwidget")) {
      // readElementText consumes the end element, so this element is never pushed and End never
      // pops it.
      const QString text = xml_.readElementText().trimmed();
      if (element == QLatin1String("class")) {
        customClass_ = text;
      } else {
        // Needs the class element read before extends within each custom widget, since
        // customClass_ holds the last class seen.
        form_.bases.insert(customClass_, text);
      }
      return;
    }
    elements_.append(element);
  }

  void End() {
    if (elements_.isEmpty()) return;
    // Only the end of a widget pops widgetStack_, which keeps it in step with the widget elements
    // in elements_.
    if (elements_.last() == QLatin1String("widget")) widgetStack_.removeLast();
    elements_.removeLast();
  }

  // Only a widget's own properties and its columns' headings count: the
  // items of a combo box carry texts of the same name.
  void StoreProperty(const QString& value) {
    if (widgetStack_.isEmpty()) return;
    FormWidget& widget = form_.widgets[widgetStack_.last()];
    // Here the top of elements_ is the property, so Parent(1) is the element that holds that
    // property.
    if (Parent(1) == QLatin1String("widget")) {
      if (QString* target = PropertyTarget(widget, property_)) *target = value;
    } else if (Parent(1) == QLatin1String("column") && Parent(2) == QLatin1String("widget") &&
               property_ == QLatin1String("text")) {
      widget.columns.last() = value;
    }
  }

  QXmlStreamReader& xml_;
  FormWidgets& form_;
  QStringList elements_;
  QList<int> widgetStack_;
  QString property_;
  QString customClass_;
};

}  // namespace

// Appends to whatever form already holds. The widgets-empty check makes sure callers such as
// CaptionsOf can take the first widget.
bool ReadForm(const QString& path, FormWidgets& form, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString();
    return false;
  }
  QXmlStreamReader xml(&file);
  Reader(xml, form).Run();
  if (xml.hasError()) {
    error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return false;
  }
  if (form.widgets.isEmpty()) {
    error = QStringLiteral("no widget");
    return false;
  }
  return true;
}
