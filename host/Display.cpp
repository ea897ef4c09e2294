#include "host/Display.h"

#include <QLibrary>

namespace OrvelSystem {
namespace {

/// The platform that Qt will start: the first that QT_QPA_PLATFORM names, or the X server by default.
QString chosenPlatform()
{
    const QString named = qEnvironmentVariable("QT_QPA_PLATFORM").section(';', 0, 0).section(':', 0, 0).trimmed();
    return named.isEmpty() ? QStringLiteral("xcb") : named;
}

/// Connects to the X server as Qt would, through the same client library, and hangs up. Where that library cannot be
/// loaded, Qt cannot use the server either, and says so itself.
bool reachesXServer()
{
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    QLibrary xcb(QStringLiteral("xcb"), 1);
    const auto connect = reinterpret_cast<Connect>(xcb.resolve("xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(xcb.resolve("xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(xcb.resolve("xcb_disconnect"));
    if (!connect || !hasError || !disconnect)
        return true;
    // Even a failed connection is an object of the library's, to be given back.
    void* connection = connect(nullptr, nullptr);
    const bool reached = connection && hasError(connection) == 0;
    if (connection)
        disconnect(connection);
    return reached;
}

} // namespace

QString whyNoDisplay()
{
    if (chosenPlatform() != QStringLiteral("xcb"))
        return {};
    const QString display = qEnvironmentVariable("DISPLAY");
    // Without a platform named, Qt may go to a Wayland compositor instead.
    if (display.isEmpty() && qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return {};
    if (display.isEmpty())
        return QStringLiteral("There is no display for the window. --batch imports without one.");
    if (!reachesXServer())
        return QStringLiteral("There is no display for the window: %1 cannot be reached. --batch imports without one.")
            .arg(display);
    return {};
}

} // namespace OrvelSystem
