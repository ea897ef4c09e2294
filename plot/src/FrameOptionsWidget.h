#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

class Ui_FrameOptions;

namespace OrvelSystem::Import {

/// The options page of frame files: which of the document's frame sets gets the frames. It is blank unless there is a
/// choice to make.
class FrameOptionsWidget : public QWidget
{
    Q_OBJECT

public:
    FrameOptionsWidget();
    ~FrameOptionsWidget() override;

    /// Offers these sets in place of any earlier ones, with the first chosen.
    void setFrameName(const QStringList& names);
    /// The index of the chosen set.
    int selectedSet() const;

private:
    std::unique_ptr<Ui_FrameOptions> m_form;
};

} // namespace OrvelSystem::Import
