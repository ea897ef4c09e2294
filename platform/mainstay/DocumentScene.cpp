#include "mainstay/DocumentScene.h"

namespace OrvelSystem {

QColor DocumentScene::selectionColor()
{
    return {0xe0, 0x20, 0x80};
}

void DocumentScene::setFilter(const ViewFilter& filter)
{
    m_filter = filter;
    update();
}

void DocumentScene::setDecorationEnabled(bool enabled)
{
    m_decorationEnabled = enabled;
    update();
}

void DocumentScene::emitSelectionChanged()
{
    update();
    emit selectionChanged();
}

} // namespace OrvelSystem
