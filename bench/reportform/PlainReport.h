// The plain C++ program the report form is measured against: the same report ("Cheques
// recebidos" of a period, no order chosen) written as a programmer would write it with the
// SQLite C API and Qt alone. It reads the same rows with the same joins, formats their texts as
// the report does (amounts as the database stores them, with two decimals and grouping), and
// lays out the same page header (title, page, date, period, column titles on their grey band,
// rule), detail lines, total and page footer rule at the same places of an A4 sheet in twips,
// onto one of three outputs:
// - a PDF through QPdfWriter at the PDF printer's 600 dpi;
// - pictures: each page drawn into a QPicture through Qt's text layout and appended to a file;
// - records, the work the page store does: each item a small fixed record in one file and its
//   text as UTF-16 in another, both through a buffered write, nothing laid out or drawn.
#pragma once

#include <QDate>
#include <QString>

namespace bench {

struct PlainReportResult {
    int pages = 0;
    int lines = 0;      // detail lines
    QString lastTotal;  // the total as the last page shows it
};

PlainReportResult plainReportToPdf(const QString& database, QDate from, QDate to, const QString& pdfPath);
PlainReportResult plainReportToPictures(const QString& database, QDate from, QDate to, const QString& path);
// `path` holds the records; `path` + ".text" the texts.
PlainReportResult plainReportToRecords(const QString& database, QDate from, QDate to, const QString& path);

}  // namespace bench
