// Writes small Lectra and Gerber files, byte by byte, from the tables of their formats.
#pragma once

#include "support/Import.h"

#include <QByteArray>
#include <QPoint>

#include <array>
#include <vector>

namespace OrvelSystem::Testing {

/// Positions and deltas are in hundredths of a centimetre.
struct IbaRecord {
    std::vector<QPoint> positions;
    int type = 1;
    int kind = 2;
    std::vector<QPoint> deltas = {{}, {}};
    int attribute = 0;
    int code = 0;
};

struct IbaSeries {
    int first = 36;
    std::array<int, 3> steps{2, 2, 0};
    std::array<int, 3> limits{38, 40, 0};
};

/// The record of a further dimension, in which each of `records` corners has the same grade.
QByteArray ibaExtraGrading(const QByteArrayList& names, const IbaSeries& series, int records, const IbaRecord& grade);
QByteArray ibaSizeNames(const QByteArrayList& names);
QByteArray ibaFile(const std::vector<IbaRecord>& records, const IbaSeries& series = {}, const QByteArray& extras = {},
                   const QByteArray& description = "A piece");

struct VetArticle {
    QByteArray name;
    int first = 1;
    int second = 0;
    QByteArray fabric = {};
};

QByteArray vetFile(const std::vector<VetArticle>& articles);

/// Positions and rules are in centimetres, and are rounded to file units.
struct Dot {
    Point2D position;
    int rule = 0; ///< 0: ungraded
    bool notch = false;
    int axis = 0;
    int id = 1;
    QByteArray attribute = {};
};

struct DotLine {
    int type;
    std::vector<Dot> dots;
    int number = 1;
    bool labelled = false;
};

struct GerberPiece {
    QByteArray name = "FRONT";
    std::vector<Dot> outline;
    std::vector<DotLine> lines = {};
    QByteArrayList sizes = {"XS", "S", "M", "L", "XL"};
    int base = 2;
    std::vector<int> breaks = {};
    /// Numbered from 1; one step for each interval between breaks.
    std::vector<std::vector<Point2D>> rules = {};
    bool closeRules = false;
};

struct QuantityRow {
    QByteArray name;
    std::array<int, 4> counts;
    QByteArray fabric = {};
    int kind = 0;
};

inline constexpr int kGerberHeaderSize = 54;

QByteArray gerberPiece(const GerberPiece& piece);
QByteArray gerberQuantities(const std::vector<QuantityRow>& rows);
QByteArray zipArchive(const std::vector<TestFile>& entries);

} // namespace OrvelSystem::Testing
