/*
 * Turns the bytes of an STD plot into strokes. The extractor cuts them into four-byte groups and
 * the two six-byte records that follow a stroke group, the tokenizer tells groups from records by
 * length alone, and the parser draws once the second point arrives. A group restarts the count of
 * points, so a stroke begins with its first.
 */
#include "PlotFileRead/ReaderSTD.h"

#include <QtEndian>

#include <utility>

namespace OrvelSystem::Import {

namespace {

using namespace std::string_view_literals;
using Token = PlotFileDef::Token;

constexpr std::size_t kGroupSize = 4;
constexpr std::size_t kRecordSize = 6;
constexpr int kRecordsPerGroup = 2;

Token tokenOfGroup(std::string_view group)
{
    // The sv suffix keeps all four bytes; as plain C strings these patterns would end at their
    // first zero byte.
    if (group == "\x0F\x0E\x00\x00"sv)
        return Token::PenUp;
    if (group == "\x0F\x0E\x01\x00"sv)
        return Token::TextStroke;
    return group == "\x04\x00\x05\x00"sv ? Token::EndOfFrame : Token::None;
}

} // namespace

bool CmdExtractorSTD::Commande_trouve(std::string_view group)
{
    return tokenOfGroup(group) != Token::None;
}

std::string CmdExtractorSTD::FetchNextCommand()
{
    if (m_recordsToCome > 0) {
        --m_recordsToCome;
        std::string record = readBytes(kRecordSize);
        if (record.size() == kRecordSize)
            return record;
        noteBrokenOff();
        return finish();
    }
    while (!atEnd()) {
        const qint64 start = bytesRead();
        std::string group = readBytes(kGroupSize);
        if (group.size() < kGroupSize) {
            noteBrokenOff(start);
            break;
        }
        if (!Commande_trouve(group)) {
            noteSkipped(start, static_cast<qint64>(kGroupSize));
            continue;
        }
        // The records of a frame end are dropped here and m_recordsToCome stays 0, so the next
        // call looks for a group.
        if (tokenOfGroup(group) == Token::EndOfFrame)
            readBytes(kRecordsPerGroup * kRecordSize);
        else
            m_recordsToCome = kRecordsPerGroup;
        return group;
    }
    return finish();
}

Token TokenizerSTD::Tokenize(std::string_view record)
{
    if (record.size() != kRecordSize) {
        m_secondPointIsNext = false;
        return record.empty() ? Token::EndOfFrame : tokenOfGroup(record);
    }
    // The bytes 00 00 03 E8 FF 9C give x = 1000 and y = -100; with a factor of 0.01 that is the
    // point (10, -1).
    const auto x = qFromBigEndian<qint32>(record.data());
    const auto y = qFromBigEndian<qint16>(record.data() + sizeof x);
    Set_point(Point(x * facteur(), y * facteur()));
    // The exchange returns the old flag while flipping it: false gives Point, then true gives
    // SecondPoint.
    return std::exchange(m_secondPointIsNext, !m_secondPointIsNext) ? Token::SecondPoint : Token::Point;
}

PlotFileParserSTD::PlotFileParserSTD(PlotFileContent* content, double factor)
    : PlotFileParser(content, std::make_unique<STDPlotFileFrame>(0, 0)), m_tokenizer(factor)
{}

bool PlotFileParserSTD::ExecToken(Token token)
{
    switch (token) {
    case Token::TextStroke:
        liftPen();
        m_lettering = true;
        return true;
    case Token::SecondPoint:
        drawStroke();
        return true;
    case Token::EndOfFrame:
        // The new frame must be an STDPlotFileFrame like the first, because drawStroke casts to
        // that type without a check.
        endUnmeasuredFrame(std::make_unique<STDPlotFileFrame>(0, 0));
        return true;
    default:
        return PlotFileParser::ExecToken(token);
    }
}

void PlotFileParserSTD::drawStroke()
{
    lowerPen();
    moveTo(m_tokenizer.point());
    if (!std::exchange(m_lettering, false))
        liftPen();
    else if (auto stroke = endStroke()) // After lettering the pen stays down until the next group.
        static_cast<STDPlotFileFrame&>(frame()).Add_PlotPath(std::move(stroke));
}

} // namespace OrvelSystem::Import
