#pragma once

// The input rules of the model on the window's edits: Qt input masks,
// length limits and validators, and where typing lands in a masked edit.

#include <QLineEdit>
#include <QValidator>

#include "model/InputRule.h"

namespace vkm {

// The Qt input mask that accepts what the edit mask accepts (empty for none).
QString QtInputMask(const EditMask& mask);

// Gives the edit the rule's mask, length limit and validator, replacing
// those of an earlier rule.
void ApplyInputRule(QLineEdit* edit, const InputRule& rule);

// Refuses, while the user types, text that the rule does not accept.
class RuleValidator : public QValidator {
 public:
  RuleValidator(InputRule rule, QObject* parent) : QValidator(parent), rule_(std::move(rule)) {}
  State validate(QString& input, int& position) const override;

 private:
  InputRule rule_;
};

// Puts the cursor of a masked edit after the last character typed, so that
// typing goes on from there (an editor opened on a grid cell).
void PlaceCursorForTyping(QLineEdit* edit);

}  // namespace vkm
