/*
 * Turns the parsed sections of a plain DXF file into document pieces, one for each block with
 * geometry and one for each loose entity. While the file is read, the section handlers put the
 * content of the ENTITIES section into a block of its own, so that buildDocument has only blocks
 * to walk. Unit and scale come from the stored settings, the panel, the file name or the file
 * itself and end in one factor. initProcessing must run before buildDocument, which relies on the
 * factor and file name set there.
 */
#include "Basic/BasicProcessored.h"

#include "Apparel/Annotation.h"
#include "Basic/CircleContour.h"
#include "Building/ImportStatus.h"
#include "DrawnPieces.h"
#include "FileUnit.h"
#include "Reading/Grammar.h"
#include "garmentry/model/PieceEditor.h"
#include "mainstay/OrvelMainWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <algorithm>

namespace OrvelSystem::DXF {

namespace {

constexpr const char* kSettingsKey = "basic_import_options";
/// A third entry says that the unit was given for this one import, as on the command line.
constexpr auto kUnitGiven = "1";

// Any word but METRIC, even an unknown one, gives inches; only a missing word gives no unit.
std::optional<ImportUnit> unitNamed(const std::optional<std::string>& word)
{
    if (!word)
        return std::nullopt;
    return *word == "METRIC" ? ImportUnit::Millimeter : ImportUnit::Inch;
}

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

// Texts and points do not count, so a block that holds nothing else makes no piece.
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

BasicProcessored::BasicProcessored()
{
    // A stored list of another length is ignored and the default choices stay. With two entries
    // value(2) is an empty string, so the unit does not count as given for one import.
    if (const QStringList stored = QSettings().value(kSettingsKey).toStringList();
        stored.size() == 2 || stored.size() == 3)
        m_choices.restoreUnitAndScale(stored[0], stored[1], stored.value(2) == kUnitGiven);
}

void BasicProcessored::fileChosen(const QString& fileName)
{
    if (const auto unit = unitNamedIn(fileName)) {
        // choices() first takes over what the panel shows, so the offer builds on the user's
        // latest edits. The result must go back to the panel, or the next choices() would
        // overwrite it with the old values.
        Building::ImportChoices offered = choices();
        offered.offerUnit(*unit);
        m_choices = offered;
        if (m_panel)
            m_panel->setChoices(m_choices);
    }
}

BasicProcessored::~BasicProcessored()
{
    // Read through choices(), because m_choices alone may lag behind a panel edited since.
    QSettings().setValue(kSettingsKey, choices().storedUnitAndScale());
}

QWidget* BasicProcessored::optionsPanel()
{
    if (!m_panel) {
        m_panel = std::make_unique<DXFOptionsWidget>();
        m_panel->setSewingAndPointOption(false);
        m_panel->setChoices(m_choices);
    }
    return m_panel.get();
}

const Building::ImportChoices& BasicProcessored::choices() const
{
    // Once a panel exists, each call overwrites m_choices from it, even in const methods, hence
    // the mutable member.
    if (m_panel)
        m_choices = m_panel->choices();
    return m_choices;
}

bool BasicProcessored::initProcessing(QIODevice& device, const QString& fileName)
{
    // This factor is provisional: buildDocument replaces it when the file declares a unit and the
    // user chose none.
    m_factor = choices().importFactor();
    m_fileName = fileName;
    return BasicProcessor::initProcessing(device, fileName);
}

void BasicProcessored::onBeginSection(const ParseState& state)
{
    // The base class goes first, since openSection() is read right after it.
    BasicProcessor::onBeginSection(state);
    if (openSection()->name == kEntitiesSection) {
        onBeginBlock(state);
        openBlock()->entitiesBlock = true;
    }
}

void BasicProcessored::onEndSection(const ParseState& state)
{
    // Mirrors onBeginSection: the block is closed while its section is still open.
    onEndBlock(state);
    BasicProcessor::onEndSection(state);
}

void BasicProcessored::sayWhyNothingIsDrawn()
{
    std::size_t points = 0;
    std::size_t texts = 0;
    for (const Section& section : sections()) {
        for (const Block& block : section.blocks) {
            points += block.points.size();
            texts += block.texts.size();
        }
    }
    QStringList held;
    const auto translated = [](const char* text) { return QCoreApplication::translate("DXFImporter", text); };
    if (points > 0)
        held << translated("%1 POINT").arg(points);
    if (texts > 0)
        held << translated("%1 TEXT").arg(texts);
    // The kind is filled in last, so a percent sign in a name from the file is not taken for a
    // placeholder.
    for (const auto& [kind, count] : unreadEntities())
        if (!kind.empty())
            held << translated("%1 %2, which is not read").arg(count).arg(QString::fromLatin1(kind));
    const QString what = translated("nothing in the file is drawn as a piece: a plain import makes pieces of LINE, "
                                    "POLYLINE and CIRCLE entities, and the file holds none");
    Building::addReason(m_fileName, QString(),
                        held.isEmpty() ? what : translated("%1, only %2").arg(what, held.join(", ")), InfoLevel::Error);
}

bool BasicProcessored::buildDocument(Document& document)
{
    if (!choices().hasUsableScale())
        return false;
    // A file read plainly names its unit as an apparel file does, and the unit is taken by the same rule.
    const auto units = declaredUnits(sections());
    // The user's own choice of unit wins over the file's. At scale 2, a file in millimeters gets 2
    // * 0.1 = 0.2 centimeters per unit.
    if (const auto unit = unitNamed(units); unit && !choices().unitChosen())
        m_factor = choices().scale() * centimetersPer(*unit);

    // Each loose entity is a piece of its own, and each block with lines one more.
    std::size_t pieces = 0;
    // Counted before anything is drawn, so a refused file leaves the document untouched. Two loose
    // texts, three loose lines and one block of four lines make 2 + 3 + 1 = 6.
    for (const Section& section : sections())
        for (const Block& block : section.blocks)
            pieces += !block.entitiesBlock
                          ? hasGeometry(block)
                          : block.texts.size() + block.polylines.size() + block.lines.size() + block.circles.size();
    if (pieces > Building::kMostPieces) {
        Building::addReason(m_fileName, QString(),
                            QCoreApplication::translate("DXFImporter",
                                                        "the file would make %1 pieces, more than the %2 that an "
                                                        "import takes")
                                .arg(pieces)
                                .arg(Building::kMostPieces),
                            InfoLevel::Error);
        return false;
    }

    constexpr std::size_t kAll = 100;
    std::size_t count = 0;
    for (Section& section : sections()) {
        // Scales the section's objects in place, so it must run once per section and before its
        // blocks are drawn.
        scaleObjectsInSection(section, m_factor);
        for (const Block& block : section.blocks) {
            // This also passes over an ENTITIES block of texts alone: loose texts become pieces
            // only beside geometry.
            if (!hasGeometry(block))
                continue;
            ++count;
            if (block.entitiesBlock) {
                createOneLineToOnePiece(document, block);
                continue;
            }
            // Multiplying first keeps the integer division useful: block 3 of 8 gives 300 / 8 =
            // 37. The count runs on across sections, so it is capped at 100.
            reportProgress(static_cast<int>(std::min(count * kAll / section.blocks.size(), kAll)));
            addDrawnPiece(document, block.name, [&](PieceEditor& editor) { drawBlock(editor, block); });
        }
    }
    if (count == 0)
        sayWhyNothingIsDrawn();
    else
        sayUnitTaken(m_fileName, units, choices(), readWhole());
    return count > 0;
}

} // namespace OrvelSystem::DXF
