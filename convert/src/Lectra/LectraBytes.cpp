/*
 * Reads a whole file into memory or, once that has failed, finds the reason by trying again, and
 * unpacks names from words that hold three characters each in base 40.
 */
#include "Lectra/LectraBytes.h"

#include <QCoreApplication>
#include <QFile>

namespace OrvelSystem::Converter {
namespace {

constexpr int kBase = 40;
constexpr int kWordsPerName = 3;
constexpr char base40_alphabet[kBase + 1] = "\0ABCDEFGHIJKLMNOPQRSTUVWXYZ$._0123456789";

QByteArray base40_base40_to_triplet(int word)
{
    QByteArray triplet;
    // The highest place comes first: 1683 is 1 * 1600 + 2 * 40 + 3, so ABC. The remainder keeps
    // words from 64000 up inside the alphabet.
    for (const int place : {kBase * kBase, kBase, 1})
        triplet.append(base40_alphabet[word / place % kBase]);
    return triplet;
}

} // namespace

std::optional<QByteArray> readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(file.size());
    if (bytes.size() != file.size())
        return std::nullopt;
    return bytes;
}

QString fileProblem(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return QCoreApplication::translate("Converter", "there is no such file");
    if (!file.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("Converter", "the file cannot be opened: %1").arg(file.errorString());
    // Reached by elimination; nothing is read here.
    return QCoreApplication::translate("Converter", "the file cannot be read to its end");
}

QByteArray base40_get_name(const ByteCursor& file, std::size_t offset)
{
    ByteCursor words = file.at(offset);
    QByteArray characters;
    for (int i = 0; i < kWordsPerName; ++i)
        characters += base40_base40_to_triplet(words.readPadded<std::uint16_t>());
    // Character 0 is a NUL and the conversion stops at the first one, so words 1680, 0, 0 give AB,
    // not nine bytes.
    return characters.constData();
}

} // namespace OrvelSystem::Converter
