// Finds the rule file that belongs to an imported file, with the user's help where it is missing or has another name.
#pragma once

#include "Building/RuleTable.h"

#include <QString>

#include <string>

namespace OrvelSystem::Building {

/// What the importers do differently in the lookup.
struct RuleTableLookup {
    /// The box that says that no file was found.
    QString missingTitle;
    QString missingText;
    /// After a file that cannot be read: let the user pick another one, or give up.
    bool offerAnotherFile = true;
};

enum class RuleTableSearch {
    NothingRead, ///< no file was found or chosen: the table is as it was
    Refused,     ///< a file was read but not taken: the table is empty
    Loaded,
};

/// Fills an empty table.
RuleTableSearch lookUpRuleTable(const QString& importedPath, const std::string& tableName, RuleTable& table,
                                double scale, const RuleTableLookup& lookup);

} // namespace OrvelSystem::Building
