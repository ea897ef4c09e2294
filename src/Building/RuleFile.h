// The text of a grade rule file (.rul, .grt): header lines, and one block of deltas for each rule.
#pragma once

#include "mainstay/Point2D.h"

#include <map>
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
};

enum class KeywordCase { Any, UpperOnly };

/// Adds what the text holds to `file`. False when the text cannot be read to its end; what came before that is kept.
bool parseRuleFile(std::string_view text, KeywordCase keywords, RuleFile& file);

} // namespace OrvelSystem::Building
