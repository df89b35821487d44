// Where tests keep what a person should look at (rendered images): $TALVEX_TEST_OUTPUT, else
// the system's temporary folder.
#pragma once

#include <QImage>
#include <QString>

namespace talvex::test {

QString outputPath(const QString& fileName);
void saveImage(const QImage& image, const QString& fileName);

}  // namespace talvex::test
