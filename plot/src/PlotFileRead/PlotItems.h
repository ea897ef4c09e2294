// The texts, punch holes and notches of a plot or cut file.
#pragma once

#include "PlotFileRead/PlotPath.h"

#include <string>
#include <utility>

namespace OrvelSystem::Import {

/// Something that the file puts at one position.
class PlotItem
{
public:
    virtual ~PlotItem() = default;

    virtual int Piece() const { return kNoPiece; }
    /// Moves the item; its position keeps nothing but x and y.
    void operator+=(const Point& shift) { position = position + shift; }

    Point position;

protected:
    explicit PlotItem(Point at) : position(std::move(at)) {}
};

/// A label, in the file's own encoding.
class PlotString : public PlotItem
{
public:
    PlotString(std::string label, const Point& at) : PlotItem(at), text(std::move(label)) {}

    std::string text;
};

class CutString : public PlotString
{
public:
    CutString(std::string label, const Point& at, short piece) : PlotString(std::move(label), at), m_piece(piece) {}

    int Piece() const override { return m_piece; }

private:
    short m_piece;
};

/// A hole, or a dot that a pen drew: that marks a place on the cloth and punches nothing.
class PlotPunchHole : public PlotItem
{
public:
    explicit PlotPunchHole(const Point& at, bool byPen = false) : PlotItem(at), m_byPen(byPen) {}

    /// Which of the cutter's drills makes the hole: 0 or 1.
    virtual int Type() const { return 0; }
    bool byPen() const { return m_byPen; }

private:
    bool m_byPen;
};

class CutPunchHole : public PlotPunchHole
{
public:
    CutPunchHole(const Point& at, int type, short piece, bool byPen = false)
        : PlotPunchHole(at, byPen), m_type(type), m_piece(piece)
    {}

    int Piece() const override { return m_piece; }
    int Type() const override { return m_type; }

private:
    int m_type;
    short m_piece;
};

class CutNotch : public PlotItem
{
public:
    CutNotch(short piece, const Point& at) : PlotItem(at), m_piece(piece) {}

    int Piece() const override { return m_piece; }

private:
    short m_piece;
};

} // namespace OrvelSystem::Import
