// What a batch run says about the imported pieces, for people and for programs.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace OrvelSystem {

class Document;

/// One line for each piece.
QStringList pieceSummaries(const Document& document);

/// The geometry of every size of every piece, in centimetres and with curves flattened; see docs/report.md.
QByteArray jsonReport(bool ok, const QStringList& messages, const Document& document);

} // namespace OrvelSystem
