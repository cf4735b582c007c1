#include "ui/InputMasks.h"

#include <QEvent>
#include <QFocusEvent>
#include <algorithm>

namespace vkm {
namespace {

constexpr int kUnlimitedLength = 32767;  // QLineEdit's own default

QString Text(const std::u32string& text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

// Typing into a masked edit lands where the text ends: a click beyond the
// text, or into the blanks after it, moves the cursor back to the first
// free position, and entering the edit with Tab selects what it holds so
// that typing replaces it, as in an edit without a mask.
class MaskedTyping : public QObject {
 public:
  explicit MaskedTyping(QLineEdit* edit) : QObject(edit), edit_(edit) { edit->installEventFilter(this); }

  void SetMask(EditMask mask) { mask_ = std::move(mask); }

  int FirstFreePosition() const {
    const QString shown = edit_->displayText();
    const std::vector<MaskPosition>& positions = mask_.positions;
    const auto editable = [&positions](std::size_t i) { return positions[i].accepts != MaskClass::Literal; };
    const QString blank = Text(std::u32string(1, mask_.blank));
    for (std::size_t i = std::min<std::size_t>(positions.size(), static_cast<std::size_t>(shown.size())); i-- > 0;) {
      if (editable(i) && shown[static_cast<qsizetype>(i)] != blank.front()) return static_cast<int>(i + 1);
    }
    std::size_t first = 0;
    while (first < positions.size() && !editable(first)) ++first;
    return static_cast<int>(first);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != edit_ || edit_->inputMask().isEmpty()) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease: {
        // The edit places the cursor first; then it is corrected.
        static_cast<QObject*>(edit_)->event(event);
        const int free = FirstFreePosition();
        if (!edit_->hasSelectedText() && edit_->cursorPosition() > free) edit_->setCursorPosition(free);
        return true;
      }
      case QEvent::FocusIn: {
        static_cast<QObject*>(edit_)->event(event);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) edit_->selectAll();
        return true;
      }
      default: return false;
    }
  }

 private:
  QLineEdit* edit_;
  EditMask mask_;
};

MaskedTyping* TypingOf(const QLineEdit* edit) {
  for (QObject* child : edit->children()) {
    if (auto* typing = dynamic_cast<MaskedTyping*>(child)) return typing;
  }
  return nullptr;
}

}  // namespace

QString QtInputMask(const EditMask& mask) {
  if (mask.positions.empty()) return QString();
  QString qt;
  LetterCase letterCase = LetterCase::AsTyped;
  for (const MaskPosition& position : mask.positions) {
    if (position.letterCase != letterCase) {
      qt += position.letterCase == LetterCase::Upper ? ">" : position.letterCase == LetterCase::Lower ? "<" : "!";
      letterCase = position.letterCase;
    }
    switch (position.accepts) {
      case MaskClass::Digit: qt += position.required ? '9' : '0'; break;
      case MaskClass::DigitOrSign: qt += '#'; break;
      case MaskClass::LetterOrDigit: qt += position.required ? 'N' : 'n'; break;
      case MaskClass::Letter: qt += position.required ? 'A' : 'a'; break;
      case MaskClass::AnyCharacter: qt += position.required ? 'X' : 'x'; break;
      case MaskClass::Literal: {
        const QString literal = Text(position.literal);
        // A literal that is also a Qt mask character must stay escaped.
        qt += QStringLiteral("AaNnXx90Dd#HhBb<>!\\;[]{}").contains(literal) ? "\\" + literal : literal;
        break;
      }
    }
  }
  return qt + ';' + Text(std::u32string(1, mask.blank));
}

void ApplyInputRule(QLineEdit* edit, const InputRule& rule) {
  EditMask mask = ParseEditMask(rule.mask);
  edit->setInputMask(QtInputMask(mask));
  // A mask limits the length itself; removing one removes its limit too.
  if (mask.positions.empty()) {
    edit->setMaxLength(rule.maxLength > 0 ? static_cast<int>(rule.maxLength) : kUnlimitedLength);
  }
  if (const QValidator* old = edit->validator(); old && old->parent() == edit) delete old;
  const bool checksCharacters = !rule.allowed.empty() || !rule.groupMaximums.empty() || !rule.choices.empty();
  edit->setValidator(checksCharacters ? new RuleValidator(rule, edit) : nullptr);
  MaskedTyping* typing = TypingOf(edit);
  if (!typing) typing = new MaskedTyping(edit);
  typing->SetMask(std::move(mask));
}

QValidator::State RuleValidator::validate(QString& input, int& /*position*/) const {
  return AcceptedText(rule_, input.toStdString()) ? Acceptable : Invalid;
}

void PlaceCursorForTyping(QLineEdit* edit) {
  if (MaskedTyping* typing = TypingOf(edit)) {
    edit->setCursorPosition(typing->FirstFreePosition());
  }
}

}  // namespace vkm
