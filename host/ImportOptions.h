// The choices of an importer's options panel, made without the panel.
#pragma once

#include "mainstay/FileFormat.h"

#include <QStringList>

#include <optional>

namespace OrvelSystem {

struct ImportOptions {
    /// With the values that the importers store.
    enum class Unit { Inch = 0, Centimeter = 1, Millimeter = 2, ThirtySecondInch = 3 };

    std::optional<Unit> unit = {};
    std::optional<double> scale = {};
    bool sewLines = false;

    /// Leaves them under the format's settings key, where the next importer that is created finds them.
    /// When no choice was made, the user's last ones stay.
    void storeFor(const FileFormat& format) const;
    /// One line for each option that was given and that an import of the format has no use for.
    QStringList unusedBy(const FileFormat& format) const;
};

} // namespace OrvelSystem
