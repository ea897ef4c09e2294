#include "tools/editing/WalkedSeam.h"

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

SegmentLengthCommand* WalkedSeam::adjust(const std::shared_ptr<Document>& document, const QList<double>& wanted,
                                         SegmentLengthCommand::Param param, bool evenUnchanged)
{
    if (m_data) {
        if (m_modifier)
            adjustEachSize(document->gradingNest(), wanted, param);
        return SegmentLengthCommand::create(m_data, evenUnchanged);
    }
    param.lengthToAdd = wanted.first() - m_lengths.first();
    return m_readOnly ? nullptr : SegmentLengthCommand::create(document, m_pick, param, evenUnchanged);
}

void WalkedSeam::adjustEachSize(const GradingNest& nest, QList<double> wanted, SegmentLengthCommand::Param param)
{
    // The base size takes every size along when its turn comes, also the smaller ones that are done by then.
    const qsizetype base = nest.sizeNumberList().indexOf(nest.mediumSize());
    for (qsizetype size = 0; size < base && base < m_lengths.size(); ++size)
        wanted[size] -= wanted[base] - m_lengths[base];

    for (int size = 0; size < wanted.size(); ++size) {
        param.lengthToAdd = wanted[size] - m_lengths[size];
        if (std::abs(param.lengthToAdd) > kEpsilon)
            m_modifier(param, size, m_lengths);
    }
}

} // namespace OrvelSystem
