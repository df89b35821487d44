// The criteria of Filter and Find and the keys of Sort read through the shared lexer, and
// applied to rows through the small cell interface.
#include "data/Criteria.h"
#include "data/CellSource.h"
#include "data/DataErrors.h"

#include "com/RuntimeError.h"

#include <gtest/gtest.h>

#include "testsupport/TestHelpers.h"

#include <vector>

using talvex::test::errorOf;

using namespace talvex;
using namespace talvex::data;
using namespace talvex::data::detail;
using talvex::com::Variant;

namespace {

// Column names the criteria may use. 'bancos.nome' exercises a dotted name, and 'nota fiscal' a
// name that needs brackets.
const QStringList kColumns{QStringLiteral("nome"), QStringLiteral("valor"), QStringLiteral("bancos.nome"),
                           QStringLiteral("data"), QStringLiteral("nota fiscal")};

// Finds the index into kColumns without regard to case, or returns -1. The 'nada' cases show that
// -1 becomes FieldNotFound.
int lookup(QStringView name)
{
    for (int i = 0; i < kColumns.size(); ++i)
        if (name.compare(kColumns[i], Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Rows of Variants; text is handed as UTF-8 the way the row store hands it.
class Cells final : public CellSource {
public:
    // Keeps one UTF-8 copy per string cell and an empty QByteArray elsewhere, so text() can hand
    // out pointers that live as long as the Cells object.
    explicit Cells(std::vector<std::vector<Variant>> rows) : rows_(std::move(rows))
    {
        for (const auto& row : rows_) {
            utf8_.emplace_back();
            for (const Variant& v : row) utf8_.back().push_back(v.isString() ? v.toString().toUtf8() : QByteArray());
        }
    }
    Variant cell(int row, int column) const override { return rows_[row][column]; }
    // Returns false for a cell that is not a string. Otherwise it points into utf8_ and gives the
    // byte length.
    bool text(int row, int column, const char*& utf8, int& bytes) const override
    {
        if (!rows_[row][column].isString()) return false;
        utf8 = utf8_[row][column].constData();
        bytes = static_cast<int>(utf8_[row][column].size());
        return true;
    }

private:
    std::vector<std::vector<Variant>> rows_;
    std::vector<std::vector<QByteArray>> utf8_;
};

TEST(Criteria, ReadsColumnsOperatorsAndValues)
{
    const struct {
        const char* text;
        int column;
        CompareOp op;
        Variant value;
    } cases[] = {
        {"nome='O''Brien'", 0, CompareOp::Equal, Variant(QStringLiteral("O'Brien"))},
        {"  VALOR >= 12.5 ", 1, CompareOp::GreaterOrEqual, Variant(12.5)},
        {"valor<>-3", 1, CompareOp::NotEqual, Variant(int32_t(-3))},
        {"Bancos.Nome < 'b'", 2, CompareOp::Less, Variant(QStringLiteral("b"))},
        {"data > #05/31/2024#", 3, CompareOp::Greater, Variant(com::Date::fromYmd(2024, 5, 31))},
        {"[nota fiscal]<=true", 4, CompareOp::LessOrEqual, Variant(true)},
        {"nome = Null", 0, CompareOp::Equal, Variant::null()},
    };
    for (const auto& c : cases) {
        // true asks for a single condition; the refusal cases show that 'and' is then a
        // SyntaxError.
        const auto conditions = parseCriteria(QString::fromUtf8(c.text), lookup, true);
        ASSERT_EQ(conditions.size(), 1u) << c.text;
        EXPECT_EQ(conditions[0].column, c.column) << c.text;
        EXPECT_EQ(conditions[0].op, c.op) << c.text;
        EXPECT_EQ(conditions[0].value.type(), c.value.type()) << c.text;
        // The type is checked in every case, and the value only when it is not Null.
        if (!c.value.isNull()) {
            EXPECT_TRUE(com::equals(conditions[0].value, c.value)) << c.text;
        }
    }
    // With single off, 'And' and 'and' both join conditions, so three come back.
    EXPECT_EQ(parseCriteria(QStringLiteral("nome='a' And valor=1 and data=#1/2/2024#"), lookup, false).size(), 3u);
}

TEST(Criteria, RefusesWhatCannotBeRead)
{
    const struct {
        const char* text;
        bool single;
        int32_t error;
    } cases[] = {
        {"nome='open", false, err::SyntaxError},
        {"nome 'a'", false, err::SyntaxError},
        {"nome=\"a\"", false, err::SyntaxError},
        {"nome='a' or valor=1", false, err::SyntaxError},
        {"nome='a' and valor=1", true, err::SyntaxError},
        {"data=#13/45/2024#", false, err::SyntaxError},
        {"[nome='a'", false, err::SyntaxError},
        {"valor=abc", false, err::SyntaxError},
        {"nada=1", false, err::FieldNotFound},
        {"", false, err::SyntaxError},
    };
    // Quotes, 'or', an unclosed bracket, an impossible date, a bare word and empty text are all
    // SyntaxError; only an unknown column gives FieldNotFound.
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { parseCriteria(QString::fromUtf8(c.text), lookup, c.single); }), c.error) << c.text;
}

TEST(Criteria, SortKeysWithDirections)
{
    // The direction word is matched without regard to case, and a key with none sorts ascending.
    const auto keys = parseSort(QStringLiteral("valor DESC, [nota fiscal],bancos.nome asc"), lookup);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_TRUE(keys[0].column == 1 && keys[0].descending);
    EXPECT_TRUE(keys[1].column == 4 && !keys[1].descending);
    EXPECT_TRUE(keys[2].column == 2 && !keys[2].descending);
    // Empty sort text gives no keys rather than an error.
    EXPECT_TRUE(parseSort(QString(), lookup).empty());
    EXPECT_EQ(errorOf([&] { parseSort(QStringLiteral("valor sideways"), lookup); }), err::SyntaxError);
    EXPECT_EQ(errorOf([&] { parseSort(QStringLiteral("nada"), lookup); }), err::FieldNotFound);
}

TEST(Criteria, MatchAndSortTheRowsHeld)
{
    // valor is 5, Null, 7 and 1 for rows 0 to 3. The names are élcio, Ana, ÉLCIO and elcio.
    const Cells cells({
        {Variant(QString::fromUtf8("élcio")), Variant(int32_t(5)), Variant::null(), Variant(), Variant()},
        {Variant(QStringLiteral("Ana")), Variant::null(), Variant(), Variant(), Variant()},
        {Variant(QString::fromUtf8("ÉLCIO")), Variant(int32_t(7)), Variant(), Variant(), Variant()},
        {Variant(QStringLiteral("elcio")), Variant(int32_t(1)), Variant(), Variant(), Variant()},
    });
    auto matching = [&](const char* criteria) {
        const auto conditions = parseCriteria(QString::fromUtf8(criteria), lookup, false);
        std::vector<int> rows;
        for (int r = 0; r < 4; ++r)
            if (matches(cells, r, conditions)) rows.push_back(r);
        return rows;
    };
    EXPECT_EQ(matching("nome='Élcio'"), (std::vector<int>{0, 2}));  // case-blind, the accent counts
    EXPECT_EQ(matching("valor>1 and nome<>'x'"), (std::vector<int>{0, 2}));
    // = Null picks only row 1, whose valor is Null.
    EXPECT_EQ(matching("valor=Null"), (std::vector<int>{1}));
    EXPECT_EQ(matching("valor<>Null"), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(matching("valor<100"), (std::vector<int>{0, 2, 3}));  // a missing value never compares

    std::vector<int> rows{0, 1, 2, 3};
    // Descending on valor 5, Null, 7, 1 gives 7 (row 2), 5 (row 0), 1 (row 3), then row 1.
    sortRows(rows, cells, parseSort(QStringLiteral("valor DESC"), lookup));
    EXPECT_EQ(rows, (std::vector<int>{2, 0, 3, 1}));  // Null sorts first, so last when descending
    rows = {0, 1, 2, 3};
    // Ana comes first and elcio before the accented names. élcio and ÉLCIO tie when case is
    // ignored, so they keep their order, 0 then 2.
    sortRows(rows, cells, parseSort(QStringLiteral("nome"), lookup));
    EXPECT_EQ(rows, (std::vector<int>{1, 3, 0, 2}));  // stable among equal names
}

}  // namespace
