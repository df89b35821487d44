// The plain C++ program the report form is measured against: the same report ("Cheques
// recebidos" of a period, no order chosen) written as a programmer would write it with the
// SQLite C API and QPainter alone. It reads the same rows with the same joins, formats their
// texts as the report does, and draws the same page header (title, page, date, period, column
// titles on their grey band, rule), detail lines, total and page footer rule at the same places
// of an A4 sheet in twips, onto one of two outputs:
// - a PDF through QPdfWriter at the PDF printer's 600 dpi;
// - a replayable store: each page drawn into a QPicture and appended to a file.
#pragma once

#include <QDate>
#include <QString>

namespace bench {

struct PlainReportResult {
    int pages = 0;
    int lines = 0;  // detail lines
};

PlainReportResult plainReportToPdf(const QString& database, QDate from, QDate to, const QString& pdfPath);
PlainReportResult plainReportToStore(const QString& database, QDate from, QDate to, const QString& storePath);

}  // namespace bench
