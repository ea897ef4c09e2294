// Describes a format that can be imported.
#pragma once

#include <QString>

namespace OrvelSystem {

struct FileFormat {
    QString name;
    QString filter; ///< For the file dialog; several filters stand on lines of their own.
    QString key;
    int number = 0;
};

} // namespace OrvelSystem
