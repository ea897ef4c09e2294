#include "Basic/BasicProcessored.h"

#include "Basic/CircleContour.h"
#include "DrawnPieces.h"
#include "garmentry/model/PieceEditor.h"
#include "mainstay/OrvelMainWindow.h"

#include <QSettings>

#include <algorithm>

namespace OrvelSystem::DXF {

namespace {

constexpr const char* kSettingsKey = "basic_import_options";

void draw(PieceEditor& editor, const Circle& circle)
{
    editor.addContour(convertCircleToBezier(circle.x, circle.y, circle.radius));
}

void draw(PieceEditor& editor, const Text& text)
{
    editor.addPieceText({toOrvelText(text)});
}

void drawBlock(PieceEditor& editor, const Block& block)
{
    drawLines(editor, block);
    for (const Circle& circle : block.circles)
        draw(editor, circle);
    for (const Text& text : block.texts)
        draw(editor, text);
}

bool hasGeometry(const Block& block)
{
    return !block.polylines.empty() || !block.lines.empty() || !block.circles.empty();
}

} // namespace

void createOneLineToOnePiece(Document& document, const Block& block)
{
    const auto addEach = [&](const auto& entities) {
        for (const auto& entity : entities)
            addDrawnPiece(document, {}, [&](PieceEditor& editor) { draw(editor, entity); });
    };
    addEach(block.texts);
    addEach(block.polylines);
    addEach(block.lines);
    addEach(block.circles);
}

BasicProcessored::BasicProcessored() : m_options(std::make_unique<DXFOptionsWidget>())
{
    m_options->setSewingAndPointOption(false);
    if (const QStringList stored = QSettings().value(kSettingsKey).toStringList(); stored.size() == 2)
        m_options->restoreUnitAndScale(stored[0], stored[1]);
}

BasicProcessored::~BasicProcessored()
{
    QSettings().setValue(kSettingsKey, m_options->storedUnitAndScale());
}

bool BasicProcessored::initProcessing(QIODevice& device, const QString& fileName)
{
    m_factor = m_options->importFactor();
    return BasicProcessor::initProcessing(device, fileName);
}

void BasicProcessored::onBeginSection(const ParseState& state)
{
    BasicProcessor::onBeginSection(state);
    if (state.name == kEntitiesSection) {
        onBeginBlock(state);
        openBlock()->entitiesBlock = true;
    }
}

void BasicProcessored::onEndSection(const ParseState& state)
{
    onEndBlock(state);
    BasicProcessor::onEndSection(state);
}

bool BasicProcessored::buildDocument(Document& document)
{
    if (!m_options->hasUsableScale())
        return false;

    constexpr std::size_t kAll = 100;
    std::size_t count = 0;
    for (Section& section : sections()) {
        scaleObjectsInSection(section, m_factor);
        for (const Block& block : section.blocks) {
            if (!hasGeometry(block))
                continue;
            ++count;
            if (block.entitiesBlock) {
                createOneLineToOnePiece(document, block);
                continue;
            }
            reportProgress(static_cast<int>(std::min(count * kAll / section.blocks.size(), kAll)));
            addDrawnPiece(document, block.name, [&](PieceEditor& editor) { drawBlock(editor, block); });
        }
    }
    return true;
}

} // namespace OrvelSystem::DXF
