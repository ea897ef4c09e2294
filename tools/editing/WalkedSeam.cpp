/*
 * Keeps a picked seam's lengths and makes the command that changes them, in one of two modes.
 * After at() there is a single length, and adjust() passes the difference on as a parameter. Once
 * measureEverySize() has succeeded there is one length per size, and adjust() works through the
 * modifier before it builds the command from the prepared data. The modifier is handed the stored
 * lengths, and missedSize() compares them with the wanted ones afterwards, so it has to follow
 * adjust().
 */
#include "tools/editing/WalkedSeam.h"

#include <algorithm>
#include <cmath>

namespace OrvelSystem {

std::optional<WalkedSeam> WalkedSeam::at(const std::shared_ptr<Selection>& pick)
{
    WalkedSeam seam;
    double length = 0.0;
    if (!SegmentLengthCommand::isValidClick(pick, &length, &seam.m_readOnly))
        return std::nullopt;
    seam.m_pick = pick;
    seam.m_lengths = {length};
    return seam;
}

bool WalkedSeam::measureEverySize(const std::shared_ptr<Document>& document)
{
    m_data =
        SegmentLengthCommand::prepareForGradingMode(document, m_pick, m_lengths, m_readOnly ? nullptr : &m_modifier);
    return m_data != nullptr;
}

bool WalkedSeam::wouldChange(const QList<double>& wanted) const
{
    // In graded mode a missing modifier means the same as read-only: no size can be changed.
    if (m_readOnly || (m_data && !m_modifier))
        return false;
    for (qsizetype size = 0; size < std::min(wanted.size(), m_lengths.size()); ++size) {
        if (std::abs(wanted[size] - m_lengths[size]) > kEpsilon)
            return true;
    }
    return false;
}

SegmentLengthCommand* WalkedSeam::adjust(const std::shared_ptr<Document>& document, const QList<double>& wanted,
                                         SegmentLengthCommand::Param param, bool evenUnchanged)
{
    if (m_data) {
        if (m_modifier)
            adjustEachSize(document->gradingNest(), wanted, param);
        return SegmentLengthCommand::create(m_data, evenUnchanged);
    }
    // A seam of 10 that should become 12 gets 2 here. The list of wanted lengths must not be
    // empty.
    param.lengthToAdd = wanted.first() - m_lengths.first();
    return m_readOnly ? nullptr : SegmentLengthCommand::create(document, m_pick, param, evenUnchanged);
}

std::optional<qsizetype> WalkedSeam::missedSize(const QList<double>& wanted) const
{
    if (!m_data || !m_modifier)
        return std::nullopt;
    for (qsizetype size = 0; size < std::min(wanted.size(), m_lengths.size()); ++size) {
        // This is the tolerance of the last pass in adjustEachSize(), so a size which that pass
        // left alone as close enough is not reported as missed.
        if (std::abs(wanted[size] - m_lengths[size]) > kSamePlace)
            return size;
    }
    return std::nullopt;
}

void WalkedSeam::adjustEachSize(const GradingNest& nest, const QList<double>& wanted, SegmentLengthCommand::Param param)
{
    const auto bringTo = [&](const QList<double>& lengths, double tolerance) {
        for (int size = 0; size < lengths.size(); ++size) {
            // The difference is worked out anew at each turn, because changing one size may have
            // moved others.
            param.lengthToAdd = lengths[size] - m_lengths[size];
            if (std::abs(param.lengthToAdd) > tolerance)
                m_modifier(param, size, m_lengths);
        }
    };

    // The base size takes every size along when its turn comes, also the smaller ones that are done by then.
    QList<double> interim = wanted;
    const qsizetype base = nest.sizeNumberList().indexOf(nest.mediumSize());
    // Sizes before the base are set short by what the base will add. With lengths 10, 11, 12, the
    // last being the base, and 11, 12, 14 wanted, the base grows by 2; the others first go to 9
    // and 10 and then reach 11 and 12. If the base is not found, its index is -1 and nothing is
    // shifted.
    for (qsizetype size = 0; size < base && base < m_lengths.size(); ++size)
        interim[size] -= wanted[base] - m_lengths[base];
    bringTo(interim, kEpsilon);
    // A seam between fixed ends refuses an interim length below its chord, although it can take the wanted one.
    bringTo(wanted, kSamePlace);
}

} // namespace OrvelSystem
