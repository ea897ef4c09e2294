// The exceptions that a broken invariant raises. Only an importer's entry point catches them.
#pragma once

#include <boost/exception/exception.hpp>

#include <stdexcept>

class QString;

namespace OrvelSystem::Geometry {

/// Ends the current import and leaves the application running.
class NonFatalError : public boost::exception, public std::logic_error
{
public:
    explicit NonFatalError(const QString& message);
};

class AssertionError : public NonFatalError
{
public:
    using NonFatalError::NonFatalError;
};

/// Throws an AssertionError that reads "Invalid Operation" and carries the given location.
[[noreturn]] void raiseInvalidOperation(const char* function, const char* file, int line);

} // namespace OrvelSystem::Geometry

/// Raises "Invalid Operation" from here.
#define ORVEL_FAIL() ::OrvelSystem::Geometry::raiseInvalidOperation(__PRETTY_FUNCTION__, __FILE__, __LINE__)

/// Raises "Invalid Operation" from here unless the condition holds, in every kind of build.
#define ORVEL_REQUIRE(condition) ((condition) ? void() : ORVEL_FAIL())
