// The files that the host's tests import: the project's examples, and the cases kept beside these tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace OrvelSystem::Testing {

inline QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

inline QByteArray example(const QString& name)
{
    return bytesOf(QStringLiteral(ORVEL_EXAMPLES "/") + name);
}

inline QByteArray hostCase(const QString& name)
{
    return bytesOf(QStringLiteral(ORVEL_CASES "/") + name);
}

} // namespace OrvelSystem::Testing
