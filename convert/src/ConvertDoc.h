// The only entry of the library.
#pragma once

class QString;

namespace OrvelSystem {
class Document;
}

/// Converts a .zip, .vet or .iba file into pieces of the document. Returns 1 when it added any, else 0.
/// No exception leaves it.
extern "C" __attribute__((visibility("default"))) int convertDoc(const QString& path, OrvelSystem::Document& document);
