/*
 * Keeps the sizes of a nest in the order in which their numbers were first inserted, and finds
 * them by number with a linear search that both lookup and replacement share. A break holds only a
 * rank, which picks its label and its colour from one table. The rows of that table and the ranks
 * of the five constants must therefore keep the same order.
 */
#include "garmentry/model/GradingNest.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace OrvelSystem {
namespace {

struct BreakLook {
    const char* text;
    QRgb color;
};

constexpr std::array<BreakLook, 5> kBreakLooks{{{QT_TRANSLATE_NOOP("SizeBreak", "X-Small"), 0x8e44ad},
                                                {QT_TRANSLATE_NOOP("SizeBreak", "Small"), 0x2878c8},
                                                {QT_TRANSLATE_NOOP("SizeBreak", "Medium"), 0x202020},
                                                {QT_TRANSLATE_NOOP("SizeBreak", "Large"), 0x2a9d4a},
                                                {QT_TRANSLATE_NOOP("SizeBreak", "X-Large"), 0xe08214}}};

} // namespace

// Constant initialisation sets these before any dynamic initialiser runs, so other static objects
// can use them.
constinit const SizeBreak SizeBreak::xsmall(0);
constinit const SizeBreak SizeBreak::small(1);
constinit const SizeBreak SizeBreak::medium(2);
constinit const SizeBreak SizeBreak::large(3);
constinit const SizeBreak SizeBreak::xlarge(4);

QString SizeBreak::toString() const
{
    // The table holds source text that is translated at each call, so the label follows the
    // translators installed by then.
    return QCoreApplication::translate("SizeBreak", kBreakLooks[m_rank].text);
}

QColor SizeBreak::color() const
{
    return {kBreakLooks[m_rank].color};
}

GradingNest GradingNest::standard()
{
    GradingNest nest;
    nest.insertSize({SizeNumber(0), SizeBreak::xsmall, "XS"});
    nest.insertSize({SizeNumber(1), SizeBreak::small, "S"});
    nest.insertSize({SizeNumber(2), SizeBreak::medium, "M"});
    nest.insertSize({SizeNumber(3), SizeBreak::large, "L"});
    nest.insertSize({SizeNumber(4), SizeBreak::xlarge, "XL"});
    return nest;
}

void GradingNest::insertSize(const GradingSize& size, bool asBase)
{
    // A known number keeps its place in the order. Replacing never unsets the base: if size 2 of
    // the standard nest becomes a large one, 2 is still the base.
    if (const auto index = indexOf(size.number))
        m_sizes[static_cast<qsizetype>(*index)] = size;
    else
        m_sizes.append(size);
    if (asBase || size.sizeBreak == SizeBreak::medium)
        m_medium = size.number;
}

QList<SizeNumber> GradingNest::sizeNumberList() const
{
    QList<SizeNumber> numbers;
    for (const GradingSize& size : m_sizes)
        numbers.append(size.number);
    return numbers;
}

GradingSize GradingNest::getSize(SizeNumber number) const
{
    const auto index = indexOf(number);
    return index ? m_sizes[static_cast<qsizetype>(*index)] : GradingSize{number};
}

std::optional<std::size_t> GradingNest::indexOf(SizeNumber number) const
{
    const auto found = std::ranges::find(m_sizes, number, &GradingSize::number);
    if (found == m_sizes.end())
        return std::nullopt;
    return found - m_sizes.begin();
}

} // namespace OrvelSystem
