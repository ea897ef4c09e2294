// What a DXF file holds after reading and before any piece is built: sections, their blocks and the drawn entities.
// Texts and names stay in the file's own bytes. Records that collect others lie in lists, so their addresses are
// stable.
#pragma once

#include "Building/Polyline.h"

#include <list>
#include <string>
#include <vector>

namespace OrvelSystem::Building {

struct Text : Entity {
    double x = 0.0;
    double y = 0.0;
    double height = 0.0;
    double angle = Point::kAngleNotGiven;
    std::string text;
    std::string text2;

    void scale(double factor);
};

struct Insert : Entity {
    std::string name;
    double x = 0.0;
    double y = 0.0;

    void scale(double factor);
};

struct Circle : Entity {
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;

    void scale(double factor);
};

/// In the apparel dialects, one pattern piece or one size of it.
struct Block : Entity {
    std::string name;
    int flags = -1;
    double x = 0.0;
    double y = 0.0;
    std::list<Polyline> polylines;
    std::vector<Point> points;
    /// The points that a dialect keeps as internal points and punch holes.
    std::vector<Point> extraPoints;
    std::vector<Line> lines;
    std::vector<Text> texts;
    std::vector<Circle> circles;
    /// Set in the block that holds the loose entities of a plain file.
    bool entitiesBlock = false;

    void scale(double factor);
};

struct Section {
    std::string name;
    /// The texts outside any block.
    std::vector<Text> texts;
    std::list<Block> blocks;
    std::vector<Insert> inserts;
};

/// Scales the blocks and inserts. The section's own texts are header variables, whose place means nothing.
void scaleObjectsInSection(Section& section, double factor);

} // namespace OrvelSystem::Building
