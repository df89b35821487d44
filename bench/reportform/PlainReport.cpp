// The plain program: rows by the SQLite C API, pages by QPainter.
#include "PlainReport.h"

#include <QFile>
#include <QFont>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QSaveFile>

#include <sqlite3.h>

#include <cmath>
#include <functional>

namespace bench {

namespace {

// The sheet and the bands, in twips, as the report's design places them.
constexpr double kSheetWidth = 11906;  // A4
constexpr double kSheetHeight = 16838;
constexpr double kHeaderHeight = 1335;
constexpr double kDetailHeight = 255;
constexpr double kTotalHeight = 495;
constexpr double kFooterHeight = 375;
constexpr int kDpi = 600;

struct Field {
    double left, top, width, height;  // twips inside the band
    bool bold;
    Qt::Alignment alignment;
};

// The detail line's fields: number, customer, issue date, good-for date, bank, amount.
constexpr Field kDetail[] = {
    {120, 15, 855, 195, false, Qt::AlignLeft},   {1080, 15, 3855, 195, false, Qt::AlignLeft},
    {5040, 15, 1095, 195, false, Qt::AlignLeft}, {6240, 15, 1095, 195, false, Qt::AlignLeft},
    {7440, 15, 2655, 195, false, Qt::AlignLeft}, {10200, 15, 1215, 195, false, Qt::AlignRight}};

class Pages {
public:
    explicit Pages(QPainter& painter) : painter_(painter)
    {
        for (bool bold : {false, true}) {
            QFont font(QStringLiteral("MS Sans Serif"));
            font.setPixelSize(int(std::lround(8.25 * kDpi / 72.0)));
            font.setBold(bold);
            fonts_[bold] = font;
        }
        title_ = QFont(QStringLiteral("MS Sans Serif"));
        title_.setPixelSize(int(std::lround(13.5 * kDpi / 72.0)));
        title_.setBold(true);
        rule_ = QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap);
    }

    static double px(double twips) { return twips * kDpi / 1440.0; }

    void text(double bandTop, const Field& f, const QString& text, const QFont* font = nullptr)
    {
        painter_.setFont(font ? *font : fonts_[f.bold]);
        painter_.drawText(QRectF(px(f.left), px(bandTop + f.top), px(f.width), px(f.height)),
                          int(f.alignment | Qt::AlignTop), text);
    }
    void rule(double y)
    {
        painter_.setPen(rule_);
        painter_.drawLine(QPointF(px(120), px(y)), QPointF(px(11430), px(y)));
    }

