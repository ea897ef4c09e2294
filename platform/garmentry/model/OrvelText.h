// A text as an importer reads it.
#pragma once

#include <QString>

#include <utility>

namespace OrvelSystem {

struct OrvelText {
    double x = 0.0;
    double y = 0.0;
    /// Of the capitals, in centimetres; 0 when the file gives none.
    double height = 0.0;
    double angle = 0.0;
    QString text;
    /// The file's name for the lettering style.
    QString style;

    OrvelText() = default;
    OrvelText(double x, double y, double height, double angle, QString text, QString style)
        : x(x), y(y), height(height), angle(angle), text(std::move(text)), style(std::move(style))
    {}
};

} // namespace OrvelSystem
