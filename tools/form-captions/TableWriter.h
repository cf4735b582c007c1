#pragma once

// Writes the captions of every form as a C++ source of the configuration
// model (standard library only), behind model/FormCaptionTable.h.

#include <QList>
#include <QString>

#include "CaptionRules.h"

// Returns false with `error` set when the file cannot be written.
bool WriteTable(const QString& path, const QList<FormCaptions>& forms, QString& error);
