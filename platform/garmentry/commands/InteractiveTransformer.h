// Moves, turns or mirrors the standing selection, whole pieces and single parts alike, in every size.
// The document shows each step at once; a transformer that is dropped without end() puts everything back.
#pragma once

#include "garmentry/commands/DocumentEdit.h"
#include "garmentry/model/LinesOnEdges.h"
#include "garmentry/scene/PatternSelection.h"
#include "mainstay/DocumentScene.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace OrvelSystem {

class InteractiveTransformer
{
public:
    /// `handle` is the pick by which the user has taken hold of the selection, if any. One on a piece of which nothing
    /// is selected holds nothing.
    InteractiveTransformer(const DocumentScene& scene, const std::shared_ptr<Selection>& handle);

    /// The offset is the way to go.
    void beginTranslation() { begin(Mode::Translation, {}); }
    /// The offset's x is the angle in degrees.
    void beginRotation(Point2D pivot) { begin(Mode::Rotation, pivot); }
    /// The offset is the direction of the axis.
    void beginSymmetry(Point2D pointOnAxis) { begin(Mode::Symmetry, pointOnAxis); }

    void addOffset(Point2D step) { setOffset(m_offset + step); }
    void setOffset(Point2D total);

    /// Puts everything back, and gives the command that does it for good; null if nothing has moved, or where moving
    /// parts of a piece would pull a fold line off its edge in some size, which the refusal then says.
    QUndoCommand* end(QString* refusal = nullptr);

private:
    enum class Mode { Translation, Rotation, Symmetry };

    void begin(Mode mode, Point2D anchor);
    std::optional<Transform2D> transform() const;
    QString commandText() const;

    DocumentEdit m_edit;
    std::vector<PatternSelection::Entry> m_targets;
    /// Of each piece whose parts move, taken before the first step is shown.
    std::vector<std::pair<std::shared_ptr<Piece>, FoldsOnEdges>> m_folds;
    Mode m_mode = Mode::Translation;
    Point2D m_anchor;
    Point2D m_offset;
};

} // namespace OrvelSystem
