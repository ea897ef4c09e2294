// How an import tells the user that it is running, and what went wrong.
#pragma once

#include <QString>

#include <functional>

namespace OrvelSystem::Building {

/// Announces an import and runs it under the wait cursor. Whatever `import` throws is reported and gives false.
/// The texts are translated in `context`.
bool runImport(const char* context, const std::function<bool()>& import);

/// Says in the inline help why an import failed. Always false, the result of that import.
bool reportImportError(const QString& text);

/// Shows a warning box in the middle of an import, with the wait cursor lifted meanwhile.
void warnDuringImport(const QString& text);

} // namespace OrvelSystem::Building
