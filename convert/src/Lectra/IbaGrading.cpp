/*
 * Turns a size series into a list of sizes with the positions of its base and break size, then
 * spreads the few deltas of a record over that list. The main dimension names its sizes from the
 * file's table, an extra dimension from its own names by number. A record has to be expanded with
 * the dimension it was graded in, since its deltas are matched to sizes by position alone.
 */
#include "Lectra/IbaGrading.h"

#include "ByteCursor.h"
#include "ConverterPiece.h"

#include <QCoreApplication>

#include <algorithm>

namespace OrvelSystem::Converter {
namespace {

/// Each run goes on until it reaches or passes its limit, and adds at least one size unless its step is 0.
std::vector<int> sizeNumbers(const iba_size_series& series)
{
    std::vector<int> numbers{series.first_size};
    for (std::size_t run = 0; run < series.size_step.size(); ++run) {
        if (series.size_step[run] == 0)
            continue;
        // The limit is tested after adding: first size 36, step 4 and limit 42 give 36, 40, 44,
        // and the next run goes on from 44.
        do {
            numbers.push_back(numbers.back() + series.size_step[run]);
        } while (numbers.back() < series.size_limit[run]);
    }
    if (numbers.size() > kMostSizes)
        throw DamagedRecord(
            QCoreApplication::translate("Converter", "the size series runs to more than %1 sizes").arg(kMostSizes));
    return numbers;
}

// Falls back to 0, so a number outside the list still gives a valid index. The main dimension lets
// that stand only for a run with step 0, whose limit need not be a size.
std::size_t positionOrFirst(const std::vector<int>& numbers, int number)
{
    const auto found = std::ranges::find(numbers, number);
    return found == numbers.end() ? 0 : found - numbers.begin();
}

iba_dimension withoutSizes(const std::vector<int>& numbers, const iba_size_series& series)
{
    return {positionOrFirst(numbers, series.baseSize()), positionOrFirst(numbers, series.breakSize()), {}};
}

/// Goes in even steps, cut to whole units, from the delta that size `from` has to `target` in size `to`.
void ibadata_distribute_delta(Deltas& deltas, std::size_t from, std::size_t to, Point2D target)
{
    const Point2D start = deltas[from];
    const std::size_t steps = std::max(from, to) - std::min(from, to);
    // Each step is cut from the whole distance, so the cuts do not add up: 0 to 10 in three steps
    // gives 3, 6 and 10. When `from` equals `to`, nothing is written and nothing is divided by 0.
    for (std::size_t i = 1; i <= steps; ++i) {
        const Point2D step = (target - start) * static_cast<double>(i) / static_cast<double>(steps);
        deltas[to > from ? from + i : from - i] = start + truncated(step);
    }
}

} // namespace

iba_dimension ibadata_construct_main_dimension(const iba_file& file)
{
    const std::vector<int> numbers = sizeNumbers(file.series);
    // The base size ends the first run of sizes. Where that run climbs, a base that is none of its sizes says that a
    // number of the series is damaged: its sizes would be made up, and no delta of the piece fits them.
    const int base = file.series.baseSize();
    if (file.series.size_step[0] != 0 && std::ranges::find(numbers, base) == numbers.end())
        throw DamagedRecord(QCoreApplication::translate("Converter",
                                                        "the size series runs from %1 to %2, yet its base size is %3, "
                                                        "so one of its numbers is damaged")
                                .arg(numbers.front())
                                .arg(numbers.back())
                                .arg(base),
                            kHeaderSeriesOffset);
    // So does the break size, which ends the second run, where there is one.
    const int breakSize = file.series.breakSize();
    if (file.series.size_step[1] != 0 && std::ranges::find(numbers, breakSize) == numbers.end())
        throw DamagedRecord(QCoreApplication::translate("Converter",
                                                        "the size series runs from %1 to %2, yet its break size is "
                                                        "%3, so one of its numbers is damaged")
                                .arg(numbers.front())
                                .arg(numbers.back())
                                .arg(breakSize),
                            kHeaderSeriesOffset);
    iba_dimension dimension = withoutSizes(numbers, file.series);
    // The table is entered at the first size and read one entry further per size, whatever the
    // step: sizes 3, 5, 7 take entries 3, 4, 5. Sizes past its end are named by their number.
    std::size_t entry = file.series.first_size;
    for (const int number : numbers) {
        const bool numeric = entry >= file.alphanumeric_table.size();
        dimension.sizes.push_back(
            {numeric, number, numeric ? QByteArray::number(number) : file.alphanumeric_table[entry]});
        ++entry;
    }
    return dimension;
}

iba_dimension ibadata_construct_extra_dimension(const iba_extra_grading& grading)
{
    // The numbers of the series point into the list of names.
    const std::vector<int> numbers = sizeNumbers(grading.series);
    const std::vector<QByteArray>& names = grading.size_names;
    const auto isNamed = [&names](int number) { return static_cast<std::size_t>(number) < names.size(); };

    iba_dimension dimension = withoutSizes(numbers, grading.series);
    // With as many numbers as names, the names keep their own order, so base and break index them
    // directly. Otherwise the positions in the series stand: numbers 1, 2, 3 out of five names
    // with base 2 give base_index 1.
    if (numbers.size() == names.size()) {
        dimension.base_index = isNamed(grading.series.baseSize()) ? grading.series.baseSize() : 0;
        dimension.break_index = isNamed(grading.series.breakSize()) ? grading.series.breakSize() : 0;
        for (const QByteArray& name : names)
            dimension.sizes.push_back({.name = name});
    } else {
        for (const int number : numbers)
            dimension.sizes.push_back({.name = isNamed(number) ? names[number] : "?"});
    }
    return dimension;
}

Deltas ibadata_expand_deltas(const tag_iba_grade_record& record, const iba_dimension& dimension)
{
    const std::size_t base = dimension.base_index;
    const std::size_t breakSize = dimension.break_index;
    const std::size_t largest = dimension.sizes.size() - 1;
    Deltas deltas(dimension.sizes.size());
    // Hands out the deltas in stored order. `distribute` captures it by reference, so direct calls
    // and spread ones share one count.
    auto next = [&record, used = std::size_t{0}]() mutable {
        if (used == record.deltas.size())
            throw DamagedRecord(
                QCoreApplication::translate("Converter", "a record has fewer deltas than its kind of grading needs"));
        return record.deltas[used++];
    };
    // Uses up a delta even when `from` equals `to`: with the base at 0, the first delta of
    // Extremes has no effect and the second still goes to the largest size.
    const auto distribute = [&](std::size_t from, std::size_t to) {
        ibadata_distribute_delta(deltas, from, to, next());
    };

    switch (record.grade_kind) {
    case IbaGradeKind::None:
        return deltas;
    case IbaGradeKind::Extremes:
    case IbaGradeKind::ExtremesToo:
        distribute(base, 0);
        distribute(base, largest);
        return deltas;
    case IbaGradeKind::WithBreak:
        distribute(base, 0);
        distribute(base, breakSize);
        // Starts from the delta just written for the break size, so it has to come after that.
        // Base 1, break 3 and largest 5 with -4, 6, 16 give -4, 0, 3, 6, 11, 16.
        distribute(breakSize, largest);
        return deltas;
    case IbaGradeKind::EverySize:
        for (std::size_t size = 0; size <= largest; ++size)
            deltas[size] = size == base ? Point2D() : next();
        return deltas;
    case IbaGradeKind::EachAfterBreak:
    case IbaGradeKind::EachAfterBreakToo:
        distribute(base, 0);
        distribute(base, breakSize);
        // Nothing is spread beyond the break size: six sizes with base 1 and break 3 read four
        // deltas, for 0, 3, 4 and 5.
        for (std::size_t size = breakSize + 1; size <= largest; ++size)
            deltas[size] = next();
        return deltas;
    }
    throw DamagedRecord(
        QCoreApplication::translate("Converter", "a record has the kind of grading %1, which is none of 1 to 7")
            .arg(static_cast<int>(record.grade_kind)));
}

} // namespace OrvelSystem::Converter
