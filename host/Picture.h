// A whole document as the window would show it.
#pragma once

#include <QImage>

#include <memory>

namespace OrvelSystem {

class Document;

QImage pictureOf(const std::shared_ptr<Document>& document);

} // namespace OrvelSystem
