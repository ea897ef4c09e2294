// A text of the form "KEY: value", by which a file describes a piece or itself.
#pragma once

#include "Building/FileText.h"
#include "Model.h"

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelSystem::DXF {

/// A text cut at its colons, in the file's bytes. It refers to the text that it was made from.
struct Annotation {
    explicit Annotation(std::string_view text);

    /// The key is given in upper case and matches in any. Blanks before the key count, so that " FOLD" is a key of
    /// its own; those between the key and the colon do not, as exporters put blanks on either side of it.
    bool hasKey(std::string_view expected) const;

    /// What stands before the first colon.
    std::string_view key;
    /// What stands between the first colon and the second, without the white space around it.
    std::string_view value;
    /// All that stands after the first colon, without the white space around it.
    std::string_view rest;
    std::size_t colons = 0;
};

/// Keeps the size that a block's size text gives. The whole text after the key counts, so that a size with a colon
/// in it is not taken for a size without.
void keepSizeText(const Annotation& annotation, std::vector<std::string>& sizeTexts);

/// The word of the file's "UNITS" text, when it names metric or inch units: "METRIC", "ENGLISH" or "IMPERIAL".
std::optional<std::string> declaredUnits(const std::list<Section>& sections);

/// Only on the first three layers does a colon make a text of a block an annotation.
bool isAnnotationLayer(int layer);

} // namespace OrvelSystem::DXF
