#include "Building/Entities.h"

namespace OrvelSystem::Building {

namespace {

void scaleAll(auto& entities, double factor)
{
    for (auto& entity : entities)
        entity.scale(factor);
}

} // namespace

void Text::scale(double factor)
{
    x *= factor;
    y *= factor;
    height *= factor;
}

void Insert::scale(double factor)
{
    x *= factor;
    y *= factor;
}

void Circle::scale(double factor)
{
    x *= factor;
    y *= factor;
    radius *= factor;
}

void Block::scale(double factor)
{
    scaleAll(polylines, factor);
    for (std::vector<Point>* list : {&points, &extraPoints})
        for (Point& point : *list)
            point *= factor;
    scaleAll(lines, factor);
    scaleAll(texts, factor);
    scaleAll(circles, factor);
    x *= factor;
    y *= factor;
}

void scaleObjectsInSection(Section& section, double factor)
{
    scaleAll(section.blocks, factor);
    scaleAll(section.inserts, factor);
}

} // namespace OrvelSystem::Building
