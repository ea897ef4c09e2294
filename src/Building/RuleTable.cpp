/*
 * Turns a rule file, or the texts of a DXF file, into a size range and offsets in centimetres.
 * Both ways of reading end in finishReading(), which settles the sample size, builds the nest and
 * sets the unit factor; a new size list runs it again. The deltas stay in the file's own units in
 * m_file and are converted as they go in and out. Reading adds to m_file, so a table must be
 * cleared before it reads another file.
 */
#include "Building/RuleTable.h"

#include "Building/FileText.h"
#include "Building/HeaderVariables.h"
#include "Building/ImportStatus.h"
#include "Building/SizeRange.h"
#include "mainstay/Output.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <set>
#include <utility>

namespace OrvelSystem::Building {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(RuleTable)
};

QString fromFileBytes(const std::string& bytes)
{
    // Latin-1 gives every byte a character of its own, so names that differ in bytes still differ
    // on screen.
    return QString::fromLatin1(bytes.data(), std::ssize(bytes));
}

void readHeaderTexts(const Section& section, RuleFile& file)
{
    // Where several texts give the same entry, the last one counts.
    for (const Text& text : section.texts) {
        const auto entry = splitAtColon(text.text);
        if (!entry)
            continue;
        if (const std::string key = upperCase(entry->key); key == "SAMPLE SIZE" || key == "MASTER SIZE")
            file.sampleSize = entry->value;
        else if (entry->key == "UNITS")
            file.units = entry->value;
    }
}

void readBlockSizes(const std::list<Section>& sections, std::vector<std::string>& sizes)
{
    // Keeps the order in which the sizes first appear, which becomes their numbering: S, M, S
    // gives S, M. Names are compared as written, so "m" and "M" are two sizes.
    std::set<std::string_view> seen;
    for (const Section& section : sections)
        for (const Block& block : section.blocks)
            for (const Text& text : block.texts)
                if (const auto entry = splitAtColon(text.text))
                    if (upperCase(entry->key) == "SIZE" && seen.insert(entry->value).second)
                        sizes.emplace_back(entry->value);
}

} // namespace

RuleTable::RuleTable(KeywordCase keywords) : m_keywords(keywords) {}

bool RuleTable::parse(QIODevice& device, double scale)
{
    try {
        if (!device.open(QIODevice::ReadOnly))
            return false;
        const QByteArray text = device.readAll();
        const bool complete = parseRuleFile({text.begin(), text.end()}, m_keywords, m_file);
        // Must come before findFlaw(), which measures the deltas with the unit factor set here.
        finishReading(scale);
        // The parser stops at a zero byte and may call the part before it complete, so such a text
        // is marked as broken off here.
        m_flaw = findFlaw(complete && !text.contains('\0'));
        m_read = true;
        if (const auto* file = qobject_cast<const QFile*>(&device))
            m_source = file->fileName();
        return complete;
    } catch (const std::exception&) {
        DefaultLogger(LogLevel::Warning) << "Error while parsing rule table";
        return false;
    }
}

void RuleTable::initRuleTable(const std::list<Section>& sections, double scale)
{
    for (const Section& section : sections)
        readHeaderTexts(section, m_file);
    readBlockSizes(sections, m_file.sizes);
    finishReading(scale);
}

void RuleTable::clear()
{
    *this = RuleTable(m_keywords);
}

Point2D RuleTable::offset(int rule, SizeNumber size) const
{
    const std::vector<Point2D> all = offsets(rule);
    const auto position = static_cast<std::size_t>(size.value);
    // A negative size number turns into a huge position and so gets no offset, like one past the
    // end.
    return position < all.size() ? all[position] : Point2D();
}

std::vector<Point2D> RuleTable::offsets(int rule) const
{
    std::vector<Point2D> result;
    if (const auto found = m_file.rules.find(rule); found != m_file.rules.end())
        result = found->second;
    else
        DefaultLogger(LogLevel::Warning) << "Rule" << rule << "doesn't exist";
    // Fits the rule to the size list: two deltas for three sizes leave the third unmoved, and
    // surplus deltas are cut off.
    result.resize(sizeCount());
    for (Point2D& offset : result)
        offset *= m_unitFactor;
    return result;
}

int RuleTable::setOffset(std::vector<Point2D> offsets)
{
    // The inverse of what offsets() does: with a factor of 2.54, an offset of 5.08 is stored as 2
    // and comes out as 5.08 again. The factor must not be zero.
    for (Point2D& offset : offsets)
        offset *= 1.0 / m_unitFactor;
    const int rule = freeRuleNumber();
    m_file.rules.emplace(rule, std::move(offsets));
    return rule;
}

int RuleTable::freeRuleNumber() const
{
    // Rules 3 and 7 give 8, and a table without rules gives 1. Gaps are searched only when the
    // highest number is the largest int, where adding one would overflow.
    const int highest = m_file.rules.empty() ? 0 : m_file.rules.rbegin()->first;
    if (highest < std::numeric_limits<int>::max())
        return highest + 1;
    int rule = 1;
    while (ruleExist(rule))
        ++rule;
    return rule;
}

