// Drives an importer, in the window and in a batch run alike. Whatever goes wrong is told to the user here.
#pragma once

#include "mainstay/Importer.h"

namespace OrvelSystem {

/// Comes before the options panel is shown. Returns whether the importer has any use for this document.
bool prepareImport(Importer& importer, const Document& document);

/// A successful import is one undo step; a failed one leaves the document as it was.
bool importFile(Importer& importer, const QString& path, Document& document);

/// A file name as the system gives it. Bytes that are no UTF-8, as of a name written in Latin-1, stand for
/// themselves, so that the name still opens the file that it names.
QString decodeFileName(const QByteArray& bytes);
/// The bytes of such a name.
QByteArray encodeFileName(const QString& name);

} // namespace OrvelSystem
