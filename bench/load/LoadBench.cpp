// The load cases: files that once took seconds and gigabytes, each imported by the real program in a batch run that
// writes its report, as a user or a checking script would. Each reports its time and the peak memory of the run. A file
// under 1 MB should stay within 1 s and 200 MB; the plain DXF file of a million lines within ten times its own size.
#include "support/DxfText.h"
#include "support/ForeignFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace OrvelSystem;
using namespace OrvelSystem::Testing;

struct LoadCase {
    std::string name;
    /// The file to import first, then what lies beside it; made only when the case runs.
    std::function<std::vector<TestFile>()> files;
    QStringList options = {};
};

// All blocks bear the name P_0 and the same piece name; they differ in their size text and in the
// first measure of the rectangle, 10.01 for size 1 and 25 for size 1500.
QByteArray dxfSizeBlocks(int sizes)
{
    QByteArray blocks;
    for (int size = 1; size <= sizes; ++size)
        blocks += Dxf::block("P_0", Dxf::text("Piece Name: P") + Dxf::text("SIZE: " + QByteArray::number(size)) +
                                        Dxf::polyline(1, Dxf::rectangle(10 + 0.01 * size, 10), 1));
    return Dxf::file(blocks);
}

QByteArray dxfLines(int count)
{
    QByteArray lines;
    lines.reserve(count * 48);
    for (int i = 0; i < count; ++i)
        lines += Dxf::line(0, {double(i % 1000), double(i / 1000)}, {double(i % 1000) + 0.5, double(i / 1000)});
    return Dxf::section("ENTITIES", lines) + "  0\nEOF\n";
}

/// Short strokes in rows of this many, as a marker of small marks would be.
constexpr int kRow = 250;

// A stroke takes 16 bytes, four ahead of two ends of six, so 60,000 strokes make 960,000 bytes.
QByteArray stdStrokes(int count)
{
    QByteArray bytes;
    // x goes out in four bytes and y in two, the high byte first: 9980 becomes 00 00 26 FC. y must
    // therefore stay below 65,536; the last row of 60,000 strokes is at 9560.
    const auto end = [&](int x, int y) {
        for (const int shift : {24, 16, 8, 0})
            bytes += static_cast<char>(x >> shift & 0xFF);
        bytes += static_cast<char>(y >> 8 & 0xFF);
        bytes += static_cast<char>(y & 0xFF);
    };
    for (int i = 0; i < count; ++i) {
        // The length is given because the bytes hold zeros, at the first of which a plain literal
        // would end.
        bytes += QByteArray("\x0F\x0E\x00\x00", 4);
        end(40 * (i % kRow), 40 * (i / kRow));
        end(40 * (i % kRow) + 20, 40 * (i / kRow));
    }
    return bytes;
}

// The same grid as stdStrokes, but as text: for i = 251, the second stroke of the second row, it
// writes PU40,40;PD60,40;.
QByteArray hpglStrokes(int count)
{
    QByteArray plot = "IN;SP1;";
    for (int i = 0; i < count; ++i)
        plot += "PU" + QByteArray::number(40 * (i % kRow)) + ',' + QByteArray::number(40 * (i / kRow)) + ";PD" +
                QByteArray::number(40 * (i % kRow) + 20) + ',' + QByteArray::number(40 * (i / kRow)) + ';';
    return plot;
}

QByteArray frameSegments(int count)
{
    QByteArray frames;
    for (int i = 0; i < count; ++i)
        frames += "segment: S" + QByteArray::number(i) + " : " + QByteArray::number(i) +
                  " 0 : " + QByteArray::number(i) + " 1\n";
    return frames;
}

// Names and offsets grow in one loop, so each rule holds as many pairs as the size list has names.
// sizes must be at least 1, since the sample size is S0.
QByteArray ruleTable(int sizes)
{
    QByteArray names, row;
    for (int size = 0; size < sizes; ++size) {
        names += " S" + QByteArray::number(size);
        row += " 0.0,0.0";
    }
    QByteArray table =
        "GRADE RULE TABLE: T-SHIRT\nUNITS: ENGLISH\nSAMPLE SIZE: S0\nNUMBER OF SIZES: " + QByteArray::number(sizes) +
        "\nSIZE LIST:" + names + "\n";
    for (int rule = 1; rule <= 11; ++rule)
        table += "RULE: DELTA " + QByteArray::number(rule) + "\n" + row + "\n";
    return table + "END\n";
}

