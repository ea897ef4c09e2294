/*
 * Ties the fields of an option page to an ImportChoices object, which holds the actual state. User
 * input goes from the fields into m_choices through the connections made in setUpFields(); changes
 * made by code go into m_choices first and reach the fields through showChoices(). The encoding is
 * the exception: it lives only in its combo box.
 */
#include "Building/ImportOptionsPage.h"

#include "Building/ImportStatus.h"
#include "mainstay/OrvelLocale.h"
#include "mainstay/OrvelValidator.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextCodec>

namespace OrvelSystem::Building {

void ImportOptionsPage::setUpFields(QComboBox* unit, QLineEdit* scale, QComboBox* encoding)
{
    m_unit = unit;
    m_scale = scale;
    m_encoding = encoding;

    // The enum value travels as item data, so lookups do not depend on the row order. metaObject()
    // is virtual, so a derived page with its own meta-object supplies the translation context.
    for (const auto& [value, name] : ImportChoices::units())
        m_unit->addItem(metaObject()->tr(name, nullptr), static_cast<int>(value));
    // activated() is emitted only when the user picks an item, so setCurrentIndex() in
    // showChoices() does not count as choosing a unit.
    connect(m_unit, &QComboBox::activated, this,
            [this] { m_choices.chooseUnit(static_cast<ImportUnit>(m_unit->currentData().toInt())); });
    m_scale->setValidator(new PercentageValidator(this));
    connect(m_scale, &QLineEdit::textChanged, this, [this](const QString& text) { m_choices.setScaleText(text); });
    showChoices();
}

void ImportOptionsPage::showChoices()
{
    // Choices may arrive before setUpFields(), which shows them once the fields exist.
    if (!m_unit)
        return;
    m_unit->setCurrentIndex(m_unit->findData(static_cast<int>(m_choices.unit())));
    // Setting even the same text would move the cursor and drop the undo history.
    if (m_scale->text() != m_choices.scaleText())
        m_scale->setText(m_choices.scaleText());
}

void ImportOptionsPage::setChoices(const ImportChoices& choices)
{
    m_choices = choices;
    showChoices();
}

ImportUnit ImportOptionsPage::unit() const
{
    return m_choices.unit();
}

QString ImportOptionsPage::unitText() const
{
    return m_unit ? m_unit->currentText() : QString();
}

void ImportOptionsPage::setUnit(ImportUnit unit)
{
    m_choices.setUnit(unit);
    showChoices();
}

void ImportOptionsPage::offerUnit(ImportUnit unit)
{
    m_choices.offerUnit(unit);
    showChoices();
}

double ImportOptionsPage::scale() const
{
    return m_choices.scale(fallbackScale());
}

void ImportOptionsPage::setScale(double scale)
{
    m_choices.setScale(scale);
    showChoices();
}

bool ImportOptionsPage::hasUsableScale() const
{
    // The fallback is virtual and belongs to the page, so it is passed along with each call that
    // reads the scale.
    return m_choices.hasUsableScale(fallbackScale());
}

QByteArray ImportOptionsPage::textEncoding() const
{
    // On a page that was never shown the box may still be empty, and there would be no current
    // text to return.
    listEncodings();
    return m_encoding->currentText().toLatin1();
}

void ImportOptionsPage::listEncodings() const
{
    // A filled box marks the listing as done, so repeated shows add no duplicates.
    if (m_encoding->count() > 0)
        return;
    for (const QByteArray& name : QTextCodec::availableCodecs())
        m_encoding->addItem(QString::fromLatin1(name));
}

void ImportOptionsPage::showEvent(QShowEvent* event)
{
    listEncodings();
    QWidget::showEvent(event);
}

QStringList ImportOptionsPage::storedUnitAndScale() const
{
    return m_choices.storedUnitAndScale(fallbackScale());
}

void ImportOptionsPage::restoreUnitAndScale(const QString& unit, const QString& scale, bool given)
{
    m_choices.restoreUnitAndScale(unit, scale, given);
    showChoices();
}

} // namespace OrvelSystem::Building
