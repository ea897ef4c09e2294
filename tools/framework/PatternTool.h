// The habits of a tool that works on the pattern: the snap label follows the mouse, the cursor tells whether an
// operation is under way, Alt arms the tool's option, and a change is pushed as one command.
// A tool of a single click needs only toolTip() and mousePressEvent().
#pragma once

#include "mainstay/InfoBox.h"
#include "mainstay/Output.h"
#include "tools/framework/Rounding.h"
#include "tools/framework/ToolBase.h"

#include <QPointer>

class QUndoCommand;

namespace OrvelSystem {

class PatternTool : public ToolBase
{
public:
    using ToolBase::ToolBase;

    /// Forgets the scene, the pivot and the option, even while Alt is still held, and takes back what the tool said
    /// and the snap label.
    void stop() override;
    /// Only labels what a click would snap to.
    void mouseMoveEvent(DocumentView* view, QMouseEvent* event) override;
    /// The option's cursor, else the cross while under way, else the ring.
    void activeCursor(QCursor& cursor) const override;
    /// Follows Alt while takesOption().
    bool onKeyChanged(bool pressed, unsigned key) override;

protected:
    static constexpr InfoFields kOffsetFields = InfoField::DeltaX | InfoField::DeltaY | InfoField::Length;

    /// Whether Alt means something to the tool just now.
    virtual bool takesOption() const { return false; }
    /// Whether a first click has been taken. Unless overridden, that is while the pivot marker shows.
    virtual bool underWay() const { return hasPivot(); }
    bool option() const { return m_option; }

    /// Call it at a press that begins or continues an operation: one begun in another document is stopped first.
    void workIn(DocumentView* view);
    bool worksIn(const DocumentView* view) const { return m_scene && m_scene == view->scene(); }
    /// The scene of workIn(). Null after stop(), which the host may call while a dialog is open.
    DocumentScene* scene() const { return m_scene; }

    /// Each performs the command and returns true; a null command has declined, and gives false.
    static bool push(const DocumentScene* scene, QUndoCommand* command);
    static bool push(const DocumentView* view, QUndoCommand* command) { return push(view->scene(), command); }
    /// The same for a command with a modifiedPiece(), which the scene is then told about.
    template <typename Command>
    static bool pushAndShow(DocumentView* view, Command* command)
    {
        if (!push(view, command))
            return false;
        if (const auto piece = command->modifiedPiece())
            view->scene()->afterCreate(piece, true);
        return true;
    }

    static void showLength(InfoField field, double centimeters) { GetInfoBox()->setValue(field, centimeters, true); }
    static void showAngle(InfoField field, double degrees) { GetInfoBox()->setValue(field, degrees, false); }
    /// Fills kOffsetFields.
    static void showOffset(Point2D offset);

    /// Writes a line of the inline help, which stays until the tool stops or takes it back.
    void say(InfoLevel level, const QString& line, bool briefly = false);
    /// Clears the lines that the tool wrote.
    void unsay();
    /// Says why a confirmed change was not made, where a command gave a reason.
    void sayWhy(const QString& refusal);

private:
    QPointer<DocumentScene> m_scene;
    bool m_option = false;
    QList<InfoLevel> m_saidAt;
};

} // namespace OrvelSystem
