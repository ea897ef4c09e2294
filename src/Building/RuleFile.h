// The text of a grade rule file (.rul, .grt): header lines, and one block of deltas for each rule.
#pragma once

#include "mainstay/Point2D.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelSystem::Building {

/// A rule table as it is written down, with its deltas in its own units.
struct RuleFile {
    std::string name;
    std::string sampleSize;
    std::vector<std::string> sizes;
    std::string units;
    std::map<int, std::vector<Point2D>> rules;

    /// NUMBER OF SIZES, where the file gives it.
    std::optional<long long> declaredSizeCount;
    /// The line of each rule's head, counted from 1.
    std::map<int, std::size_t> ruleLines;
    /// The first value that starts as a number and is none, such as "1.#QNAN" or "1e999", and its line.
    std::optional<std::pair<std::size_t, std::string>> noNumber;
    /// The line at which the reading stopped, where it could not read to the end.
    std::size_t stopLine = 0;
};

enum class KeywordCase { Any, UpperOnly };

/// Adds what the text holds to `file`. False when the text cannot be read to its end; what came before that is kept.
bool parseRuleFile(std::string_view text, KeywordCase keywords, RuleFile& file);

} // namespace OrvelSystem::Building
