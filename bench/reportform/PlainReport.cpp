// The plain program: rows by the SQLite C API, pages laid out in twips onto a surface that
// draws them with QPainter or writes them as records.
#include "PlainReport.h"

#include <QFile>
#include <QFont>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QSaveFile>
#include <QtEndian>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <functional>

namespace bench {

namespace {

// The sheet and the bands, in twips, as the report's design places them.
constexpr double kSheetWidth = 11906;  // A4
// The sheet's height together with kFooterHeight fixes where detail lines stop: 16838 − 375 =
// 16463 twips, the footer rule's place and the lowest a line or the total may reach.
constexpr double kSheetHeight = 16838;
constexpr double kHeaderHeight = 1335;
constexpr double kDetailHeight = 255;
constexpr double kTotalHeight = 495;
constexpr double kFooterHeight = 375;
// Drawing happens in device pixels at this resolution: 1440 twips to the inch, so 1440 twips
// become 600 px and 120 twips become 50 px.
constexpr int kDpi = 600;

enum class Font { Regular, Bold, Title };  // MS Sans Serif 8.25 pt, the same bold, 13.5 pt bold

// A text box placed relative to the top of its band; the surface adds the band's top to `top`, so
// the same field serves every detail line.
struct Field {
    double left, top, width, height;  // twips inside the band
    Font font;
    Qt::Alignment alignment;
};

// The detail line's fields: number, customer, issue date, good-for date, bank, amount.
constexpr Field kDetail[] = {
    {120, 15, 855, 195, Font::Regular, Qt::AlignLeft},   {1080, 15, 3855, 195, Font::Regular, Qt::AlignLeft},
    {5040, 15, 1095, 195, Font::Regular, Qt::AlignLeft}, {6240, 15, 1095, 195, Font::Regular, Qt::AlignLeft},
    {7440, 15, 2655, 195, Font::Regular, Qt::AlignLeft}, {10200, 15, 1215, 195, Font::Regular, Qt::AlignRight}};

// Where the pages go: texts in their boxes, the rules across the sheet, the grey band behind
// the column titles; all in twips from the sheet's top left corner.
class Surface {
public:
    // Pages drive a surface in sheet order: texts and rules of a page, then endPage(false) before
    // the next one, with endPage(true) once after the last page's footer.
    virtual ~Surface() = default;
    virtual void text(double bandTop, const Field& box, const QString& text) = 0;
    virtual void rule(double y) = 0;  // from x = 120 to 11430
    virtual void grey(double left, double top, double width, double height) = 0;
    virtual void endPage(bool last) = 0;
};

// Lays the report's bands onto a surface; it holds no position itself, as the caller passes each
// band's top in twips.
class Pages {
public:
    explicit Pages(Surface& surface) : surface_(surface) {}

    // The header's boxes are sheet-absolute (band top 0); the grey band at 1080 with height 255
    // sits behind the column titles at 1110, and the rule at 1320 ends just above 1335, where the
    // first detail line starts.
    void header(int page, const QString& today, const QString& from, const QString& to)
    {
        surface_.grey(120, 1080, 11295, 255);
        text({120, 240, 9015, 360, Font::Title, Qt::AlignLeft}, QStringLiteral("Relatório de Cheques"));
        text({9240, 240, 975, 195, Font::Bold, Qt::AlignLeft}, QStringLiteral("Página:"));
        text({10440, 240, 975, 195, Font::Regular, Qt::AlignLeft}, QString::number(page));
        text({9240, 480, 975, 195, Font::Bold, Qt::AlignLeft}, QStringLiteral("Data:"));
        text({10440, 480, 975, 195, Font::Regular, Qt::AlignLeft}, today);
        text({480, 840, 2055, 195, Font::Bold, Qt::AlignLeft}, QStringLiteral("Referente ao período:"));
        text({2760, 840, 1215, 195, Font::Regular, Qt::AlignHCenter}, from);
        text({4080, 840, 375, 195, Font::Bold, Qt::AlignLeft}, QStringLiteral("à"));
        text({4560, 840, 1215, 195, Font::Regular, Qt::AlignHCenter}, to);
        text({120, 1110, 855, 195, Font::Bold, Qt::AlignLeft}, QStringLiteral("Cheque"));
        text({1080, 1110, 3975, 195, Font::Bold, Qt::AlignLeft}, QStringLiteral("Nome"));
        text({5040, 1110, 1095, 195, Font::Bold, Qt::AlignLeft}, QStringLiteral("Dt. Emissão"));
        text({6240, 1110, 1095, 195, Font::Bold, Qt::AlignLeft}, QStringLiteral("Bom Para"));
        text({7440, 1110, 2535, 195, Font::Bold, Qt::AlignLeft}, QStringLiteral("Banco"));
        text({9990, 1110, 1425, 195, Font::Bold, Qt::AlignRight}, QStringLiteral("Valor Cheque"));
        surface_.rule(1320);
    }
    void detail(double top, const QString (&texts)[6])
    {
        for (int i = 0; i < 6; ++i) surface_.text(top, kDetail[i], texts[i]);
    }
    // The rule marks the top of the total band; "Total:" and the amount sit 120 twips below it,
    // right-aligned like the amount column.
    void total(double top, const QString& amount)
    {
        surface_.rule(top);
        surface_.text(top, {9120, 120, 975, 195, Font::Bold, Qt::AlignRight}, QStringLiteral("Total:"));
        surface_.text(top, {10200, 120, 1215, 195, Font::Regular, Qt::AlignRight}, amount);
    }
    void footer() { surface_.rule(kSheetHeight - kFooterHeight); }

private:
    // Header texts go through here with band top 0, so their `top` values are measured from the
    // sheet's top edge.
    void text(const Field& box, const QString& text) { surface_.text(0, box, text); }

