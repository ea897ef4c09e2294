// Asks for a vector: as a length and an angle, as a length and the opening that a tape would measure, or as x and y.
#pragma once

#include "mainstay/Point2D.h"
#include "tools/framework/DialogFields.h"
#include "ui_GetOffset.h"

namespace OrvelSystem {

class GetOffsetDialog : public FormDialog<Ui::GetOffset>
{
public:
    GetOffsetDialog(const QString& title, const Point2D& offset, QWidget* parent);

    Point2D inputOffset() const;
    void accept() override;

private:
    void showMode(bool polar);

    OrvelValidatorBase* m_openingValidator;
    /// Which of the two went with the length last.
    bool m_byAngle = true;
};

} // namespace OrvelSystem
