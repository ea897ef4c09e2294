#include "host/ToolPalette.h"

#include "mainstay/Output.h"

#include <QGridLayout>
#include <QKeySequence>
#include <QToolButton>

#include <algorithm>

namespace OrvelSystem {
namespace {

constexpr int kColumns = 3;
constexpr int kIconSide = 22;
constexpr auto kPointerId = "select";
/// The tool that takes points from a digitizing table. This program reads no such table, so it has nothing to answer.
constexpr auto kDigitizerId = "digitize";

/// An icon's hover and pressed forms lie beside it, as NAME_hover.png and NAME_down.png.
QIcon iconAt(const QString& path)
{
    const auto variant = [&path](const char* name) { return QString(path).insert(path.lastIndexOf('.'), name); };
    QIcon icon(path);
    icon.addFile(variant("_hover"), {}, QIcon::Active, QIcon::Off);
    icon.addFile(variant("_down"), {}, QIcon::Normal, QIcon::On);
    icon.addFile(variant("_down"), {}, QIcon::Active, QIcon::On);
    return icon;
}

QString keyName(Qt::Key key)
{
    return key == Qt::Key_Control ? ToolPalette::tr("Ctrl") : QKeySequence(key).toString(QKeySequence::NativeText);
}

QString toolTipOf(const AbstractTool& tool)
{
    if (!ToolSwitch::canBeBorrowed(tool))
        return tool.toolTip();
    QStringList keys;
    std::ranges::transform(tool.hotkey(), std::back_inserter(keys), keyName);
    return ToolPalette::tr("%1 (hold %2)").arg(tool.toolTip(), keys.join('+'));
}

QToolButton* buttonFor(AbstractTool& tool, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromStdString(tool.id()));
    button->setIcon(iconAt(tool.iconPath()));
    button->setIconSize({kIconSide, kIconSide});
    button->setToolTip(toolTipOf(tool));
    button->setAccessibleName(tool.toolTip());
    button->setAutoRaise(true);
    button->setCheckable(tool.checkable());
    button->setAutoExclusive(true);
    button->setFocusPolicy(Qt::NoFocus); // the keys belong to the view
    return button;
}

} // namespace

ToolPalette::ToolPalette(ToolFactory& factory, ToolSwitch& tools, QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(1);
    grid->setAlignment(Qt::AlignTop);

    std::vector<std::string> ids = factory.availableTools();
    std::ranges::stable_partition(ids, [](const std::string& id) { return id == kPointerId; });
    for (const std::string& id : ids) {
        const auto tool = factory.createTool(id);
        if (!tool)
            continue;
        // A borrowed tool is stopped when it is given back, so it must not be the palette's own instance.
        if (ToolSwitch::canBeBorrowed(*tool))
            tools.offer(factory.createTool(id));
        if (tool->iconPath().isEmpty())
            continue;

        QToolButton* button = buttonFor(*tool, this);
        grid->addWidget(button, grid->count() / kColumns, grid->count() % kColumns);
        connect(button, &QToolButton::clicked, &tools, [&tools, tool] {
            // The last tool's hint would mislead.
            GetInlineHelp(InfoLevel::Hint) << QString();
            tools.choose(tool);
        });
        if (id == kPointerId)
            button->click();
        if (id == kDigitizerId) {
            button->setEnabled(false);
            button->setToolTip(tr("%1 (no digitizer is connected: this program reads none)").arg(tool->toolTip()));
        }
    }
}

} // namespace OrvelSystem
