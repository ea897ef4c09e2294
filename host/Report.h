// What a batch run says about the imported pieces, for people and for programs.
#pragma once

#include <QByteArray>
#include <QStringList>

class QIODevice;

namespace OrvelSystem {

class Document;

/// One line for each piece.
QStringList pieceSummaries(const Document& document);

/// Writes the geometry of every size of every piece, in centimetres and with curves flattened, to `device` as it goes;
/// see docs/report.md. False where the device took not all of it.
bool writeJsonReport(QIODevice& device, bool ok, const QStringList& messages, const Document& document);

/// The same report, whole.
QByteArray jsonReport(bool ok, const QStringList& messages, const Document& document);

} // namespace OrvelSystem
