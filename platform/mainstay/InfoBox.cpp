#include "mainstay/InfoBox.h"

#include "mainstay/OrvelLocale.h"

#include <QStringList>

namespace OrvelSystem {
namespace {

constexpr std::pair<InfoField, const char*> kLabels[] = {
    {InfoField::DeltaX, QT_TRANSLATE_NOOP("OrvelSystem::InfoBox", "dX")},
    {InfoField::DeltaY, QT_TRANSLATE_NOOP("OrvelSystem::InfoBox", "dY")},
    {InfoField::Length, QT_TRANSLATE_NOOP("OrvelSystem::InfoBox", "Length")},
    {InfoField::Rotation, QT_TRANSLATE_NOOP("OrvelSystem::InfoBox", "Rotation")},
    {InfoField::Angle, QT_TRANSLATE_NOOP("OrvelSystem::InfoBox", "Angle")},
    {InfoField::Opening, QT_TRANSLATE_NOOP("OrvelSystem::InfoBox", "Opening")},
    {InfoField::CurveLength, QT_TRANSLATE_NOOP("OrvelSystem::InfoBox", "Curve Length")},
    {InfoField::CurveDepth, QT_TRANSLATE_NOOP("OrvelSystem::InfoBox", "Curve Depth")},
    {InfoField::Radius, QT_TRANSLATE_NOOP("OrvelSystem::InfoBox", "Radius")},
    {InfoField::Width, QT_TRANSLATE_NOOP("OrvelSystem::InfoBox", "Width")},
    {InfoField::Height, QT_TRANSLATE_NOOP("OrvelSystem::InfoBox", "Height")},
};

} // namespace

void InfoBox::setValue(InfoField field, double value, bool isLength)
{
    m_readOuts[field] = {value, isLength};
    emit changed();
}

void InfoBox::setProgress(InfoField field, int percent)
{
    setValue(field, percent, false);
    emit progressed(percent);
}

void InfoBox::clear(InfoFields fields)
{
    if (std::erase_if(m_readOuts, [fields](const auto& entry) { return fields.testFlag(entry.first); }) > 0)
        emit changed();
}

void InfoBox::clearAll()
{
    clear(~InfoFields());
}

std::optional<double> InfoBox::value(InfoField field) const
{
    const auto found = m_readOuts.find(field);
    return found == m_readOuts.end() ? std::nullopt : std::optional(found->second.value);
}

QString InfoBox::text() const
{
    const OrvelLocale locale;
    QStringList parts;
    for (const auto& [field, label] : kLabels) {
        const auto found = m_readOuts.find(field);
        if (found == m_readOuts.end())
            continue;
        // Trailing zeros stay, so that the read-outs do not jitter while the mouse moves.
        const auto [value, isLength] = found->second;
        parts << tr(label) + ": " +
                     (isLength ? locale.formatLength(value, OrvelLocale::WithUnit) : locale.formatAngle(value, {}));
    }
    return parts.join("    ");
}

InfoBox* GetInfoBox()
{
    static InfoBox box;
    return &box;
}

} // namespace OrvelSystem
