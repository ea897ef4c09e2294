// Length fields that stand empty for a length on which several objects differ.
#pragma once

#include "garmentry/commands/features/SharedValues.h"
#include "tools/framework/DialogFields.h"

#include <QLineEdit>

namespace OrvelSystem {

inline void setUpOptionalLengthField(QLineEdit* field, double centimeters, FieldRange range)
{
    setUpLengthField(field, centimeters, range);
    if (!(centimeters >= 0.0))
        field->clear();
}

inline double optionalLengthOf(const QLineEdit* field)
{
    const auto parsed = OrvelLocale().parseLength(field->text().trimmed());
    return parsed.ok() ? parsed.value : kUndeterminedLength;
}

/// For a field that has been set up, and so owns its validator.
inline void allowEmpty(QLineEdit* field, bool allowed)
{
    field->findChild<OrvelValidatorBase*>()->allowEmpty = allowed;
}

} // namespace OrvelSystem
