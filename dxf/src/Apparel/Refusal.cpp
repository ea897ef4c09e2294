/*
 * Tallies what a parsed file contains and words the tally as one translated sentence for the user.
 * One pass over all sections counts the blocks and their strokes per layer; the counts choose one
 * of three descriptions, and the entity kinds that were not read follow as a second clause.
 * Nothing is kept between calls.
 */
#include "Apparel/Refusal.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cctype>

namespace OrvelSystem::DXF {

namespace {

QString translated(const char* text)
{
    // Qt returns the source text itself when this context has no translation for it.
    return QCoreApplication::translate("DXFImporter", text);
}

} // namespace

QString whatTheFileHoldsInstead(const std::list<Section>& sections,
                                const std::map<std::string, std::size_t>& unreadEntities)
{
    std::size_t blocks = 0;
    // Only layers with a stroke get an entry, so an empty map means no strokes, and the message
    // lists layers in ascending order.
    std::map<int, std::size_t> linesOnLayer;
    for (const Section& section : sections)
        for (const Block& block : section.blocks) {
            ++blocks;
            for (const Polyline& polyline : block.polylines)
                ++linesOnLayer[polyline.layer];
            for (const Line& line : block.lines)
                ++linesOnLayer[line.layer];
        }
    QStringList held;
    // Tested first, since without blocks the map is empty too.
    if (blocks == 0) {
        held << translated("no block and no piece opened by a \"Piece Name\" text");
    } else if (linesOnLayer.empty()) {
        held << (blocks == 1 ? translated("1 block without POLYLINE or LINE entities")
                             : translated("%1 blocks without POLYLINE or LINE entities").arg(blocks));
    } else {
        QStringList layers;
        for (const auto& [layer, count] : linesOnLayer)
            layers << translated("%1 on layer %2").arg(count).arg(layer);
        // With two blocks, the first arg fills %1 and leaves %2 for the layers, such as "3 on
        // layer 2, 1 on layer 8".
        held << (blocks == 1 ? translated("1 block whose POLYLINE and LINE entities lie %1, none on layer 1, the "
                                          "outline's")
                             : translated("%1 blocks whose POLYLINE and LINE entities lie %2, none on layer 1, the "
                                          "outline's")
                                   .arg(blocks))
                    .arg(layers.join(", "));
    }
    // A name in lower case is told at its own line, as no entity that a drawing holds.
    QStringList unread;
    for (const auto& [kind, count] : unreadEntities)
        if (!kind.empty())
            unread << QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(kind));
    if (!unread.isEmpty())
        held << translated("%1, which are not read").arg(unread.join(", "));
    return translated("the file holds %1").arg(held.join(translated("; and ")));
}

} // namespace OrvelSystem::DXF
