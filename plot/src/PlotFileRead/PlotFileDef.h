#pragma once

namespace OrvelSystem::Import {

/// The vocabulary that the readers of the three formats share.
struct PlotFileDef {
    enum class Token {
        None = 0, ///< Unknown, malformed or unsupported.
        PenUp,
        PenDown,
        Point,

        // HPGL
        CharacterSize = 4,
        Scaling,
        SelectPen,
        Label,
        Absolute,
        Relative,
        PageAdvance,
        PunchLabel,
        Initialise,
        InputWindow,
        EndOfFrame, ///< Also in STD plots.
        Origin,
        Defaults,

        // STD plots
        SecondPoint = 17,
        TextStroke,

        // Cut files
        Text = 19,
        PunchHole,
        SecondPunchHole,
        Notch,
        EndOfFile,
        MoveUp,   ///< Lift the knife, then move to the point.
        MoveDown, ///< Lower the knife, then cut to the point.
        NewFrame,
        FrameLength,
        PieceNumber,
        DrawingPenDown = 29,
        DrawingPenUp,
    };
};

} // namespace OrvelSystem::Import
