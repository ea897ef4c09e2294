// The few questions that the host itself asks.
#pragma once

#include <QString>

class QWidget;

namespace OrvelSystem::HostDialogs {

/// Shows an importer's options panel and hands it back, parentless as it came. Returns whether to go on.
bool confirmImportOptions(QWidget& panel, const QString& formatName, QWidget* parent);

void editGridSize(QWidget* parent);

/// The texts that the text tool offers for insertion.
void editTextList(QWidget* parent);

} // namespace OrvelSystem::HostDialogs
