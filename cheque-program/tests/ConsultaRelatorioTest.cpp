// The report's statement for the clerk's choice, to the character: the two kinds' joins, the
// customer, bank and period conditions and how they are joined, each order of each kind, and
// no ORDER BY where the kind has no order at that index; and the title of each kind.
#include "ConsultaRelatorio.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace cheques;
using talvex::com::Date;

namespace {

// The expected head of every "relch" statement, ending in a blank; the statement then adds " where
// ", so the text has two blanks on each side of "where".
const QString kBaseRecebidos =
    QStringLiteral("Select * from (cheques inner join cliente_fornecedor on cheques.cliente=cliente_fornecedor.codigo) "
                   "inner join bancos on cheques.banco=bancos.codigo ");
const QString kBaseSemFundos = QStringLiteral(
    "Select * from (semfundos inner join cliente_fornecedor on semfundos.cliente=cliente_fornecedor.codigo) "
    "inner join bancos on semfundos.banco=bancos.codigo ");
// The period condition for May 2024, with each date written month first between "#" signs: 1 May
// becomes #05/01/2024# and 31 May becomes #05/31/2024#.
const QString kMaio = QStringLiteral("data between #05/01/2024# and #05/31/2024#");

// Builds a filter for all of May 2024. Pass nullopt for a condition the clerk left out, and -1 as
// the order for none.
FiltroRelatorio maio(const char* modo, std::optional<int32_t> cliente, std::optional<int32_t> banco, int ordem)
{
    FiltroRelatorio f;
    f.modo = QString::fromLatin1(modo);
    f.cliente = cliente;
    f.banco = banco;
    f.inicio = Date::fromDate(QDate(2024, 5, 1));
    f.fim = Date::fromDate(QDate(2024, 5, 31));
    f.ordem = ordem;
    return f;
}

}  // namespace

TEST(ConsultaRelatorio, TheConditionsJoinAsTheClerkChoseThem)
{
    struct Caso {
        const char* nome;
        FiltroRelatorio filtro;
        QString esperada;
    };
    // Customer and bank are joined by " And" with a capital, and the period by a lowercase " and".
    // "relsf" has no order at index 4, and no kind has one at index 5, so neither gets an ORDER
    // BY.
    const Caso casos[] = {
        {"customer, order by bank", maio("relch", 12, std::nullopt, 0),
         kBaseRecebidos + " where  cliente=12 and " + kMaio + " ORDER BY bancos.nome,bompara"},
        {"bounced, bank, order by date", maio("relsf", std::nullopt, 3, 3),
         kBaseSemFundos + " where  banco=3 and " + kMaio + " ORDER BY data,cliente_fornecedor.nome"},
        {"customer and bank", maio("relch", 12, 3, 1),
         kBaseRecebidos + " where  cliente=12 And banco=3 and " + kMaio + " ORDER BY numero,bompara"},
        {"only the period, no order", maio("relch", std::nullopt, std::nullopt, -1),
         kBaseRecebidos + " where  " + kMaio},
        {"customer, no order", maio("relsf", 7, std::nullopt, -1), kBaseSemFundos + " where  cliente=7 and " + kMaio},
        {"bounced with the received cheques' last order", maio("relsf", std::nullopt, std::nullopt, 4),
         kBaseSemFundos + " where  " + kMaio},
        {"an index past every list", maio("relch", std::nullopt, std::nullopt, 5), kBaseRecebidos + " where  " + kMaio},
    };
    for (const Caso& caso : casos) {
        // Names the case in any failure message, since every case fails on the same line.
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(consultaRelatorio(caso.filtro), caso.esperada);
    }
}

TEST(ConsultaRelatorio, EachOrderOfEachKind)
{
    // The five orders of "relch" by index; bompara breaks ties in all but the last, which sorts by
    // bompara first.
    const char* const recebidos[] = {" ORDER BY bancos.nome,bompara", " ORDER BY numero,bompara",
                                     " ORDER BY cliente_fornecedor.nome,bompara", " ORDER BY data,bompara",
                                     " ORDER BY bompara,cliente_fornecedor.nome"};
    // The four orders of "relsf"; data breaks ties in all but the last.
    const char* const semFundos[] = {" ORDER BY bancos.nome,data", " ORDER BY numero,data",
                                     " ORDER BY cliente_fornecedor.nome,data",
                                     " ORDER BY data,cliente_fornecedor.nome"};
    // The bounds are the lengths of the two arrays above: 5 and 4.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(consultaRelatorio(maio("relch", std::nullopt, std::nullopt, i)),
                  kBaseRecebidos + " where  " + kMaio + recebidos[i]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(consultaRelatorio(maio("relsf", std::nullopt, std::nullopt, i)),
                  kBaseSemFundos + " where  " + kMaio + semFundos[i]);
}

TEST(ConsultaRelatorio, ThePeriodIsWrittenMonthFirstAndPassedOnAsChosen)
{
    // An order of -1 ends the statement right after the period condition.
    FiltroRelatorio f = maio("relch", std::nullopt, std::nullopt, -1);
    f.inicio = Date::fromDate(QDate(2026, 12, 9));
    f.fim = Date::fromDate(QDate(2026, 1, 2));  // before the first day: no rows, no refusal
    // 9 December is written #12/09/2026#, and the two dates stay in the order the clerk gave.
    EXPECT_EQ(consultaRelatorio(f), kBaseRecebidos + " where  data between #12/09/2026# and #01/02/2026#");
}

TEST(ConsultaRelatorio, TitleOfEachKind)
{
    // The kind alone picks the title.
    EXPECT_EQ(tituloRelatorio(QStringLiteral("relch")), QStringLiteral("Relatório de Cheques"));
    EXPECT_EQ(tituloRelatorio(QStringLiteral("relsf")), QStringLiteral("Relatório de Cheques Sem Fundos"));
}
