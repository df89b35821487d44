/*
 * Checks the SQL dialect, the stored date text and the collations. translateStatement rewrites a
 * statement's text before the engine sees it. It turns #m/d/y# literals into quoted text and a
 * column compared with a date into a day-range narrowing plus a date_moment comparison. It turns
 * true and false into numeric tests, and brackets and double-quoted text into the engine's
 * quoting. It adds case-blind collations to text comparisons and to column sort terms, and refuses
 * unreadable text with SyntaxError. The collation tests hold compareNoCase, the UTF-8 SQL
 * collation and the sort collation to one order.
 */
#include "data/Dialect.h"
#include "data/Collation.h"
#include "data/DataErrors.h"
#include "data/StoredDates.h"

#include "com/RuntimeError.h"

#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::data;

namespace {

// One case: a statement and the exact text translateStatement must give for it.
struct Translation {
    const char* in;
    const char* out;
};

TEST(Dialect, TranslatesOnlyOutsideQuotedText)
{
    // Worked numbers: between #05/01/2024# and #05/31/2024# narrows to days from '2024-05-01' up
    // to, but not including, '2024-06-01', the day after the last. The moment runs from 00:00:00
    // of the first day to 23:59:59 of the last, unless the literal gives a time. A date literal on
    // the left flips the operator, so "#12/31/9999# > cheques.data" becomes
    // "date_moment(cheques.data) < ...".
    const Translation cases[] = {
        // A column compared with a date: its days' text narrows, the moment decides.
        {"select * from cheques where bompara between #05/01/2024# and #05/31/2024#",
         "select * from cheques where ((+bompara < '' OR +bompara >= '2024-05-01' AND +bompara < '2024-06-01') AND "
         "date_moment(bompara) BETWEEN '2024-05-01 00:00:00' AND '2024-05-31 23:59:59')"},
        {"select * from cheques where data between #5/1/2024 10:30# and #05/31/2024 08:00:00# and banco=3",
         "select * from cheques where ((+data < '' OR +data >= '2024-05-01' AND +data < '2024-06-01') AND "
         "date_moment(data) BETWEEN '2024-05-01 10:30:00' AND '2024-05-31 08:00:00') and banco=3"},
        {"select * from cheques where data >= #12/31/2023#",
         "select * from cheques where ((+data < '' OR +data >= '2023-12-31') AND "
         "date_moment(data) >= '2023-12-31 00:00:00')"},
        {"x where #12/31/9999# > cheques.data", "x where (date_moment(cheques.data) < '9999-12-31 00:00:00')"},
        // Dates compared with each other keep their text.
        {"x where #12/01/2026# < #12/01/2026 10:00#", "x where '2026-12-01 00:00:00' < '2026-12-01 10:00:00'"},
        // Under a not the moment alone decides.
        {"x where not (data = #12/31/2023#)", "x where not ((date_moment(data) = '2023-12-31 00:00:00'))"},
        // A list of dates: its days' text narrows from the first day to the last.
        {"x where (bompara) in (#12/03/2026#, #12/01/2026 10:00#)",
         "x where ((+bompara < '' OR +bompara >= '2026-12-01' AND +bompara < '2026-12-04') AND "
         "date_moment(bompara) IN ('2026-12-03 00:00:00', '2026-12-01 10:00:00'))"},
        {"select * from cliente_fornecedor where tipo=true", "select * from cliente_fornecedor where (tipo <> 0)"},
        {"x where descontar=false ", "x where (coalesce(descontar, 0) = 0) "},
        {"x where cheques.descontar = TRUE", "x where (cheques.descontar <> 0)"},
        {"select true, false", "select 1, 0"},
        // Every pass reads a name of any depth whole.
        {"x where main.cheques.descontar = true and main.cheques.bompara >= #12/01/2026# order by main.cheques.bompara",
         "x where (main.cheques.descontar <> 0) and ((+main.cheques.bompara < '' OR +main.cheques.bompara >= "
         "'2026-12-01') AND date_moment(main.cheques.bompara) >= '2026-12-01 00:00:00') order by "
         "main.cheques.bompara COLLATE UNOSORT"},
        {"x where nome='O''Brien #1/1/2000# true'", "x where nome='O''Brien #1/1/2000# true' COLLATE UNOCASE"},
        {"x where nome=\"say \"\"it's\"\"\"", "x where nome='say \"it''s\"' COLLATE UNOCASE"},
        {"x where [nome] = 'a';", "x where \"nome\" = 'a' COLLATE UNOCASE"},
        {"x left join y where left (nome, 2)='a'", "x left join y where left_text (nome, 2)='a' COLLATE UNOCASE"},
        // Sort terms that name a column sort case-blind, a date by its moment; expressions and
        // positions stay.
        {"x order by cliente_fornecedor.nome,cheques.bompara ",
         "x order by cliente_fornecedor.nome COLLATE UNOSORT,cheques.bompara COLLATE UNOSORT "},
        {"x Order  By [nome] DESC, 2, length(nome) limit 3",
         "x Order  By \"nome\" COLLATE UNOSORT DESC, 2, length(nome) limit 3"},
        {"select (select nome from y order by nome) as n from x",
         "select (select nome from y order by nome COLLATE UNOSORT) as n from x"},
    };
    // The comparison is exact, so spacing and letter case outside the rewritten parts (such as
    // "Order  By") must come through untouched.
    for (const Translation& c : cases)
        EXPECT_EQ(translateStatement(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(Dialect, RefusesWhatCannotBeRead)
{
    const char* bad[] = {
        "select * from cheques where numero='abc",        // unterminated text
        "select * from cheques where data=#13/45/2024#",  // no such date
        "select * from cheques where data=#05/01/2024",   // unterminated date
        "select * from cheques; delete from cheques",     // a second statement
        // a date beside arithmetic, which would be compared as text
        "select * from cheques where data + 1 > #12/31/2023#",
    };
    // Each statement must throw; reaching ADD_FAILURE means translateStatement accepted it.
    for (const char* s : bad) {
        try {
            translateStatement(QString::fromUtf8(s));
            ADD_FAILURE() << s;
        } catch (const com::RuntimeError& e) {
            EXPECT_EQ(e.number(), err::SyntaxError) << s;
            // The description must quote the statement as given, so the user can see which one was
            // refused.
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(s))) << e.what();
        }
    }
}

TEST(Dialect, StoredDatesRoundTrip)
{
    // 2024 is a leap year, so the 29th of February is a real date here and not in 2023 below.
    const com::Date d = com::Date::fromYmd(2024, 2, 29, 13, 5, 9);
    EXPECT_EQ(dateToStorage(d), QStringLiteral("2024-02-29 13:05:09"));
    com::Date back;
    ASSERT_TRUE(dateFromStorage(u"2024-02-29 13:05:09", back));
    EXPECT_EQ(back, d);
    // Text with only a day reads as midnight of that day.
    ASSERT_TRUE(dateFromStorage(u"2024-02-29", back));
    EXPECT_EQ(back, com::Date::fromYmd(2024, 2, 29));
    EXPECT_FALSE(dateFromStorage(u"2023-02-29 00:00:00", back));
    EXPECT_FALSE(dateFromStorage(u"hello", back));
}

// Drives the byte-level SQL collation through QString inputs; the sizes passed are UTF-8 byte
// counts, not character counts.
int utf8Compare(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return compareNoCaseUtf8(x.constData(), int(x.size()), y.constData(), int(y.size()));
}

// Same as utf8Compare, but for the collation used on sort terms.
int sortCompare(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return compareForSortUtf8(x.constData(), int(x.size()), y.constData(), int(y.size()));
}

struct OrderCase {
    const char* a;
    const char* b;
    // The expected sign, -1, 0 or 1; the tests compare with EXPECT_EQ, so the functions must
    // return exactly these values.
    int order;
};

TEST(Collation, CaseBlindForAllLettersAccentsKeptApart)
{
    // Base letters decide before accents. "Élcio" < "Elza" because l equals l and c comes before
    // z. "e" < "é" shows the accent only breaking a tie. A shorter prefix comes first, as in "abc"
    // < "abcé" and "" < "a".
    const OrderCase cases[] = {
        {"É", "é", 0},       {"ÇÃO", "ção", 0},         {"Maria", "MARIA", 0},  {"e", "é", -1},
        {"é", "f", -1},      {"Élcio", "Elza", -1},     {"ana", "Antônio", -1}, {"Ávila", "Bruno", -1},
        {"abc", "abcé", -1}, {"O'Brien", "o'brien", 0}, {"", "a", -1},
    };
    for (const OrderCase& c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        EXPECT_EQ(compareNoCase(a, b), c.order) << c.a << " " << c.b;
        // Each pair is checked both ways, so the order must be antisymmetric.
        EXPECT_EQ(compareNoCase(b, a), -c.order) << c.a << " " << c.b;
        // The SQL collation orders the same way, ASCII fast path included, and so do sort terms.
        EXPECT_EQ(utf8Compare(a, b), c.order) << c.a << " " << c.b;
        EXPECT_EQ(sortCompare(a, b), c.order) << c.a << " " << c.b;
    }
}

// Sort terms order a text holding a date in any form the program reads as the moment it names.
TEST(Collation, SortTermsOrderDatesByTheirMomentInEveryForm)
{
    // A space or a T between date and time, a missing seconds field and a fraction of a second all
    // give the same moment: "23:59:59.750" equals "23:59:59". "2026-02-30" is no date, so it
    // compares as text and, being a prefix, sorts first.
    const OrderCase cases[] = {
        {"2026-12-01", "2026-12-01 00:00:00", 0},
        {"2026-12-01 00:00", "2026-12-01T00:00:00", 0},
        {"2026-12-31 23:59:59.750", "2026-12-31T23:59:59", 0},
        {"2026-12-01T09:00", "2026-12-01 10:00:00", -1},
        {"2026-11-30T23:59", "2026-12-01", -1},
        {"2026-02-30", "2026-02-30 00:00:00", -1},  // no date: as text
    };
    for (const OrderCase& c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        EXPECT_EQ(sortCompare(a, b), c.order) << c.a << " " << c.b;
        EXPECT_EQ(sortCompare(b, a), -c.order) << c.a << " " << c.b;
    }
}

// likeNoCase folds case but not accents: "zé%" matches "ZÉLIA", while "ze%" does not match
// "Zélia".
TEST(Collation, LikeMatchesWithoutRegardToCaseForEveryLetter)
{
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    // With '!' as the escape, "100!%%" means a literal % followed by anything. Doubled quotes in a
    // pattern stay two characters, so "o''b%" needs "o''" in the text.
    const Case cases[] = {
        {"zé%", "ZÉLIA", true},
        {"ÁL%", "álvaro", true},
        {"ze%", "Zélia", false},
        {"%ção", "CONCEIÇÃO", true},
        {"_lvaro", "Álvaro", true},
        {"a%b%c", "aXbYbZc", true},
        {"a%b%c", "aXbYbZ", false},
        {"", "", true},
        {"%", "", true},
        {"100!%%", "100% Real", true},
        {"100!%%", "1000 Real", false},
        {"o''b%", "o''brien", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(likeNoCase(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text), QChar(u'!')), c.match)
            << c.pattern << " " << c.text;
}

}  // namespace
