// Gives a segment the shape of another, its length, or both, size by size. The ends nearer to the two clicks
// correspond.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "mainstay/Selection.h"

#include <QCoreApplication>
#include <QFlags>

#include <memory>

namespace OrvelSystem {

class CopyPasteShapeCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(CopyPasteShapeCommand)

public:
    using DocumentCommand::DocumentCommand;

    enum Option {
        PasteShape = 1,
        PasteMeasure = 2,
        /// The measure is reached by making the segment fuller or flatter, and not by moving its far end.
        KeepExtremes = 4,
        /// The points inside the copied segment are added at the same distances from the start.
        ReportIntermediate = 8,
    };
    Q_DECLARE_FLAGS(Options, Option)

    /// A segment as it was when it was copied. It can be pasted into any document.
    class ShapeCopy
    {
    public:
        ShapeCopy(std::shared_ptr<const PieceContents> source, Run run) : m_source(std::move(source)), m_run(run) {}

        CopyPasteShapeCommand* paste(const std::shared_ptr<Document>& document,
                                     const std::shared_ptr<Selection>& pick) const;
        void setOptions(Options options) { m_options = options; }

    private:
        std::shared_ptr<const PieceContents> m_source;
        Run m_run;
        Options m_options{PasteShape, PasteMeasure};
    };

    /// Null unless the pick is a segment with two ends.
    static std::shared_ptr<ShapeCopy> copy(const std::shared_ptr<Document>& document,
                                           const std::shared_ptr<Selection>& pick);
};

} // namespace OrvelSystem
