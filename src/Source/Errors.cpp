#include "Source/Errors.h"

#include <QCoreApplication>
#include <QString>

#include <boost/exception/info.hpp>

namespace OrvelSystem::Geometry {

// NOLINTNEXTLINE(bugprone-throw-keyword-missing): the check takes the base class for an exception that is never thrown.
NonFatalError::NonFatalError(const QString& message) : std::logic_error(message.toStdString()) {}

void raiseInvalidOperation(const char* function, const char* file, int line)
{
    AssertionError error(QCoreApplication::translate("OrvelSystem::OrvelApplication", "Invalid Operation"));
    error << boost::throw_function(function) << boost::throw_file(file) << boost::throw_line(line);
    throw error;
}

} // namespace OrvelSystem::Geometry
