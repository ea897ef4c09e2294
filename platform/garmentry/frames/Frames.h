// A handle on a document's frame sets. An element is addressed by its set and its path: a center segment or a segment
// by its name, a frame by its center's name, a colon and its own name.
#pragma once

#include "garmentry/model/Document.h"

#include <QCoreApplication>
#include <QStringList>

#include <functional>
#include <memory>
#include <variant>

class QUndoCommand;

namespace OrvelSystem {

class DocumentView;

class Frames
{
    Q_DECLARE_TR_FUNCTIONS(Frames)

public:
    using ElementType = FrameElement::Type;

    struct UnsupportedElement {
    };
    struct CenterInfo {
        int characteristic = FrameElement::NoCharacteristic;
        Point2D point1;
        Point2D point2;
    };
    struct FrameInfo {
        QString name;
        QString centerName;
        int characteristic = FrameElement::NoCharacteristic;
        bool foldedForm = false;
        double sideRatio = FrameElement::kProportionate;
        bool onPerimeter = false;
        /// Fixed proportions mean something only while the center keeps its two sides.
        bool characteristicLock = false;
        Point2D point1;
        Point2D point2;
    };
    struct SegmentInfo {
        int moveFollowing = FrameElement::NothingChosen;
        double influence = 0.0;
    };
    /// A measure shared among several elements. No tool makes one.
    struct LinkInfo {
        QStringList paths;
        QList<double> shares;
    };
    using ElementInfo = std::variant<UnsupportedElement, CenterInfo, FrameInfo, SegmentInfo, LinkInfo>;

    /// Shows an element and tells whether it was changed. A renamed element's new path is written back.
    using Viewer = std::function<bool(DocumentView* view, Frames& frames, const QString& set, QString& path)>;

    explicit Frames(std::shared_ptr<Document> document) : m_document(std::move(document)) {}

    static void registerViewer(ElementType type, Viewer viewer);
    /// Opens the viewer that is registered for the element's type, if there is one.
    bool view(DocumentView* view, const QString& set, QString& path);

    const std::shared_ptr<Document>& document() const { return m_document; }
    QStringList sets() const;
    /// The names of a center segment's frames.
    QStringList frames(const QString& set, const QString& center) const;
    /// Null when there is none. Valid until the sets next change.
    const FrameElement* element(const QString& set, const QString& path) const;
    ElementInfo frameInfo(const QString& set, const QString& path) const;

    /// Names are the same whatever their letter case.
    static bool identicalNames(const QString& first, const QString& second);
    /// Why the name cannot be given to an element of the set; empty when it can.
    QString validateNewName(const QString& set, const QString& name, bool mayExist, bool isRequired) const;

    // Each gives null when there is nothing that it can change. The commands act on the sets as they are at their first
    // redo, so that several can be made as children of one parent.

    /// Writes the properties, and a frame's name; the points are only for reading.
    QUndoCommand* setFrameInfo(const QString& set, const QString& path, const ElementInfo& info,
                               QUndoCommand* parent) const;
    QUndoCommand* renameElement(const QString& set, const QString& path, const QString& name,
                                QUndoCommand* parent) const;

private:
    bool mayRename(const QString& set, const FrameElement& element, const QString& name) const;

    std::shared_ptr<Document> m_document;
};

/// The set of that name, which is added at the end if there is none.
FrameSet& setNamed(FrameSets& sets, const QString& name);

} // namespace OrvelSystem
