// Headers most of the tree's units include, compiled once per target (TALVEX_PCH): parsing Qt's
// headers is most of a unit's compile time. Only headers that define nothing of ours and change
// only with the machine's packages belong here; every file still includes what it uses, which
// the build without precompiled headers (and clang-tidy, which never uses them) checks.
#pragma once

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
