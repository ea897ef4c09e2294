// The mouse cursors of the tools. Each function always gives an equal cursor.
#pragma once

#include <QCursor>

namespace OrvelSystem::OrvelCursor {

QCursor ufo();       ///< A ring: waiting for the first click.
QCursor ufoplus();   ///< The same, and the tool will repeat.
QCursor cross();     ///< An operation is under way.
QCursor crossplus(); ///< The same, and the tool will repeat.
QCursor target();    ///< Waiting for a last, aimed click.
QCursor option();    ///< Alt is held: the click takes the tool's other road, usually a dialog.
QCursor zoomplus();
QCursor zoomminus();

} // namespace OrvelSystem::OrvelCursor
