/*
 * Shows the frame sets of the view's document as a tree and opens the viewer of an activated
 * element. The tree is built anew from the document whenever its sets change, so tree items are
 * short-lived; what lasts is the set name and path stored in them, which addressOf() reads back.
 * Call followDocument() after a change of document, or the panel keeps listening to the former
 * one.
 */
#include "garmentry/frames/FramesPanel.h"

#include "garmentry/frames/Frames.h"
#include "mainstay/DocumentView.h"

#include <QHash>

namespace OrvelSystem {
namespace {

// Qt leaves the roles from UserRole upwards to the application. Both are stored in column 0.
enum Role { SetRole = Qt::UserRole, PathRole };

FramesPanel* thePanel = nullptr;

FramesPanel::Address addressOf(const QTreeWidgetItem& item)
{
    return {item.data(0, SetRole).toString(), item.data(0, PathRole).toString()};
}

QString nameOf(FrameElement::Type type)
{
    if (type == FrameElement::Type::CenterSegment)
        return FramesPanel::tr("Center Segment");
    return type == FrameElement::Type::Frame ? FramesPanel::tr("Frame") : FramesPanel::tr("Segment");
}

} // namespace

FramesPanel::FramesPanel(DocumentView* view, QWidget* parent) : QTreeWidget(parent), m_view(view)
{
    thePanel = this;
    setHeaderLabels({tr("Name"), tr("Kind")});
    setSelectionMode(ExtendedSelection);
    // A double click opens the viewer, so it must not also fold the row.
    setExpandsOnDoubleClick(false);
    connect(this, &QTreeWidget::itemActivated, this, &FramesPanel::open);
    followDocument();
}

FramesPanel::~FramesPanel()
{
    // A panel made later may have taken this place, and must stay registered when the earlier one
    // goes.
    if (thePanel == this)
        thePanel = nullptr;
}

FramesPanel* FramesPanel::instance()
{
    return thePanel;
}

void FramesPanel::followDocument()
{
    // Without this the former document would go on triggering rebuilds. On the first call there is
    // no connection yet, and disconnecting does nothing.
    disconnect(m_documentConnection);
    m_documentConnection = connect(m_view->document().get(), &Document::frameSetsChanged, this, &FramesPanel::rebuild);
    rebuild();
}

std::optional<FramesPanel::Address> FramesPanel::selectedElement() const
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    // Several selected rows count as no selection. A set's own row carries no data, so its address
    // has an empty set and path.
    return items.size() == 1 ? std::optional(addressOf(*items.front())) : std::nullopt;
}

void FramesPanel::rebuild()
{
    clear();
    if (!m_view)
        return;
    for (const FrameSet& set : m_view->document()->frameSets()) {
        auto* setItem = new QTreeWidgetItem(this, {set.name});
        QHash<QString, QTreeWidgetItem*> byPath;
        for (const FrameElement& element : set.elements) {
            // An element goes under its center if that was listed before it, and otherwise
            // directly under the set.
            auto* item =
                new QTreeWidgetItem(byPath.value(element.centerName, setItem), {element.name, nameOf(element.type)});
            item->setData(0, SetRole, set.name);
            item->setData(0, PathRole, element.path());
            byPath.insert(element.path(), item);
        }
    }
    expandAll();
    emit listChanged();
}

void FramesPanel::open(const QTreeWidgetItem* item)
{
    // A change rebuilds the list, so the item must not be used once the viewer runs.
    Address address = addressOf(*item);
    // Leaves no element selected for the frame tools to lay anew once the viewer closes.
    clearSelection();
    if (m_view)
        Frames(m_view->document()).view(m_view, address.set, address.path);
}

} // namespace OrvelSystem
