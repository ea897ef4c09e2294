#include "FileOptionsWidget.h"

#include "ui_FileOptions.h"

namespace OrvelSystem::Import {

FileOptionsWidget::FileOptionsWidget(bool showUnit)
{
    Ui_AAMAImportOptions form;
    form.setupUi(this);
    setUpFields(form.selectUnit, form.editScale, form.selectEncoding);
    form.labelUnit->setHidden(!showUnit);
    form.selectUnit->setHidden(!showUnit);
    form.label->hide();
    form.selectEncoding->hide();
}

} // namespace OrvelSystem::Import