    Surface& surface_;
};

// The surface of a QPainter at the PDF printer's resolution.
class Painted : public Surface {
public:
    // Regular and Bold share a pixel size of 8.25 × 600 / 72 = 68.75, rounded to 69; the title's
    // is 13.5 × 600 / 72 = 112.5, which std::lround takes to 113.
    Painted(QPainter& painter, std::function<void(bool last)> endPage) : painter_(painter), endPage_(std::move(endPage))
    {
        for (Font font : {Font::Regular, Font::Bold}) {
            QFont f(QStringLiteral("MS Sans Serif"));
            f.setPixelSize(int(std::lround(8.25 * kDpi / 72.0)));
            f.setBold(font == Font::Bold);
            fonts_[int(font)] = f;
        }
        QFont& title = fonts_[int(Font::Title)];
        title = QFont(QStringLiteral("MS Sans Serif"));
        title.setPixelSize(int(std::lround(13.5 * kDpi / 72.0)));
        title.setBold(true);
        // A width-1 pen with no transform on the painter draws each rule one device pixel wide,
        // 1/600 inch.
        rule_ = QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap);
    }

    void text(double bandTop, const Field& f, const QString& text) override
    {
        painter_.setFont(fonts_[int(f.font)]);
        // AlignTop is added to the field's horizontal alignment, so the text always hangs from the
        // box's top edge.
        painter_.drawText(QRectF(px(f.left), px(bandTop + f.top), px(f.width), px(f.height)),
                          int(f.alignment | Qt::AlignTop), text);
    }
    void rule(double y) override
    {
        painter_.setPen(rule_);
        painter_.drawLine(QPointF(px(120), px(y)), QPointF(px(11430), px(y)));
    }
    void grey(double left, double top, double width, double height) override
    {
        painter_.fillRect(QRectF(px(left), px(top), px(width), px(height)), QColor(0xE0, 0xE0, 0xE0));
        // fillRect does not use the pen; this line resets it to black for whatever is drawn after
        // the band.
        painter_.setPen(Qt::black);
    }
    void endPage(bool last) override { endPage_(last); }

private:
    // Twips to pixels: 11430 twips × 600 / 1440 = 4762.5 px.
    static double px(double twips) { return twips * kDpi / 1440.0; }

    QPainter& painter_;
    std::function<void(bool)> endPage_;
    QFont fonts_[3];
    QPen rule_;
};

// The surface of two files written through the C library's buffers: per item a 70-byte record
// (kind, box, pen or font, colour, alignment, the text's place and length, page) and its text
// as UTF-16, as the page store keeps them.
class Recorded : public Surface {
public:
    // Both files are opened for binary writing: records at `path`, texts at `path` plus ".text".
    explicit Recorded(const QString& path)
        : records_(std::fopen(QFile::encodeName(path).constData(), "wb"))
        , texts_(std::fopen(QFile::encodeName(path + QStringLiteral(".text")).constData(), "wb"))
    {
        // Full buffering with 64 KiB buffers; setvbuf must come before any write on the stream.
        std::setvbuf(records_, nullptr, _IOFBF, 64 * 1024);
        std::setvbuf(texts_, nullptr, _IOFBF, 64 * 1024);
    }
    ~Recorded() override
    {
        std::fclose(records_);
        std::fclose(texts_);
    }
    Recorded(const Recorded&) = delete;
    Recorded& operator=(const Recorded&) = delete;

