#pragma once

#include <QtGlobal>

#include <cstddef>
#include <string>

namespace OrvelSystem::Import {

/// The vocabulary that the readers of the three formats share.
struct PlotFileDef {
    /// A part of a file that the reader passed over, which makes the import partial: a command that the format does not
    /// know, or bytes where a command must stand and none does.
    struct PassedOver {
        qint64 at;
        /// The command as written, cut short; empty for bytes that are no command.
        std::string written;
        /// How many bytes were passed over, for bytes that are no command.
        qint64 length = 0;
    };
    /// A command is quoted by this many of its bytes at most.
    static constexpr std::size_t kQuotedLength = 40;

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
