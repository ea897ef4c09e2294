#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace OrvelSystem::DXF {

class Processor;

/// Reads a DXF text, pairs of a group-code line and a value line, and tells a processor of each
/// entity once. It knows how sections, blocks and polylines nest, but not what a layer means.
class Grammar
{
public:
    explicit Grammar(Processor* processor) : m_processor(processor) {}

    /// The length of the text's well-formed start, or nothing when not even its first section is
    /// whole. The entities of a section that breaks off have been delivered all the same.
    /// With `stop`, also where the reading broke off: at the line that it could not read, which may lie further
    /// on than the well-formed start when a later section breaks off.
    std::optional<std::size_t> parse(std::string_view text, std::size_t* stop = nullptr) const;

private:
    Processor* m_processor;
};

} // namespace OrvelSystem::DXF
