// Why the reading of a DXF text broke off, in words that let the user mend the file or tell its writer.
#pragma once

#include <QString>

#include <string_view>

namespace OrvelSystem::DXF {

struct ParseStop {
    int line = 0; ///< counted from 1; 0 where the text has none
    QString what;
};

/// Looks at the text where the grammar could read no further. The texts are translated in the context "DXFImporter".
ParseStop describeParseStop(std::string_view text, std::size_t offset);

} // namespace OrvelSystem::DXF
