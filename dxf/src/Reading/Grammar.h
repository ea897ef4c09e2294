#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelSystem::DXF {

class Processor;

/// Reads a DXF text, pairs of a group-code line and a value line, and tells a processor of each
/// entity once. It knows how sections, blocks and polylines nest, but not what a layer means.
class Grammar
{
public:
    /// How far a value may reach, in the file's own numbers: a length (a coordinate, a height, a radius), and an angle
    /// or a scale. A file that goes farther is no pattern.
    struct Reach {
        double length = std::numeric_limits<double>::infinity();
        double plain = std::numeric_limits<double>::infinity();
    };

    explicit Grammar(Processor* processor) : Grammar(processor, Reach()) {}
    Grammar(Processor* processor, Reach reach) : m_processor(processor), m_reach(reach) {}

    /// A value line: its number, counted from 1, and what stands there.
    struct NoNumber {
        std::size_t line;
        std::string text;
    };

    /// What a reading found beside the entities it delivered.
    struct Findings {
        /// The offset at which the reading broke off: at the line that it could not read, which may lie further on than
        /// the well-formed start when a later section breaks off.
        std::size_t stop = 0;
        /// An entity that stands alone, such as a vertex, is left out where one of its coordinates is no number;
        /// these are those places, in the order of the text, each once.
        std::vector<NoNumber> noNumbers;
        /// The values that reach farther than the reach allows.
        std::vector<NoNumber> tooFar;
        /// Names that stand where a polyline holds its vertices, such as a damaged "VER?EX": each is left out.
        std::vector<NoNumber> damagedNames;
        /// Names that stand where an entity of a drawing must, and are none, such as a damaged "P?INT": each is left
        /// out with the vertices that follow it.
        std::vector<NoNumber> unknownEntities;
        /// Names that stand where a block must begin, such as a damaged "XLOCK": each block is left out.
        std::vector<NoNumber> damagedBlocks;
        /// Whether the sections were followed by the file's end marker, EOF: a file cut right after a section is
        /// well formed, and only its missing end shows that more was to come.
        bool ended = false;
    };

    /// The length of the text's well-formed start, or nothing when not even its first section is
    /// whole. The entities of a section that breaks off have been delivered all the same.
    std::optional<std::size_t> parse(std::string_view text, Findings* findings = nullptr) const;

    /// Whether a name that stands where an entity must is one that the reader knows, written in lower case: entity
    /// names are read as they are written, in upper case.
    static bool namesEntityInLowerCase(std::string_view written);

private:
    Processor* m_processor;
    Reach m_reach;
};

} // namespace OrvelSystem::DXF
