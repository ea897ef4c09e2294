#include "Building/RuleTable.h"

#include "Building/FileText.h"
#include "Building/HeaderVariables.h"
#include "Building/SizeRange.h"
#include "mainstay/Output.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <exception>
#include <limits>
#include <set>
#include <utility>

namespace OrvelSystem::Building {

namespace {

QString fromFileBytes(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), std::ssize(bytes));
}

void readHeaderTexts(const Section& section, RuleFile& file)
{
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
        finishReading(scale);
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
    return position < all.size() ? all[position] : Point2D();
}

std::vector<Point2D> RuleTable::offsets(int rule) const
{
    std::vector<Point2D> result;
    if (const auto found = m_file.rules.find(rule); found != m_file.rules.end())
        result = found->second;
    else
        DefaultLogger(LogLevel::Warning) << "Rule" << rule << "doesn't exist";
    result.resize(sizeCount());
    for (Point2D& offset : result)
        offset *= m_unitFactor;
    return result;
}

int RuleTable::setOffset(std::vector<Point2D> offsets)
{
    for (Point2D& offset : offsets)
        offset *= 1.0 / m_unitFactor;
    const int rule = freeRuleNumber();
    m_file.rules.emplace(rule, std::move(offsets));
    return rule;
}

int RuleTable::freeRuleNumber() const
{
    const int highest = m_file.rules.empty() ? 0 : m_file.rules.rbegin()->first;
    if (highest < std::numeric_limits<int>::max())
        return highest + 1;
    int rule = 1;
    while (ruleExist(rule))
        ++rule;
    return rule;
}

void RuleTable::setSizeList(std::vector<std::string> sizes)
{
    m_file.sizes = std::move(sizes);
    finishReading(m_scale);
}

void RuleTable::finishReading(double scale)
{
    m_scale = scale;
    // Some files add a remark to the sample size, while others have sizes of two words, such as "10 T".
    const std::string_view written = m_file.sampleSize;
    const bool isListed = std::ranges::find(m_file.sizes, written) != m_file.sizes.end();
    sampleSize = isListed ? written : written.substr(0, written.find_first_of(kWhiteSpace));

    generateGradingNest();
    initUnit(scale);
}

void RuleTable::generateGradingNest()
{
    std::vector<NamedSize> sizes;
    for (const std::string& size : m_file.sizes)
        sizes.push_back({SizeNumber(static_cast<int>(sizes.size())), fromFileBytes(size)});
    const auto sample = std::ranges::find(m_file.sizes, sampleSize);
    m_nest = makeGradingNest(sizes, sample == m_file.sizes.end() ? 0 : sample - m_file.sizes.begin());
    m_nest.setName(fromFileBytes(m_file.name));
}

void RuleTable::initUnit(double scale)
{
    m_unitFactor = scale;
    parseUnitFactor(std::string(trimmed(m_file.units)), m_unitFactor);
}

} // namespace OrvelSystem::Building
