// PDF read-back through pdftotext, pdftoppm and pdfimages.
#include "PdfReadBack.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace talvex::test {

namespace {

// Returns the tool's standard output, or an empty array when the tool fails to start, runs past 30
// seconds, crashes or exits non-zero, so callers see any failure as no output.
QByteArray run(const QString& tool, const QStringList& arguments)
{
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return p.readAllStandardOutput();
}

}  // namespace

bool pdfToolsPresent()
{
    // All three tools are needed; the first one missing answers false.
    for (const char* tool : {"pdftotext", "pdftoppm", "pdfimages"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) return false;
    return true;
}

QString pdfText(const QString& pdfPath)
{
    // -layout keeps columns in place, and the final "-" sends the text to standard output instead
    // of a file.
    return QString::fromUtf8(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")}));
}

std::vector<PdfWord> pdfWords(const QString& pdfPath, int page)
{
    // -bbox writes an HTML page with one word element per word; -f and -l, both set to the same
    // page, limit it to that page.
    const QString html = QString::fromUtf8(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                          QStringLiteral("-l"), QString::number(page), pdfPath, QStringLiteral("-")}));
    // Captures the four coordinates and the text of each word element; being static, it is
    // compiled once for all calls.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString text = m.captured(5);
        // &amp; is undone last, so an escaped "&amp;lt;" ends as "&lt;" and not as "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // The box spans from the (xMin, yMin) corner to the (xMax, yMax) corner.
        words.push_back({text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

QImage pdfPageImage(const QString& pdfPath, int page, int dpi)
{
    // The folder and the PNG written into it are removed when dir goes out of scope, which happens
    // after the image has been loaded.
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
         QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
         QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"), pdfPath,
         stem});
    // -singlefile names the output stem.png with no page number; if the tool failed, the file is
    // missing and the image is null.
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

std::vector<PdfPicture> pdfPictures(const QString& pdfPath)
{
    // "page num type width height color comp bpc enc interp object ID ..." after two heading lines.
    const QStringList lines = QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdfPath}))
                                  .split(u'\n', Qt::SkipEmptyParts);
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("pic"));
    // A second run extracts every picture as a PNG, named from the same stem, to match the list
    // read above.
    run(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdfPath, stem});
    std::vector<PdfPicture> out;
    // Starts at 2 to skip the two heading lines of the list.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList cols = lines[i].simplified().split(u' ');
        // Column 2 holds the type, and column 8 the encoding.
        if (cols.size() < 9 || cols[2] != u"image") continue;  // masks and stencils are not pictures
        PdfPicture p;
        p.encoding = cols[8];
        // The files are numbered as the list numbers the pictures ("pic-003.png").
        const QString file = QStringLiteral("%1-%2.png").arg(stem).arg(cols[1].toInt(), 3, 10, QChar(u'0'));
        // A missing file gives a null image that is still added, so the output keeps one entry per
        // listed picture.
        p.image = QImage(file).convertToFormat(QImage::Format_RGB32);
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace talvex::test