    void text(double bandTop, const Field& f, const QString& text) override
    {
        char r[kRecord] = {};
        r[0] = 'T';
        box(r, f.left, bandTop + f.top, f.width, f.height);
        // The slots at 35, 37 and 39 are derived from the font alone: Bold and Title share 2 at
        // offset 35 and -1 at 39, and only the value 14 at 37 sets Title apart.
        qToLittleEndian<int16_t>(int16_t(f.font == Font::Regular ? 1 : 2), r + 35);
        qToLittleEndian<int16_t>(int16_t(f.font == Font::Title ? 14 : 8), r + 37);
        qToLittleEndian<int16_t>(int16_t(f.font == Font::Regular ? 0 : -1), r + 39);
        // Equality tests, so only a lone AlignRight or AlignHCenter gets 1 or 2; every other
        // alignment, including AlignLeft, stores 0.
        r[47] = char(f.alignment == Qt::AlignRight ? 1 : f.alignment == Qt::AlignHCenter ? 2 : 0);
        // The byte length and the running offset let a record find its text in the .text file;
        // e.g. a first text of 20 characters gets offset 1 and 40 bytes, and the next text starts
        // at 41.
        const auto bytes = int32_t(text.size() * 2);
        qToLittleEndian<int32_t>(bytes, r + 52);
        qToLittleEndian<int32_t>(textPosition_, r + 56);
        // The text goes out as raw UTF-16 code units in the host's byte order, unlike the record
        // fields, which are little-endian.
        std::fwrite(text.utf16(), 2, size_t(text.size()), texts_);
        textPosition_ += bytes;
        write(r);
    }
    void rule(double y) override
    {
        char r[kRecord] = {};
        r[0] = 'L';
        // For a rule, the width and height slots hold the end point (11430, y) rather than a size.
        box(r, 120, y, 11430, y);
        qToLittleEndian<int16_t>(1, r + 18);
        write(r);
    }
    void grey(double left, double top, double width, double height) override
    {
        char r[kRecord] = {};
        r[0] = 'S';
        box(r, left, top, width, height);
        qToLittleEndian<int32_t>(0xE0E0E0, r + 61);
        write(r);
    }
    // Only advances the page number that write() stamps at offset 66 on every later record;
    // nothing is written at a page break.
    void endPage(bool) override { ++page_; }

private:
    static constexpr int kRecord = 70;

    // Coordinates are truncated toward zero to whole twips; all the layout's values are already
    // whole.
    static void box(char* r, double left, double top, double width, double height)
    {
        qToLittleEndian<int32_t>(int32_t(left), r + 1);
        qToLittleEndian<int32_t>(int32_t(top), r + 5);
        qToLittleEndian<int32_t>(int32_t(width), r + 9);
        qToLittleEndian<int32_t>(int32_t(height), r + 13);
    }
    void write(char* r)
    {
        qToLittleEndian<int32_t>(page_, r + 66);
        std::fwrite(r, 1, kRecord, records_);
    }

