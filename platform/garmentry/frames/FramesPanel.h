// Lists the frame sets of a view's document. A double click opens an element's viewer; while an element is selected
// here, the frame tools lay it anew in place of making another.
#pragma once

#include "garmentry/model/FrameSet.h"

#include <QPointer>
#include <QTreeWidget>

#include <optional>

namespace OrvelSystem {

class DocumentView;

class FramesPanel : public QTreeWidget
{
    Q_OBJECT

public:
    struct Address {
        QString set;
        QString path;
    };

    explicit FramesPanel(DocumentView* view, QWidget* parent = nullptr);
    ~FramesPanel() override;

    /// Null in a host without the panel.
    static FramesPanel* instance();

    /// To be called when the view has been given another document.
    void followDocument();
    std::optional<Address> selectedElement() const;

    // The selected element has been laid anew, so the next gesture is to make a new one again.
    void centerSegmentAdded() { clearSelection(); }
    void frameAdded() { clearSelection(); }

signals:
    void listChanged();

private:
    void rebuild();
    void open(const QTreeWidgetItem* item);

    QPointer<DocumentView> m_view;
    QMetaObject::Connection m_documentConnection;
};

} // namespace OrvelSystem
