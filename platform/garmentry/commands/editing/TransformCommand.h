// Moves or turns a whole piece, in every size, that another command is about to put into the document.
#pragma once

#include "garmentry/model/Piece.h"
#include "garmentry/model/PieceEditor.h"

#include <memory>

namespace OrvelSystem::TransformCommand {

enum class TransformType { Translation = 1, Rotation = 2 };

/// A translation moves by the value. A rotation turns about the centre by as many degrees as the value's x.
inline void applyTransform(const std::shared_ptr<Piece>& piece, TransformType type, Point2D centre, Point2D value)
{
    Piece::startEdition(piece)->transform(type == TransformType::Rotation ? Transform2D::rotation(value.x, centre)
                                                                          : Transform2D::translation(value));
}

} // namespace OrvelSystem::TransformCommand
