#pragma once

// The message to the maker's technical support that the user's mail program
// opens: a "mailto:" address whose subject names the controller.

#include <QString>
#include <QUrl>

#include "link/Identity.h"

namespace vkm {

// The subject built from the captions the identification block shows now
// (before the first identification: its design-time dashes).
QString SupportSubject(const IdentityTexts& captions);

// "mailto:" `address` with the subject percent-encoded, so that Cyrillic
// text, line breaks and "&", "#", "%" or "+" reach the mail program as they
// are.
QUrl SupportMailUrl(const QString& address, const QString& subject);

}  // namespace vkm