    std::FILE* records_;
    std::FILE* texts_;
    // Text offsets count from 1, not 0, and grow by each text's byte length.
    int32_t textPosition_ = 1;
    int32_t page_ = 1;
};

QString shortDate(const unsigned char* text)
{
    // Reads only the first ten characters, the "yyyy-MM-dd" part, so "2024-03-05 00:00:00" gives
    // "05/03/2024"; the column text must hold at least ten bytes.
    const QDate d = QDate::fromString(QString::fromLatin1(reinterpret_cast<const char*>(text), 10), Qt::ISODate);
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// An amount as the database stores it (the amount itself: a whole number, or one with
// decimals), in ten-thousandths.
int64_t tenThousandths(sqlite3_stmt* st, int column)
{
    // Integer amounts are scaled exactly and real ones rounded: 12 gives 120000, 12.5 gives
    // 125000; summing whole ten-thousandths keeps the total free of drift in floating point.
    if (sqlite3_column_type(st, column) == SQLITE_INTEGER) return sqlite3_column_int64(st, column) * 10000;
    return std::llround(sqlite3_column_double(st, column) * 10000.0);
}

// Runs the report onto `surface`.
PlainReportResult run(const QString& database, QDate from, QDate to, Surface& surface)
{
    PlainReportResult result;
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "select cheques.numero, cliente_fornecedor.nome, cheques.data, cheques.bompara, bancos.nome, "
                       "cheques.valor from (cheques inner join cliente_fornecedor on "
                       "cheques.cliente=cliente_fornecedor.codigo) inner join bancos on cheques.banco=bancos.codigo "
                       "where cheques.data between ?1 and ?2",
                       -1, &st, nullptr);
    // Both bounds carry the time 00:00:00, so `to` is matched as the text of its midnight. The
    // byte arrays live until the function returns, after finalize, as SQLITE_STATIC requires.
    const QByteArray first = from.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toLatin1();
    const QByteArray last = to.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toLatin1();
    sqlite3_bind_text(st, 1, first.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, last.constData(), -1, SQLITE_STATIC);

    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    // pt-BR with two decimals and grouping: 12345000 ten-thousandths is 1234.5, shown as
    // "1.234,50".
    auto money = [&brazil](int64_t tenThousandths) { return brazil.toString(double(tenThousandths) / 1e4, 'f', 2); };
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString fromText = from.toString(QStringLiteral("dd/MM/yyyy"));
    const QString toText = to.toString(QStringLiteral("dd/MM/yyyy"));
    Pages pages(surface);
    const double bottom = kSheetHeight - kFooterHeight;
    double y = 0;
    int64_t total = 0;  // ten-thousandths
    // The first call closes no page; each later one ends the current page with its footer rule and
    // endPage(false), then draws the next header and puts y back at 1335.
    auto startPage = [&] {
        if (result.pages > 0) {
            pages.footer();
            surface.endPage(false);
        }
        ++result.pages;
        pages.header(result.pages, today, fromText, toText);
        y = kHeaderHeight;
    };
    startPage();
    QString texts[6];
    while (sqlite3_step(st) == SQLITE_ROW) {
        // A line needs 255 twips above 16463, so a page holds 59 lines: after 59, y is 1335 + 59 ×
        // 255 = 16380, and 16380 + 255 exceeds 16463.
        if (y + kDetailHeight > bottom) startPage();
        texts[0] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        texts[1] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        texts[2] = shortDate(sqlite3_column_text(st, 2));
        texts[3] = shortDate(sqlite3_column_text(st, 3));
        texts[4] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)));
        const int64_t valor = tenThousandths(st, 5);
        texts[5] = money(valor);
        total += valor;
        pages.detail(y, texts);
        y += kDetailHeight;
        ++result.lines;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    // The total needs 495 twips: with 58 or more lines on the last page (y of at least 16125),
    // 16125 + 495 = 16620 exceeds 16463, so the total moves to a page of its own with only a
    // header.
    if (y + kTotalHeight > bottom) startPage();
    result.lastTotal = money(total);
    pages.total(y, result.lastTotal);
    pages.footer();
    surface.endPage(true);
    return result;
}

}  // namespace

// QSaveFile writes to a temporary file and replaces `pdfPath` only on commit(), which comes after
// painter.end() has finished the PDF.
PlainReportResult plainReportToPdf(const QString& database, QDate from, QDate to, const QString& pdfPath)
{
    QSaveFile file(pdfPath);
    file.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&file);
    pdf.setResolution(kDpi);
    // Twenty twips to the point: the page is 595.3 × 841.9 pt with no margins, so the painter's
    // origin is the sheet's corner.
    pdf.setPageSize(QPageSize(QSizeF(kSheetWidth / 20.0, kSheetHeight / 20.0), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    QPainter painter(&pdf);
    Painted surface(painter, [&](bool last) {
        // A new page only between pages, so the PDF ends with no blank trailing page.
        if (!last) pdf.newPage();
    });
    PlainReportResult result = run(database, from, to, surface);
    painter.end();
    file.commit();
    return result;
}

PlainReportResult plainReportToPictures(const QString& database, QDate from, QDate to, const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QPicture picture;
    QPainter painter(&picture);
    // Each page is a picture of its own, appended to the file when complete.
    Painted surface(painter, [&](bool last) {
        // The painter must end before save() so the picture holds the whole page; after the last
        // page it stays ended, and the file closes when it goes out of scope.
        painter.end();
        picture.save(&file);
        if (last) return;
        picture = QPicture();
        painter.begin(&picture);
    });
    return run(database, from, to, surface);
}

PlainReportResult plainReportToRecords(const QString& database, QDate from, QDate to, const QString& path)
{
    // The destructor closes both files, flushing their buffers, when the function returns.
    Recorded surface(path);
    return run(database, from, to, surface);
}

}  // namespace bench
