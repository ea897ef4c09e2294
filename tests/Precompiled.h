// The headers that most tests need, compiled once.
#pragma once

#include "../cmake/Precompiled.h"

#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Printers.h"
