// One of the two seams of a walk, from the click that picks it to the command that gives it its new length.
#pragma once

#include "garmentry/commands/editing/SegmentLengthCommand.h"

#include <QList>

#include <memory>
#include <optional>

namespace OrvelSystem {

class WalkedSeam
{
public:
    /// Nothing unless the pick is a segment.
    static std::optional<WalkedSeam> at(const std::shared_ptr<Selection>& pick);

    const std::shared_ptr<Selection>& pick() const { return m_pick; }
    bool isReadOnly() const { return m_readOnly; }
    /// The length in the base size, or after measureEverySize() in each size.
    const QList<double>& lengths() const { return m_lengths; }
    bool measureEverySize(const std::shared_ptr<Document>& document);
    /// Whether the lengths ask for a change that the seam is free to make.
    bool wouldChange(const QList<double>& wanted) const;

    /// The command that gives the seam these lengths under the param's options; null when there is nothing to do.
    SegmentLengthCommand* adjust(const std::shared_ptr<Document>& document, const QList<double>& wanted,
                                 SegmentLengthCommand::Param param, bool evenUnchanged);
    /// After adjust() in every size: the first size, by its place in the nest, that did not take its length.
    std::optional<qsizetype> missedSize(const QList<double>& wanted) const;

private:
    void adjustEachSize(const GradingNest& nest, const QList<double>& wanted, SegmentLengthCommand::Param param);

    std::shared_ptr<Selection> m_pick;
    bool m_readOnly = false;
    QList<double> m_lengths;
    std::shared_ptr<SegmentLengthCommand::SegmentData> m_data;
    SegmentLengthCommand::Modifier m_modifier;
};

} // namespace OrvelSystem
