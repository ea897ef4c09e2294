// Draws parallels of the selected line on the side that was clicked, at the same distance in every size, or moves the
// line itself there.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>

namespace OrvelSystem {

class ParallelLinesCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(ParallelLinesCommand)

public:
    /// Side 1 is where the run starts.
    struct LineData {
        std::shared_ptr<Piece> piece;
        Run run;
        bool onTheLeft;
    };

    struct Param {
        double value = 0.0;
        int lineCount = 1;
        /// By how much each end is set back; a negative distance draws it on.
        double distance1 = 0.0;
        double distance2 = 0.0;
        /// The parallels reach to the outline, and what lies outside is cut off unless it is to be kept.
        bool attachToContour = false;
        bool keepExterior = false;
        bool permanent = false;
        /// A moved line is joined to its old end by a step, and not by drawing its neighbour on to meet it.
        bool perpendicular1 = false;
        bool perpendicular2 = false;
    };

    using DocumentCommand::DocumentCommand;

    /// The stretch of selected edges that is nearest to the point; null without one. Of a piece that is selected as a
    /// whole it is the nearest line, or with segmentOnly that line's nearest segment.
    static std::shared_ptr<LineData> validateClick(const std::shared_ptr<Document>& document,
                                                   const std::shared_ptr<Selection>& selection, Point2D point,
                                                   bool segmentOnly, bool& isLoop, bool& isMovable, bool& isAlone);
    /// Places for the numbers of the two sides, at a view's scale. A loop has no sides.
    static bool getMarkPoints(const std::shared_ptr<LineData>& line, double scale, Point2D& side1, Point2D& side2);

    static ParallelLinesCommand* create(const std::shared_ptr<Document>& document,
                                        const std::shared_ptr<LineData>& line, const Param& param);
};

} // namespace OrvelSystem
