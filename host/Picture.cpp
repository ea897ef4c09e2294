/*
 * Renders a document through a temporary view that is laid out and painted but never appears on
 * the screen.
 */
#include "host/Picture.h"

#include "garmentry/scene/PatternScene.h"
#include "mainstay/DocumentView.h"

#include <algorithm>

namespace OrvelSystem {

QImage pictureOf(const std::shared_ptr<Document>& document)
{
    constexpr double kWidth = 1800;
    constexpr double kMinHeight = 400;
    constexpr double kMaxHeight = 1400;

    DocumentView view(std::make_shared<PatternScene>(document));
    const Rectangle extent = view.scene()->extent();
    // An extent of 600 by 300 gives a height of 900; a square one gives 1800, cut to 1400.
    const double height = extent.empty() ? kMinHeight : kWidth * extent.height() / extent.width();
    view.resize(roundToNearest(kWidth), roundToNearest(std::clamp(height, kMinHeight, kMaxHeight)));
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    view.zoomToFit();
    return view.grab().toImage();
}

} // namespace OrvelSystem
