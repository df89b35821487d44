// The data layer's descriptions follow the user locale as the runtime's do: each reads in
// Portuguese and in English with the same placeholders, and the failures a program meets (a
// row another program changed, an amount no stored number keeps, a rule of the database, a
// table the statement names that is not there, a bad criterion, a closed recordset, a commit
// without a transaction) are told in Portuguese under pt-BR, the engine's own reasons included,
// and in English under en-US.
#include "TestDatabase.h"

#include "data/Connection.h"
#include "data/DataErrors.h"
#include "data/Descriptions.h"
#include "data/Recordset.h"

#include "com/Currency.h"
#include "com/Locale.h"
#include "com/RuntimeError.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>

#include "testsupport/TestHelpers.h"

using namespace talvex;
using namespace talvex::data;
using talvex::com::Locale;
using talvex::com::Variant;
using talvex::data::testing::TestDatabase;
using talvex::test::errorOf;

namespace {

QSet<QString> placeholders(const QString& text)
{
    QSet<QString> found;
    static const QRegularExpression mark(QStringLiteral("%\\d"));
    for (auto it = mark.globalMatch(text); it.hasNext();) found << it.next().captured();
    return found;
}

// Sets the user locale while alive; the tests' pinned Brazilian Portuguese comes back after.
struct UserLocale {
    explicit UserLocale(const Locale& l) { Locale::setUser(l); }
    ~UserLocale() { Locale::setUser(Locale::brazilianPortuguese()); }
};

}  // namespace

TEST(Descriptions, EachReadsInPortugueseAndEnglishWithTheSamePlaceholders)
{
    for (const Description d : allDescriptions()) {
        const QString en = describe(d, 1033), pt = describe(d, 1046);
        SCOPED_TRACE(en.toStdString());
        EXPECT_FALSE(en.isEmpty());
        EXPECT_FALSE(pt.isEmpty());
        EXPECT_NE(pt, en);
        EXPECT_EQ(placeholders(pt), placeholders(en));
        EXPECT_EQ(describe(d, 2070), pt);  // Portugal's Portuguese too
        EXPECT_EQ(describe(d), pt);        // the pinned locale
        const UserLocale english(Locale::englishUs());
        EXPECT_EQ(describe(d), en);
    }
}

TEST(Descriptions, TheFailuresAProgramMeetsAreToldInTheUserLocalesLanguage)
{
    TestDatabase db;
    const int32_t person = db.addRow(QStringLiteral("people"), {{u"name", Variant(QStringLiteral("ANA"))}});
    db.addRow(QStringLiteral("payments"), {{u"person", Variant(person)}, {u"number", Variant(QStringLiteral("1"))}});
    Connection& conexao = db.connection();
    const auto aberto = [&conexao](const char* fonte) {
        auto rs = std::make_unique<Recordset>();
        rs->Open(QString::fromLatin1(fonte), conexao, adOpenDynamic, adLockOptimistic);
        return rs;
    };
    struct Case {
        const char* what;
        int32_t number;
        std::function<void()> fail;
        const char* portuguese;  // the whole description, or (ending in "...") its beginning
        const char* english;
    };
    const Case cases[] = {
        {"a row another program changed", err::RowChanged,
         [&] {
             auto rs = aberto("payments");
             db.execute(QStringLiteral("update payments set note=coalesce(note, '') || 'x'"));
             rs->setValue(u"number", Variant(QStringLiteral("2")));
             rs->Update();
         },
         "O registro com id = 1 na tabela \"payments\" foi alterado por outro usuário depois de lido",
         "The row with id = 1 in table 'payments' was changed by another user since it was read"},
        {"an amount no stored number keeps exactly", com::err::Overflow,
         [&] {
             auto rs = aberto("payments");
             rs->setValue(u"amount", Variant(com::Currency::fromRaw(1'000'000'000'000'005)));
             rs->Update();
         },
         "O valor 100000000000,0005 tem mais algarismos do que um número gravado guarda exatamente: a partir de "
         "100000000000, só se gravam valores inteiros",
         "The amount 100000000000.0005 has more digits than a stored number keeps exactly: from 100000000000 on, "
         "only whole amounts are stored"},
        {"a rule of the database", err::DatabaseError,
         [&] { conexao.Execute(QStringLiteral("insert into payments (person, flagged) values (1, null)")); },
         "A instrução \"...", "The statement \"..."},
        {"a table the statement names is not there", err::SyntaxError,
         [&] { conexao.Execute(QStringLiteral("select * from nada")); },
         "A instrução não pode ser executada (a tabela nada não existe): select * from nada",
         "The statement cannot run (no such table: nada): select * from nada"},
        {"a criterion without its operator", err::SyntaxError,
         [&] { aberto("payments")->Find(QStringLiteral("note")); }, "Critério inválido (falta o operador): note",
         "Bad criterion (operator missing): note"},
        {"a closed recordset", err::ObjectClosed, [&] { Recordset().MoveFirst(); },
         "O conjunto de registros está fechado", "The recordset is closed"},
        {"a commit without a transaction", err::NoTransaction, [&] { conexao.CommitTrans(); },
         "Confirmação sem uma transação", "Commit without a transaction"},
    };
    const auto confere = [](const QString& dito, const char* esperado) {
        const QString e = QString::fromUtf8(esperado);
        if (e.endsWith(QStringLiteral("..."))) return dito.startsWith(e.chopped(3));
        return dito == e;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString dito;
        EXPECT_EQ(errorOf(c.fail, &dito), c.number);
        EXPECT_TRUE(confere(dito, c.portuguese)) << dito.toStdString();
        const UserLocale english(Locale::englishUs());
        EXPECT_EQ(errorOf(c.fail, &dito), c.number);
        EXPECT_TRUE(confere(dito, c.english)) << dito.toStdString();
    }
    // The engine's own reason for a rule's refusal, in the clerk's words too.
    QString dito;
    errorOf([&] { conexao.Execute(QStringLiteral("insert into payments (person, flagged) values (1, null)")); }, &dito);
    EXPECT_TRUE(dito.endsWith(QStringLiteral("a coluna payments.flagged não aceita valor vazio")))
        << dito.toStdString();
    const UserLocale english(Locale::englishUs());
    errorOf([&] { conexao.Execute(QStringLiteral("insert into payments (person, flagged) values (1, null)")); }, &dito);
    EXPECT_TRUE(dito.endsWith(QStringLiteral("NOT NULL constraint failed: payments.flagged"))) << dito.toStdString();
}
