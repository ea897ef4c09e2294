// A text as its dialog takes it: one that is about to be added, or one or more that are inspected.
#pragma once

#include "garmentry/info/ObjectInfo.h"

#include <QList>
#include <QString>

#include <limits>
#include <memory>
#include <optional>

namespace OrvelSystem {

struct TextInfo : ShapeInfoHelper<105> {
    static constexpr double kNoAngle = std::numeric_limits<double>::min();
    static constexpr int kDefaultLetterSize = 18;
    /// In a record the first stands for both directions; an answer has one for each.
    static constexpr Qt::AlignmentFlag kNoHorizontalAlignment = Qt::AlignJustify;
    static constexpr Qt::AlignmentFlag kNoVerticalAlignment = Qt::AlignAbsolute;

    bool textEditable = true;
    QString text;
    /// The height of the capitals in points; 0 when undetermined.
    int letterSize = kDefaultLetterSize;
    /// Which side of the text lies at its place, so AlignBottom puts it above a line.
    Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignBottom;
    double angle = 0.0;
    QList<std::shared_ptr<Piece>> pieces;
    /// Those that are inspected.
    ObjectInfo::Objects texts;
    /// Where a new text was placed on a line.
    std::optional<EdgePlace> place;
    /// Checked for a text along a line; partially checked, it stays as it is.
    Qt::CheckState segmentAlign = Qt::Unchecked;
    bool onSegment = false;
    bool reverse = false;
};

/// Gives the text the record's size, alignment and angle, where those are determined.
void applyLettering(PieceText& text, const TextInfo& info);

/// Lays the text along the segment at that edge, so that it reads from left to right unless it is reversed.
void layAlong(PieceText& text, const Shape& shape, Id edge, bool reverse);

} // namespace OrvelSystem