QByteArray example(const char* name)
{
    QFile file(QStringLiteral(ORVEL_EXAMPLES "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<LoadCase> loadCases()
{
    // Turns a maker of bytes into a maker of a single file. Name and maker are captured by value,
    // since the result is called after loadCases has returned.
    const auto one = [](const char* name, auto make) { return [=] { return std::vector<TestFile>{{name, make()}}; }; };
    // The articles take the three pieces in turn, 3334 of them FRONT and 3333 each BACK and
    // POCKET, so many articles lead to few files.
    const auto variant = [] {
        const QByteArray rectangle = ibaFile({{{{0, 0}}}, {{{4000, 0}}}, {{{4000, 6000}}}, {{{0, 6000}}}});
        std::vector<VetArticle> articles;
        for (int i = 0; i < 10'000; ++i)
            articles.push_back({i % 3 == 0 ? "FRONT" : i % 3 == 1 ? "BACK" : "POCKET"});
        return std::vector<TestFile>{{"SKIRT.vet", vetFile(articles)},
                                     {"FRONT.IBA", rectangle},
                                     {"BACK.IBA", rectangle},
                                     {"POCKET.IBA", rectangle}};
    };
    // As a real variant: few pieces, each graded in five sizes with a curved side, cut by many articles.
    const auto gradedVariant = [] {
        const std::vector<IbaRecord> skirt{{{{0, 0}}},
                                           {.positions = {{4000, 0}}, .deltas = {{-200, 0}, {200, 0}}},
                                           {.positions = {{4000, 6000}, {3000, 6800}, {2000, 7000}}, .kind = 1},
                                           {.positions = {{0, 6000}}, .deltas = {{0, -150}, {0, 150}}}};
        const QByteArray piece = ibaFile(skirt, {36, {2, 2, 0}, {40, 44, 0}});
        std::vector<VetArticle> articles;
        for (int i = 0; i < 10'000; ++i)
            articles.push_back({i % 3 == 0 ? "FRONT" : i % 3 == 1 ? "BACK" : "POCKET", 1, 0, "Wool"});
        return std::vector<TestFile>{
            {"SKIRT.vet", vetFile(articles)}, {"FRONT.IBA", piece}, {"BACK.IBA", piece}, {"POCKET.IBA", piece}};
    };
    // Each entry is a bare rectangle of four points without rules, whereas an entry of
    // curvedArchive has 27 points and three rules.
    const auto archive = [] {
        std::vector<TestFile> entries;
        for (int i = 0; i < 2'000; ++i)
            entries.push_back(
                {QString("p%1.tmp").arg(i), gerberPiece({.outline = {{{0, 0}}, {{25, 0}}, {{25, 44}}, {{0, 44}}}})});
        return zipArchive(entries);
    };
    // As the entries of a real pattern: each outline graded in five sizes, with a curve of many points on one side.
    const auto curvedArchive = [] {
        std::vector<Dot> outline{{{0, 0}}, {{25, 0}, 1}, {{25, 44}, 2}};
        constexpr int kCurvePoints = 24;
        // Starts at 1 and stops before 24, because the ends of the arc, (25, 44) and (0, 44), are
        // corners added on their own. At k = 12 the arc peaks at (12.5, 48).
        for (int k = 1; k < kCurvePoints; ++k) {
            const double along = std::numbers::pi * k / kCurvePoints;
            outline.push_back({{12.5 + 12.5 * std::cos(along), 44 + 4 * std::sin(along)}});
        }
        outline.push_back({{0, 44}, 3});
        const QByteArray entry = gerberPiece({.outline = outline, .rules = {{{0.5, 0}}, {{0.5, 0.8}}, {{0, 0.8}}}});
        std::vector<TestFile> entries;
        for (int i = 0; i < 2'000; ++i)
            entries.push_back({QString("p%1.tmp").arg(i), entry});
        return zipArchive(entries);
    };
    // 1e308 is still a finite double, but doubling or squaring it overflows to infinity, so a size
    // or distance worked out from it may too.
    const auto far = [] {
        QByteArray file = example("t-shirt.dxf");
        return file.replace(file.indexOf("\n 10\n", file.indexOf("VERTEX")) + 5, 1, "1e308\n");
    };
    // A line that a block of a graded DXF file holds many times, and a stroke that a plot or cutter goes over again
    // and again: each costs what the drawing does, not what its copies would.
    const auto repeatedLines = [](int count) {
        return [=] {
            QByteArray file = example("t-shirt.dxf");
            const qsizetype line = file.indexOf("  0\nLINE\n");
            // The entity runs up to the next "  0" line; the search for that starts at line + 1 so
            // as not to find the entity's own. The copies go in front of the original, which makes
            // count + 1 equal lines.
            file.insert(line, file.mid(line, file.indexOf("  0\n", line + 1) - line).repeated(count));
            return std::vector<TestFile>{{"t-shirt.dxf", file}, {"t-shirt.rul", example("t-shirt.rul")}};
        };
    };
    const auto repeatedStrokes = [](int count) {
        return [=] {
            QByteArray plot = example("t-shirt.plt");
            return plot.insert(plot.indexOf("PU"), QByteArray("PU800,800;PD11396,800;\n").repeated(count));
        };
    };
    const auto repeatedCuts = [](int count) {
        // Each copy leaves 0,0 by way of 800,0 and 800,800 and comes back to it, so all of them go
        // over the same three sides.
        return [=] { return "N1*" + QByteArray("X0Y0*M14*X800Y0*X800Y800*X0Y0*M15*").repeated(count) + "M0*"; };
    };
    // The drawing stays the same and only the table beside it grows, so its two cases differ by
    // the cost of the table alone.
    const auto beside = [](int sizes) {
        return [=] {
            return std::vector<TestFile>{{"t-shirt.dxf", example("t-shirt.dxf")}, {"t-shirt.rul", ruleTable(sizes)}};
        };
    };
    return {
        {"dxf vertex 1e308", one("far.dxf", far)},
        {"dxf 200 size blocks", one("sizes.dxf", [] { return dxfSizeBlocks(200); })},
        {"dxf 1500 size blocks", one("sizes.dxf", [] { return dxfSizeBlocks(1500); })},
        {"std 60000 strokes", one("strokes.std", [] { return stdStrokes(60'000); })},
        {"hpgl 40000 strokes", one("strokes.plt", [] { return hpglStrokes(40'000); })},
        {"frame 25000 segments", one("frames.txt", [] { return frameSegments(25'000); }), {"--format", "Frame"}},
        {"vet 10000 articles", variant},
        {"vet 10000 graded articles", gradedVariant},
        {"gerber 2000 entries", one("many.zip", archive)},
        {"gerber 2000 graded curved entries", one("many.zip", curvedArchive)},
        {"dxf-basic 20000 lines", one("lines.dxf", [] { return dxfLines(20'000); }), {"--format", "DXF-Basic"}},
        {"dxf block of 1000 repeated lines", repeatedLines(1'000)},
        {"dxf block of 10000 repeated lines", repeatedLines(10'000)},
        {"hpgl 1000 repeated strokes", one("strokes.plt", repeatedStrokes(1'000))},
        {"hpgl 10000 repeated strokes", one("strokes.plt", repeatedStrokes(10'000))},
        {"cut 1000 repeated strokes", one("strokes.txt", repeatedCuts(1'000)), {"--format", "Cut File ANSI"}},
        {"cut 10000 repeated strokes", one("strokes.txt", repeatedCuts(10'000)), {"--format", "Cut File ANSI"}},
        {"rule table 2000 sizes", beside(2'000)},
        {"rule table 200 sizes", beside(200)},
        {"dxf-basic 1000000 lines", one("lines.dxf", [] { return dxfLines(1'000'000); }), {"--format", "DXF-Basic"}},
    };
}

/// Runs the program on the case and gives the peak memory of the run in bytes.
long importOnce(const LoadCase& given, const QString& path)
{
    // The program is looked for next to this benchmark. The report is to go beside the imported
    // file, and so into the temporary folder of the case.
    std::vector<std::string> arguments{(QCoreApplication::applicationDirPath() + "/orvel").toStdString(), "--batch",
                                       path.toStdString(), "--report", (path + ".json").toStdString()};
    for (const QString& option : given.options)
        arguments.push_back(option.toStdString());
    // Takes pointers into the strings, so it is filled only when arguments has stopped growing; a
    // later push_back could move them. The closing null marks the end of the list for posix_spawn.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // Spawned, not forked: a forked child would count this program's memory as its own.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Keeps what the program prints out of the benchmark's own output; its error stream is left as
    // it is.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, whereas getrusage for children would give the
    // largest of all runs so far.
    wait4(child, &status, 0, &usage);
    constexpr long kBytesPerKilobyte = 1024;
    // Linux counts ru_maxrss in kilobytes: 51,200 becomes 52,428,800 bytes.
    return usage.ru_maxrss * kBytesPerKilobyte;
}

void measure(benchmark::State& state, const LoadCase& given)
{
    QTemporaryDir folder;
    qint64 fileBytes = 0;
    // Made and written ahead of the timed loop, so that only the run of the program counts.
    const std::vector<TestFile> files = given.files();
    for (const auto& [name, bytes] : files) {
        // Closed at the end of each round, which flushes it, so the program later finds the bytes
        // on disk.
        QFile file(folder.filePath(name));
        // After SkipWithError the loop over state makes no rounds, so the program is not run on a
        // case that is incomplete.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            state.SkipWithError("cannot write the case");
        fileBytes += bytes.size();
    }
    long peak = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        peak = std::max(peak, importOnce(given, folder.filePath(files.front().name)));
        // The work happens in another process, so the case is timed here by a steady clock;
        // UseManualTime makes the library take this figure.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    constexpr double kMegabyte = 1 << 20;
    state.counters["file_MB"] = double(fileBytes) / kMegabyte;
    state.counters["peak_MB"] = double(peak) / kMegabyte;
    // The divisor counts the files beside the imported one too.
    state.counters["peak_per_file_byte"] = double(peak) / double(fileBytes);
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before a case runs, as importOnce asks it for the program's folder.
    QCoreApplication application(argc, argv);
    // Each case is copied into its benchmark, so the list may go when the loop ends. One iteration
    // means one run of the program, unless repetitions are asked for.
    for (const LoadCase& given : loadCases())
        benchmark::RegisterBenchmark(given.name.c_str(), measure, given)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