bool RuleTable::listsSampleSize() const
{
    return std::ranges::find(m_file.sizes, sampleSize) != m_file.sizes.end();
}

void RuleTable::setSizeList(std::vector<std::string> sizes)
{
    m_file.sizes = std::move(sizes);
    // The nest is built from the sizes, and the full sample size as written may match the new list
    // where it did not match the old one.
    finishReading(m_scale);
}

void RuleTable::finishReading(double scale)
{
    m_scale = scale;
    // Some files add a remark to the sample size, while others have sizes of two words, such as "10 T".
    const std::string_view written = m_file.sampleSize;
    // With "10 T" in the list the whole name stays; "M base", when not listed, becomes "M". The
    // nest looks for this name, so it has to be settled first.
    const bool isListed = std::ranges::find(m_file.sizes, written) != m_file.sizes.end();
    sampleSize = isListed ? written : written.substr(0, written.find_first_of(kWhiteSpace));

    generateGradingNest();
    initUnit(scale);
}

std::optional<RuleTable::Flaw> RuleTable::findFlaw(bool complete) const
{
    const auto line = [](std::size_t number) { return Texts::tr("line %1").arg(number); };
    // Comes first because a bad value also cuts its rule short: the reader learns of the value
    // itself and not just of a wrong number of deltas.
    if (m_file.noNumber)
        return Flaw{line(m_file.noNumber->first),
                    Texts::tr("%1 is no number").arg(quoted(fromFileBytes(m_file.noNumber->second)))};
    if (!complete)
        return Flaw{m_file.stopLine > 0 ? line(m_file.stopLine) : QString(),
                    Texts::tr("the rule table breaks off, or cannot be read from here on")};
    if (m_file.sizes.empty())
        return Flaw{QString(), Texts::tr("the file names no sizes")};
    if (m_file.sizes.size() > kMostSizes)
        return Flaw{QString(), Texts::tr("the file names %1 sizes, more than the %2 that a size range may have")
                                   .arg(m_file.sizes.size())
                                   .arg(kMostSizes)};
    // Both sides are signed, so a negative count in the file compares as it stands.
    if (m_file.declaredSizeCount && *m_file.declaredSizeCount != std::ssize(m_file.sizes))
        return Flaw{QString(), Texts::tr("NUMBER OF SIZES is %1, but the size list names %2")
                                   .arg(*m_file.declaredSizeCount)
                                   .arg(m_file.sizes.size())};
    // Looks only at the sizes before this one, so the second of two equal names is reported. The
    // limit above keeps this search of pairs short.
    for (auto size = m_file.sizes.begin(); size != m_file.sizes.end(); ++size)
        if (std::find(m_file.sizes.begin(), size, *size) != size)
            return Flaw{QString(), Texts::tr("the size list names %1 twice").arg(quoted(fromFileBytes(*size)))};
    for (const auto& [rule, deltas] : m_file.rules) {
        const QString where = line(m_file.ruleLines.contains(rule) ? m_file.ruleLines.at(rule) : 0);
        if (deltas.size() != m_file.sizes.size())
            return Flaw{where, Texts::tr("rule %1 gives %2 deltas for %3 sizes")
                                   .arg(rule)
                                   .arg(deltas.size())
                                   .arg(m_file.sizes.size())};
        // A product that overflows to infinity fails this test too.
        const auto reaches = [&](Point2D delta) {
            return std::abs(delta.x * m_unitFactor) <= kFarthestCentimeters &&
                   std::abs(delta.y * m_unitFactor) <= kFarthestCentimeters;
        };
        if (!std::ranges::all_of(deltas, reaches))
            return Flaw{where, Texts::tr("rule %1 moves a point farther than any pattern, beyond %2 cm")
                                   .arg(rule)
                                   .arg(kFarthestCentimeters, 0, 'f', 0)};
    }
    return std::nullopt;
}

void RuleTable::generateGradingNest()
{
    std::vector<NamedSize> sizes;
    // The number is the position in the list, 0 for the first, and offset() uses it as an index
    // into the deltas.
    for (const std::string& size : m_file.sizes)
        sizes.push_back({SizeNumber(static_cast<int>(sizes.size())), fromFileBytes(size)});
    const auto sample = std::ranges::find(m_file.sizes, sampleSize);
    m_nest = makeGradingNest(sizes, sample == m_file.sizes.end() ? 0 : sample - m_file.sizes.begin());
    m_nest.setName(fromFileBytes(m_file.name));
}

void RuleTable::initUnit(double scale)
{
    // Set afresh each time, so that another run does not multiply the factor again. The scale
    // stands where the units do not change it.
    m_unitFactor = scale;
    parseUnitFactor(std::string(trimmed(m_file.units)), m_unitFactor);
}

} // namespace OrvelSystem::Building
