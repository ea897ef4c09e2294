// Changes the length of a segment: by the same amount in every size, or size by size.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>
#include <QList>

#include <functional>
#include <memory>
#include <utility>

namespace OrvelSystem {

/// Its modifiedPiece() is the piece as it is going to be, outside the document. Whatever is done to that before the
/// push, such as a TransformCommand::applyTransform(), becomes part of the command.
class SegmentLengthCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(SegmentLengthCommand)

public:
    /// Without an option both ends move, along the chord, and a curve keeps its proportions.
    struct Param {
        bool alongSegment = true; ///< Otherwise the end point moves by the two distances, whatever the options.
        double lengthToAdd = 0.0;
        double distanceX = 0.0;
        double distanceY = 0.0;
        bool xOnly = false;
        bool yOnly = false;
        bool keepExtremes = false; ///< The segment grows fuller or flatter instead.
        bool endPointOnly = false; ///< The end further from the click.
    };

    /// A working copy of the piece, which collects changes to single sizes.
    struct SegmentData;
    /// Changes the size at that position of the document's nest and rewrites all the lengths, or declines.
    /// A change to the base size moves every size by as much.
    using Modifier = std::function<bool(const Param& param, int size, QList<double>& lengths)>;
    /// A place on a path, and the path's direction there.
    using Sample = std::pair<Point2D, Point2D>;

    static bool isValidClick(const std::shared_ptr<Selection>& pick, double* length, bool* readOnly);
    /// A sample every `step` from the start, in one list for each edge, and on request one more at the very end.
    static QList<QList<Sample>> digitizePath(const std::shared_ptr<Selection>& pick, double step, bool withEnd);

    /// Gives the length in each of the document's sizes, and the modifier if one is asked for. Null without sizes.
    static std::shared_ptr<SegmentData> prepareForGradingMode(const std::shared_ptr<Document>& document,
                                                              const std::shared_ptr<Selection>& pick,
                                                              QList<double>& lengths, Modifier* modifier);

    /// Where the segment cannot take the change, the refusal says why.
    static SegmentLengthCommand* create(const std::shared_ptr<Document>& document,
                                        const std::shared_ptr<Selection>& pick, const Param& param, bool evenUnchanged,
                                        QString* refusal = nullptr);
    static SegmentLengthCommand* create(const std::shared_ptr<SegmentData>& data, bool evenUnchanged,
                                        QString* refusal = nullptr);

    /// Makes the change in one size. False when no segment can have that length under those options.
    static bool apply(Shape& shape, const Run& run, const Param& param);

    void redo() override;

private:
    using DocumentCommand::DocumentCommand;

    bool m_pushed = false;
};

} // namespace OrvelSystem
