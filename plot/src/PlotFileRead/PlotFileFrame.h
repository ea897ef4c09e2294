#pragma once

#include "ListeNonIntru/t_NIntListe.h"
#include "PlotFileRead/DrawnStrokes.h"
#include "PlotFileRead/PlotItems.h"
#include "PlotFileRead/PlotPath.h"

#include <memory>

namespace OrvelSystem::Import {

/// Where a frame lies along x: its start and its length.
struct FrameInfo {
    double debut = 0;
    double longueur = 0;

    void Set_longueur_frame(double length) { longueur = length; }
    void operator+=(const Point& shift) { debut += shift.x; }
};

/// One length of paper or of the cutting table, between two advances, with all that was drawn on it.
class PlotFileFrame
{
public:
    PlotFileFrame(double start, double length) : info{start, length} {}
    virtual ~PlotFileFrame() = default;

    /// Adds the stroke, unless the frame holds two through the same points already.
    void Add(std::unique_ptr<PlotPath> path);
    void Add(std::unique_ptr<PlotString> text) { strings.Ajouter_Fin(std::move(text)); }
    void Add(std::unique_ptr<PlotPunchHole> hole) { punchHoles.Ajouter_Fin(std::move(hole)); }
    /// Only a cut frame keeps notches.
    virtual void Add(std::unique_ptr<CutNotch>) {}

    void Set_longueur_frame(double length) { info.Set_longueur_frame(length); }

    /// Whether the frame holds nothing.
    virtual bool Est_Vide() const;
    /// Whether the path reaches beyond either end of the frame.
    bool Debordement_Du_Frame(const PlotPath* path) const;
    /// Whether the point lies on or beyond either end of the frame.
    bool Est_Sur_Frontiere(const Point& point) const;
    /// The smallest x and y of what the frame holds; an empty frame leaves them as they are.
    void Min_X_Et_Min_Y(double* minX, double* minY) const;
    /// Moves the frame and everything in it.
    virtual void Translater(const Point& shift);

    FrameInfo info;
    OwningList<PlotPath> paths;
    OwningList<PlotString> strings;
    OwningList<PlotPunchHole> punchHoles;

protected:
    virtual FileRectangle contentBounds() const;

    /// Of the strokes in `paths`.
    DrawnStrokes m_drawn;
};

/// A frame of an STD plot, which keeps the strokes of its lettering apart.
class STDPlotFileFrame : public PlotFileFrame
{
public:
    using PlotFileFrame::PlotFileFrame;

    void Add_PlotPath(std::unique_ptr<PlotPath> path) { textPaths.Ajouter_Fin(std::move(path)); }

    bool Est_Vide() const override;
    void Translater(const Point& shift) override;

    OwningList<PlotPath> textPaths;

private:
    FileRectangle contentBounds() const override;
};

/// A frame of a cut file: `paths` are cut, `penPaths` only drawn.
class CutFileFrame : public PlotFileFrame
{
public:
    using PlotFileFrame::PlotFileFrame;

    /// Adds a pen line, unless the frame holds two through the same points already. This hides the base's `Add`,
    /// which adds a cut.
    void Add(std::unique_ptr<PlotPath> path);
    void Add(std::unique_ptr<CutNotch> notch) override { notches.Ajouter_Fin(std::move(notch)); }

    bool Est_Vide() const override;
    void Translater(const Point& shift) override;

    OwningList<CutNotch> notches;
    OwningList<PlotPath> penPaths;

private:
    FileRectangle contentBounds() const override;

    DrawnStrokes m_drawnPen;
};

} // namespace OrvelSystem::Import
