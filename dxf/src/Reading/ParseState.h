#pragma once

#include "Source/Point.h"

#include <map>
#include <string>

namespace OrvelSystem::DXF {

/// The group-code values of the one DXF entity that is being read. Strings hold the file's own
/// bytes, neither decoded nor trimmed. A code that the entity does not know lands in `otherCodes`.
struct ParseState {
    int layer = 0;                                  ///< code 8, when it is a number
    double x = 0.0;                                 ///< code 10
    double x2 = 0.0;                                ///< code 11
    double y = 0.0;                                 ///< code 20
    double y2 = 0.0;                                ///< code 21
    double z = 0.0;                                 ///< code 30
    double z2 = 0.0;                                ///< code 31
    double size = 0.0;                              ///< code 40: a text's height or a radius
    double angle = Geometry::Point::kAngleNotGiven; ///< code 50
    double angle2 = 0.0;                            ///< code 51
    double thickness = 0.0;                         ///< code 39
    double scaleY = 0.0;                            ///< code 42
    std::string text;                               ///< code 1; may run over several lines
    std::string style;                              ///< code 7
    std::string name;                               ///< the last of codes 2, 9, 100, 999 and a layer that is no number
    int flags = 0;                                  ///< code 70
    bool notchFlag = false;                         ///< no group code sets it
    std::map<int, std::string> otherCodes;          ///< the first value of each
    std::string entity;                             ///< the name of an entity that has no event of its own

    /// Back to the values before any group code, those that the fields above start with. The strings keep their
    /// storage, so that reading a file's hundred thousand entities does not allocate for each.
    void reset()
    {
        layer = 0;
        x = x2 = y = y2 = z = z2 = 0.0;
        size = 0.0;
        angle = Geometry::Point::kAngleNotGiven;
        angle2 = thickness = scaleY = 0.0;
        text.clear();
        style.clear();
        name.clear();
        flags = 0;
        notchFlag = false;
        otherCodes.clear();
        entity.clear();
    }
};

} // namespace OrvelSystem::DXF
