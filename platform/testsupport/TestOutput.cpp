/*
 * Builds paths in the test output folder, creating that folder first, and saves images under the
 * given file name there.
 */
#include "TestOutput.h"

#include <QDir>

namespace talvex::test {

QString outputPath(const QString& fileName)
{
    QString dir = qEnvironmentVariable("TALVEX_TEST_OUTPUT");
    if (dir.isEmpty()) dir = QDir::tempPath() + QStringLiteral("/talvex-test-output");
    QDir().mkpath(dir);
    return dir + u'/' + fileName;
}

void saveImage(const QImage& image, const QString& fileName) { image.save(outputPath(fileName)); }

}  // namespace talvex::test
