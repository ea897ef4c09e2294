// Makes plot and cut files, reads them at one centimetre to the unit, and prints what they hold.
#pragma once

#include "PlotFileRead/ReaderCutFile.h"
#include "PlotFileRead/ReaderGGT.h"
#include "PlotFileRead/ReaderSTD.h"

#include <QByteArray>
#include <QDataStream>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace OrvelSystem::Import {

template <typename Extractor, typename Parser, typename... Options>
PlotFileContent readFile(PlotFileContent::Kind kind, const QByteArray& file, Options... options)
{
    PlotFileContent content(kind);
    QDataStream stream(file);
    Extractor commands(stream);
    Parser(&content, options...).ExecAll(commands);
    return content;
}

inline PlotFileContent readHpgl(const QByteArray& file, double factor = 1, Traceur plotter = Traceur::WindowPage)
{
    return readFile<CmdExtractorGGT, PlotFileParserGGT>(PlotFileContent::Kind::HPGL, file, plotter, factor);
}

inline PlotFileContent readStd(const QByteArray& file, double factor = 1)
{
    return readFile<CmdExtractorSTD, PlotFileParserSTD>(PlotFileContent::Kind::STD, file, factor);
}

inline PlotFileContent readCut(const QByteArray& file, double factor = 1)
{
    return readFile<CmdExtractorCutFile, PlotFileParserCutFile>(PlotFileContent::Kind::CutFile, file, factor);
}

inline QByteArray stdGroup(quint32 group, qint32 x1, qint16 y1, qint32 x2, qint16 y2)
{
    QByteArray bytes;
    QDataStream(&bytes, QDataStream::WriteOnly) << group << x1 << y1 << x2 << y2;
    return bytes;
}

inline QByteArray stdStroke(qint32 x1, qint16 y1, qint32 x2, qint16 y2)
{
    return stdGroup(0x0F0E0000, x1, y1, x2, y2);
}

inline QByteArray stdLettering(qint32 x1, qint16 y1, qint32 x2, qint16 y2)
{
    return stdGroup(0x0F0E0100, x1, y1, x2, y2);
}

/// Its first record looks like a stroke group, which must not mislead the reader.
inline QByteArray stdFrameEnd()
{
    return stdGroup(0x04000500, 0x0F0E0000, 0, 0, 0);
}

inline std::string print(Point2D point)
{
    std::ostringstream text;
    text << point.x << ',' << point.y;
    return text.str();
}

/// "0,0 10,0 10,5"
template <std::ranges::range Points>
std::string print(const Points& points)
{
    std::string text;
    for (Point2D point : points)
        text += (text.empty() ? "" : " ") + print(point);
    return text;
}

/// The strokes as a plotter may vary them: each closed one started elsewhere, each drawn either way, every segment its
/// own stroke where `eachSegment` says so, and all in another order.
inline std::vector<std::vector<Point2D>> strokesAsVaried(std::vector<std::vector<Point2D>> strokes,
                                                         std::mt19937& chance, bool eachSegment)
{
    std::vector<std::vector<Point2D>> result;
    for (std::vector<Point2D>& stroke : strokes) {
        if (stroke.size() > 3 && stroke.front().equals(stroke.back()) && chance() % 2 == 0) {
            stroke.pop_back();
            std::ranges::rotate(stroke, stroke.begin() + static_cast<std::ptrdiff_t>(chance() % stroke.size()));
            stroke.push_back(stroke.front());
        }
        if (chance() % 2 == 0)
            std::ranges::reverse(stroke);
        if (eachSegment) {
            for (std::size_t i = 0; i + 1 < stroke.size(); ++i)
                result.push_back({stroke[i], stroke[i + 1]});
        } else {
            result.push_back(stroke);
        }
    }
    std::ranges::shuffle(result, chance);
    return result;
}

} // namespace OrvelSystem::Import