    void header(int page, const QString& today, const QString& from, const QString& to)
    {
        painter_.fillRect(QRectF(px(120), px(1080), px(11295), px(255)), QColor(0xE0, 0xE0, 0xE0));
        painter_.setPen(Qt::black);
        text(0, {120, 240, 9015, 360, true, Qt::AlignLeft}, QStringLiteral("Relatório de Cheques"), &title_);
        text(0, {9240, 240, 975, 195, true, Qt::AlignLeft}, QStringLiteral("Página:"));
        text(0, {10440, 240, 975, 195, false, Qt::AlignLeft}, QString::number(page));
        text(0, {9240, 480, 975, 195, true, Qt::AlignLeft}, QStringLiteral("Data:"));
        text(0, {10440, 480, 975, 195, false, Qt::AlignLeft}, today);
        text(0, {480, 840, 2055, 195, true, Qt::AlignLeft}, QStringLiteral("Referente ao período:"));
        text(0, {2760, 840, 1215, 195, false, Qt::AlignHCenter}, from);
        text(0, {4080, 840, 375, 195, true, Qt::AlignLeft}, QStringLiteral("à"));
        text(0, {4560, 840, 1215, 195, false, Qt::AlignHCenter}, to);
        text(0, {120, 1110, 855, 195, true, Qt::AlignLeft}, QStringLiteral("Cheque"));
        text(0, {1080, 1110, 3975, 195, true, Qt::AlignLeft}, QStringLiteral("Nome"));
        text(0, {5040, 1110, 1095, 195, true, Qt::AlignLeft}, QStringLiteral("Dt. Emissão"));
        text(0, {6240, 1110, 1095, 195, true, Qt::AlignLeft}, QStringLiteral("Bom Para"));
        text(0, {7440, 1110, 2535, 195, true, Qt::AlignLeft}, QStringLiteral("Banco"));
        text(0, {9990, 1110, 1425, 195, true, Qt::AlignRight}, QStringLiteral("Valor Cheque"));
        rule(1320);
    }
    void detail(double top, const QString (&texts)[6])
    {
        for (int i = 0; i < 6; ++i) text(top, kDetail[i], texts[i]);
    }
    void total(double top, const QString& amount)
    {
        rule(top);
        text(top, {9120, 120, 975, 195, true, Qt::AlignRight}, QStringLiteral("Total:"));
        text(top, {10200, 120, 1215, 195, false, Qt::AlignRight}, amount);
    }
    void footer() { rule(kSheetHeight - kFooterHeight); }

private:
    QPainter& painter_;
    QFont fonts_[2];
    QFont title_;
    QPen rule_;
};

QString shortDate(const unsigned char* text)
{
    const QDate d = QDate::fromString(QString::fromLatin1(reinterpret_cast<const char*>(text), 10), Qt::ISODate);
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Runs the report onto `painter`; `newPage` is called between two pages.
PlainReportResult run(const QString& database, QDate from, QDate to, QPainter& painter,
                      const std::function<void()>& newPage, const std::function<void()>& pageDone)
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
    const QByteArray first = from.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toLatin1();
    const QByteArray last = to.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toLatin1();
    sqlite3_bind_text(st, 1, first.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, last.constData(), -1, SQLITE_STATIC);

    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString fromText = from.toString(QStringLiteral("dd/MM/yyyy"));
    const QString toText = to.toString(QStringLiteral("dd/MM/yyyy"));
    Pages pages(painter);
    const double bottom = kSheetHeight - kFooterHeight;
    double y = 0;
    int64_t total = 0;  // ten-thousandths
    auto startPage = [&] {
        if (result.pages > 0) {
            pages.footer();
            pageDone();
            newPage();
        }
        ++result.pages;
        pages.header(result.pages, today, fromText, toText);
        y = kHeaderHeight;
    };
    startPage();
    QString texts[6];
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (y + kDetailHeight > bottom) startPage();
        texts[0] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        texts[1] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        texts[2] = shortDate(sqlite3_column_text(st, 2));
        texts[3] = shortDate(sqlite3_column_text(st, 3));
        texts[4] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)));
        const int64_t valor = sqlite3_column_int64(st, 5);
        texts[5] = brazil.toString(double(valor) / 10000.0, 'f', 2);
        total += valor;
        pages.detail(y, texts);
        y += kDetailHeight;
        ++result.lines;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (y + kTotalHeight > bottom) startPage();
    pages.total(y, brazil.toString(double(total) / 10000.0, 'f', 2));
    pages.footer();
    pageDone();
    return result;
}

}  // namespace

PlainReportResult plainReportToPdf(const QString& database, QDate from, QDate to, const QString& pdfPath)
{
    QSaveFile file(pdfPath);
    file.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&file);
    pdf.setResolution(kDpi);
    pdf.setPageSize(QPageSize(QSizeF(kSheetWidth / 20.0, kSheetHeight / 20.0), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    QPainter painter(&pdf);
    const PlainReportResult result = run(
        database, from, to, painter, [&] { pdf.newPage(); }, [] {});
    painter.end();
    file.commit();
    return result;
}

PlainReportResult plainReportToStore(const QString& database, QDate from, QDate to, const QString& storePath)
{
    QFile file(storePath);
    file.open(QIODevice::WriteOnly);
    QPicture picture;
    QPainter painter(&picture);
    // Each page is a picture of its own, appended to the file when complete.
    const PlainReportResult result = run(
        database, from, to, painter,
        [&] {
            picture = QPicture();
            painter.begin(&picture);
        },
        [&] {
            painter.end();
            picture.save(&file);
        });
    return result;
}

}  // namespace bench
