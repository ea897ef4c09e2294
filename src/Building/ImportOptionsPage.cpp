#include "Building/ImportOptionsPage.h"

#include "Building/ImportStatus.h"
#include "mainstay/OrvelLocale.h"
#include "mainstay/OrvelValidator.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextCodec>

#include <array>
#include <cmath>
#include <utility>

namespace OrvelSystem::Building {

namespace {

constexpr std::array kUnitNames{
    std::pair{ImportUnit::Inch, "Inch"},
    std::pair{ImportUnit::Centimeter, "Centimeter"},
    std::pair{ImportUnit::Millimeter, "Millimeter"},
    std::pair{ImportUnit::ThirtySecondInch, "1/32 Inch"},
};

} // namespace

void ImportOptionsPage::setUpFields(QComboBox* unit, QLineEdit* scale, QComboBox* encoding)
{
    m_unit = unit;
    m_scale = scale;
    m_encoding = encoding;

    for (const auto& [value, name] : kUnitNames)
        m_unit->addItem(metaObject()->tr(name, nullptr), static_cast<int>(value));
    offerUnit(ImportUnit::Inch);
    connect(m_unit, &QComboBox::activated, this, [this] {
        m_keptUnit = this->unit();
        m_unitChosen = true;
    });
    setScale(1.0);
    m_scale->setValidator(new PercentageValidator(this));
}

ImportUnit ImportOptionsPage::unit() const
{
    return static_cast<ImportUnit>(m_unit->currentData().toInt());
}

QString ImportOptionsPage::unitText() const
{
    return m_unit ? m_unit->currentText() : QString();
}

void ImportOptionsPage::setUnit(ImportUnit unit)
{
    m_unit->setCurrentIndex(m_unit->findData(static_cast<int>(unit)));
    m_keptUnit = unit;
}

void ImportOptionsPage::offerUnit(ImportUnit unit)
{
    m_unit->setCurrentIndex(m_unit->findData(static_cast<int>(unit)));
    m_unitChosen = false;
}

double ImportOptionsPage::scale() const
{
    const auto parsed = OrvelLocale().parsePercentage(m_scale->text());
    return parsed.ok() ? parsed.value : fallbackScale();
}

void ImportOptionsPage::setScale(double scale)
{
    m_scale->setText(OrvelLocale().formatPercentage(scale, OrvelLocale::Compact));
}

bool ImportOptionsPage::hasUsableScale() const
{
    if (importFactor() > 0.0)
        return true;
    ImportReasons::current().add(QCoreApplication::translate("ImportOptionsPage",
                                                             "The scale \"%1\" makes every length 0: give a scale "
                                                             "above 0%.")
                                     .arg(m_scale->text()),
                                 InfoLevel::Error);
    return false;
}

QByteArray ImportOptionsPage::textEncoding() const
{
    listEncodings();
    return m_encoding->currentText().toLatin1();
}

void ImportOptionsPage::listEncodings() const
{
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
    return {m_keptUnit ? QString::number(static_cast<int>(*m_keptUnit)) : QString(), QString::number(scale())};
}

void ImportOptionsPage::restoreUnitAndScale(const QString& unit, const QString& scale, bool given)
{
    bool isNumber = false;
    if (const int stored = unit.toInt(&isNumber); isNumber && m_unit->findData(stored) >= 0) {
        setUnit(static_cast<ImportUnit>(stored));
        m_unitChosen = given;
    }
    const double value = scale.toDouble(&isNumber);
    if (isNumber && std::isfinite(value))
        setScale(value);
}

} // namespace OrvelSystem::Building
