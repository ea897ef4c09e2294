// The cloth that is left beside a stretch of the sewing line. Only its widths are kept: the cut line is worked out from
// them and from the line as it is (see CutLine.h).
#pragma once

#include "garmentry/info/ShapeInfo.h"
#include "garmentry/model/PieceContents.h"

#include <QList>

#include <tuple>

namespace OrvelSystem {

/// Side 1 is the end at which the stretch starts, and side 2 the other.
struct SeamAllowanceInfo {
    double width1 = 1.0;
    double width2 = 1.0;
    /// A notch that shows the sewer how wide the allowance is at that end.
    bool notch1 = false;
    bool notch2 = false;
    /// Notches keep their own direction on the cut line, where they would otherwise stand square to it.
    bool followNotchOrientation = false;

    bool isConstant() const { return width1 == width2; }

    friend bool operator==(const SeamAllowanceInfo&, const SeamAllowanceInfo&) = default;
};

/// The number of a side, its place, and the direction in which its label stands off.
using NumberedEnds = QList<std::tuple<int, Point2D, Point2D>>;

/// One or more allowances, as their viewer shows them. A width on which they differ is negative.
struct SewingInfo : ShapeInfoHelper<190> {
    /// Checked for an allowance that tapers. Unchecked, the width at side 1 holds all along.
    Qt::CheckState variable = Qt::Unchecked;
    double width1 = 0.0;
    double width2 = 0.0;
    Qt::CheckState notch1 = Qt::Unchecked;
    Qt::CheckState notch2 = Qt::Unchecked;
    Qt::CheckState followNotchOrientation = Qt::Unchecked;
    NumberedEnds points;
};

class SeamAllowance : public Feature
{
public:
    SeamAllowance(const Run& run, const SeamAllowanceInfo& info) : info(info) { runs = {run}; }

    SeamAllowanceInfo info;

    const Run& run() const { return runs.front(); }
    /// At a share of the way from side 1 to side 2.
    double widthAt(double share) const { return std::lerp(info.width1, info.width2, share); }

    void decorate(const PieceContents& piece, const Shape& shape, Decorations& decorations) const override;
    std::shared_ptr<Feature> clone() const override { return std::make_shared<SeamAllowance>(*this); }
};

/// Where allowances overlap, the latest holds. Null for an edge without one.
std::shared_ptr<const SeamAllowance> allowanceOn(const PieceContents& piece, Id edge);

/// Also drops the allowances of which that leaves nothing.
void addAllowance(PieceContents& piece, const Run& run, const SeamAllowanceInfo& info);

/// Makes two of each allowance that runs through the vertex, so that either can go without the other.
void divideAllowancesAt(PieceContents& piece, Id vertex);

NumberedEnds numberedEndsOf(const Shape& shape, const Run& run);

} // namespace OrvelSystem
