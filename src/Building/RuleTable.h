// A grade rule table: the size range of an import and, for each rule number, how far a point moves in each size.
#pragma once

#include "Building/Entities.h"
#include "Building/RuleFile.h"
#include "garmentry/model/GradingNest.h"
#include "mainstay/Point2D.h"

#include <QString>

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <vector>

class QIODevice;

namespace OrvelSystem::Building {

class RuleTable
{
public:
    explicit RuleTable(KeywordCase keywords = KeywordCase::Any);

    /// What is wrong with a rule file that was not taken: where (a line, or nothing) and what.
    struct Flaw {
        QString where;
        QString what;
    };

    /// Opens the device and reads a rule file from it. True only when all of it was read. The table is fit for use
    /// only where it also has no flaw: it holds together, with its sizes each once and one delta for each of them in
    /// every rule, each a number within a pattern's reach.
    bool parse(QIODevice& device, double scale);
    const std::optional<Flaw>& flaw() const { return m_flaw; }
    /// Takes the sizes, the sample size and the units from the texts of a DXF file, which give no rules.
    void initRuleTable(const std::list<Section>& sections, double scale);
    void clear();
    /// Puts these sizes in place of those read, keeping the sample size's name and the units.
    void setSizeList(std::vector<std::string> sizes);

    const std::string& name() const { return m_file.name; }
    const std::vector<std::string>& getSizeList() const { return m_file.sizes; }
    std::size_t sizeCount() const { return m_file.sizes.size(); }
    /// The sizes are numbered by their positions in the size list.
    const GradingNest& gradingNest() const { return m_nest; }

    bool ruleExist(int rule) const { return m_file.rules.contains(rule); }
    /// Whether the rules came from a file, which then names a rule that a point bears or leaves it ungraded.
    bool isRead() const { return m_read; }
    /// The path of the file that was read.
    const QString& source() const { return m_source; }
    /// In centimetres. A size for which the rule has no delta does not move; an unknown rule is logged.
    Point2D offset(int rule, SizeNumber size) const;
    /// The rule's offset in every size, in the order of the size list.
    std::vector<Point2D> offsets(int rule) const;
    /// Adds a rule with these offsets, in centimetres, and returns its number.
    int setOffset(std::vector<Point2D> offsets);

    /// Whether the sample size is one of the sizes. Where it is not, the first size is the base of the nest.
    bool listsSampleSize() const;

    /// The name of the size in which the pieces are drawn; empty when none was given.
    std::string sampleSize;

private:
    void finishReading(double scale);
    void generateGradingNest();
    void initUnit(double scale);
    int freeRuleNumber() const;
    std::optional<Flaw> findFlaw(bool complete) const;

    KeywordCase m_keywords;
    RuleFile m_file;
    double m_unitFactor = 1.0;
    double m_scale = 1.0;
    GradingNest m_nest;
    std::optional<Flaw> m_flaw;
    bool m_read = false;
    QString m_source;
};

} // namespace OrvelSystem::Building
