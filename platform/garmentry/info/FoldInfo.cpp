/*
 * Streams the three sets of characteristics as bare values, one after another. Each fieldsOf()
 * lists the fields of one type, and write() and read() both go through it, so the two directions
 * cannot drift apart. The types are registered during static initialization.
 */
#include "garmentry/info/FoldInfo.h"

#include <QDataStream>
#include <QMetaType>

#include <tuple>

namespace OrvelSystem {
namespace {

// The order and types here are the stored form, which has no tags or version: a field added,
// dropped or moved makes values that are already stored read wrongly.
auto fieldsOf(ContourDartInfo& info)
{
    return std::tie(info.clockwise, info.punchDistance, info.punchDistanceFromSide, info.jugCut, info.width,
                    info.length, info.finishedLength, info.pleatLength, info.marks);
}

auto fieldsOf(InternalDartInfo& info)
{
    return std::tie(info.clockwise, info.width, info.lengthA, info.lengthB, info.pleatLengthA, info.pleatLengthB,
                    info.finishedLengthA, info.finishedLengthB, info.punchDistanceA, info.punchDistanceB,
                    info.punchDistanceFromSide, info.marks);
}

auto fieldsOf(PleatInfo& info)
{
    return std::tie(info.clockwise, info.widthA, info.punchDistanceA, info.widthB, info.punchDistanceB,
                    info.punchDistanceFromSide, info.jugCut, info.marks);
}

// Takes a copy, because fieldsOf() needs an object that it can change and the operators pass a
// const one.
QDataStream& write(QDataStream& stream, auto info)
{
    std::apply([&](const auto&... fields) { (stream << ... << fields); }, fieldsOf(info));
    return stream;
}

QDataStream& read(QDataStream& stream, auto& info)
{
    // Overwrites every listed field in place; a failure shows only in the stream's status, which
    // is left to the caller.
    std::apply([&](auto&... fields) { (stream >> ... >> fields); }, fieldsOf(info));
    return stream;
}

// The settings decode all their values when any is first asked for, and lose those of a type that they do not know.
[[maybe_unused]] const int kMetaTypes[] = {qRegisterMetaType<ContourDartInfo>(), qRegisterMetaType<InternalDartInfo>(),
                                           qRegisterMetaType<PleatInfo>()};

} // namespace

// A ContourDartInfoEx passed here is stored without its toBeClosed, which fieldsOf() does not
// list.
QDataStream& operator<<(QDataStream& stream, const ContourDartInfo& info)
{
    return write(stream, info);
}

QDataStream& operator>>(QDataStream& stream, ContourDartInfo& info)
{
    return read(stream, info);
}

QDataStream& operator<<(QDataStream& stream, const InternalDartInfo& info)
{
    return write(stream, info);
}

QDataStream& operator>>(QDataStream& stream, InternalDartInfo& info)
{
    return read(stream, info);
}

QDataStream& operator<<(QDataStream& stream, const PleatInfo& info)
{
    return write(stream, info);
}

QDataStream& operator>>(QDataStream& stream, PleatInfo& info)
{
    return read(stream, info);
}

} // namespace OrvelSystem
