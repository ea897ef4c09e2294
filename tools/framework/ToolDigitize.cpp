// Holds the palette's place for a digitizing table. It takes the press and changes nothing.
#include "mainstay/OrvelCursor.h"
#include "tools/framework/ToolBase.h"

namespace OrvelSystem {
namespace {

class ToolDigitize : public ToolBase
{
public:
    using ToolBase::ToolBase;

    QString toolTip() const override { return QStringLiteral("Digitize"); }
    void activeCursor(QCursor& cursor) const override { cursor = OrvelCursor::ufo(); }
    void mousePressEvent(DocumentView* /*view*/, QMouseEvent* event) override { event->accept(); }
};

ORVEL_REGISTER_TOOL(ToolDigitize, "digitize", ":/images/tool_digitize.png");

} // namespace
} // namespace OrvelSystem
