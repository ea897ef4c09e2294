// Adds a point on the clicked segment at a typed distance, or with Alt at a distance for each size.
#include "garmentry/commands/drafting/PointCommands.h"
#include "garmentry/geometry/Bezier.h"
#include "mainstay/OrvelLocale.h"
#include "tools/framework/DialogFields.h"
#include "tools/framework/PatternTool.h"
#include "tools/framework/SizeTable.h"
#include "ui_AddPointToSegment.h"
#include "ui_AddPointToSegmentGraded.h"

namespace OrvelSystem {
namespace {

class AddSegmentPointGradedDialog : public FormDialog<Ui::AddPointToSegmentGraded>
{
public:
    // The table gets one row for each entry of lengths, and the loop relies on that when it
    // indexes the list by row. The lengths are written after the previous state is loaded, so the
    // column shows those passed in.
    AddSegmentPointGradedDialog(const GradingNest& nest, const QList<double>& lengths, QWidget* parent)
        : FormDialog(parent), m_sizes(tableLengths, checkSpecial, nest, lengths.size())
    {
        loadPreviousState();
        for (int row = 0; row < m_sizes.rowCount(); ++row)
            m_sizes.setLength(row, LengthColumn, lengths[row]);
        m_sizes.link({DistanceColumn, DifferenceColumn, StepColumn});
        m_sizes.allowEditing();
        m_sizes.allowPasting(buttonPaste, {});
    }

    QList<double> inputDistances() const { return m_sizes.values(); }

private:
    // The order here is the order of the columns, counted on from the first one that SizeTable
    // leaves for lengths.
    enum Column { LengthColumn = SizeTable::FirstLengthColumn, DistanceColumn, DifferenceColumn, StepColumn };

    SizeTable m_sizes;
};

/// The lengths that the command showed and the distances that the user gave for them, one for each row.
struct Asked {
    QList<double> lengths;
    QList<double> distances;
};

// The callback that the command uses to ask for distances. It also notes the question and the
// answer in asked, so that the tool can explain a refusal afterwards. asked belongs to the caller
// and must outlive each call.
struct ShowDialog {
    QWidget* parent;
    bool graded;
    Asked* asked;

    QList<double> operator()(const std::shared_ptr<Document>& document, const QList<double>& lengths) const
    {
        asked->lengths = lengths;
        // A cancelled dialog is stored as an empty list, which mousePressEvent() takes as a sign
        // to say nothing.
        asked->distances = ask(document, lengths);
        return asked->distances;
    }

    QList<double> ask(const std::shared_ptr<Document>& document, const QList<double>& lengths) const
    {
        if (graded) {
            AddSegmentPointGradedDialog dialog(document->gradingNest(), lengths, parent);
            return confirmed(dialog) ? dialog.inputDistances() : QList<double>();
        }
        // The plain dialog has one field, so it can answer for one length only. For none or
        // several, no dialog opens and the answer is empty, as if cancelled.
        if (lengths.size() != 1)
            return {};

        FormDialog<Ui::AddPointToSegment> dialog(parent);
        dialog.labelLength->setText(lengthWithUnit(lengths.front()));
        setUpLengthField(dialog.editDistance, 0.0);
        focusAndSelect(dialog.editDistance);
        return confirmed(dialog) ? QList{lengthOf(dialog.editDistance)} : QList<double>();
    }
};

class ToolAddSegmentPoint : public PatternTool
{
    Q_DECLARE_TR_FUNCTIONS(ToolAddSegmentPoint)

public:
    using PatternTool::PatternTool;

    QString toolTip() const override { return tr("Add Point to Segment"); }

    void mousePressEvent(DocumentView* view, QMouseEvent* event) override
    {
        if (!acceptLeftPress(event))
            return;
        unsay();
        Asked asked;
        // The lengths and distances reach asked while the command is being created. An explanation
        // follows only if nothing was pushed although the user gave distances.
        if (!push(view, AddPointToSegmentCommand::create(view->document(), view->filter(), view->pick(event->pos()),
                                                         option(), ShowDialog{view, option(), &asked})) &&
            !asked.distances.isEmpty())
            say(InfoLevel::Notice, whyNotAdded(view->document()->gradingNest(), asked));
    }

private:
    bool takesOption() const override { return true; }

    /// A point goes strictly between the segment's ends, in every size.
    static QString whyNotAdded(const GradingNest& nest, const Asked& asked)
    {
        // Looks for the first row whose distance is out of range and names only that one, even if
        // later rows fail too.
        for (qsizetype row = 0; row < asked.distances.size(); ++row) {
            // value() gives 0 for a row without a length, and no distance passes the test below
            // against 0.
            const double length = asked.lengths.value(row);
            const double distance = asked.distances[row];
            // The margin at both ends keeps the new point from coinciding with an end point. On a
            // length of 100, a distance of 50 passes, while 0, 100 and -5 are reported.
            if (distance > kSamePlace && distance < length - kSamePlace)
                continue;
            const QString within = lengthWithUnit(length);
            // With a single distance there is no size worth naming, so the message leaves it out.
            if (asked.distances.size() == 1)
                return tr("No point added: the distance must be more than 0 and less than %1").arg(within);
            return tr("No point added: in size %1 the distance must be more than 0 and less than %2")
                .arg(sizeLabel(nest.sizeList().value(row)), within);
        }
        // Reached when each distance passes the test above and the command still added nothing, so
        // the reason given stays general.
        return tr("No point added: the distance does not fall on the segment in every size");
    }
};

ORVEL_REGISTER_TOOL(ToolAddSegmentPoint, "spoint", ":/images/tool_addpointsegment.png");

} // namespace
} // namespace OrvelSystem
