// The test binaries' own heavy headers, precompiled beside CommonHeaders.h (TALVEX_PCH).
#pragma once

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
