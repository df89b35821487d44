// The demonstration set: a few banks, the generic customer of code 1, customers (with an
// apostrophe and accents), a supplier, cheques due over the months around today and bounced
// cheques.
#include "NewDatabase.h"

#include "com/Currency.h"
#include "com/Date.h"
#include "com/Variant.h"
#include "data/Connection.h"
#include "data/Recordset.h"

#include <vector>

namespace cheques::schema {

using namespace talvex;
using namespace talvex::data;

// Writes all four tables inside one transaction on the given connection. Banks and people go first
// because the cheque rows refer to their codigo keys.
void fillDemoData(Connection& connection)
{
    using com::Currency;
    using com::Date;
    using com::Variant;
    // Any exception below rolls the whole set back, so a failed run leaves none of its rows.
    connection.BeginTrans();
    try {
        Recordset banks;
        banks.Open(QStringLiteral("bancos"), connection, adOpenStatic, adLockOptimistic);
        const struct {
            int number;
            const char* name;
        } bankRows[] = {{1, "Banco do Brasil"},
                        {104, "Caixa Econômica Federal"},
                        {237, "Bradesco"},
                        {341, "Itaú"},
                        {33, "Santander"}};
        // The loop never sets codigo, so after each Update the key the row received is read back;
        // bankKeys ends with five keys in bankRows order.
        std::vector<int32_t> bankKeys;
        for (const auto& b : bankRows) {
            banks.AddNew();
            banks.setValue(u"cod_banco", Variant(int32_t(b.number)));
            banks.setValue(u"nome", Variant(QString::fromUtf8(b.name)));
            banks.Update();
            bankKeys.push_back(banks.value(u"codigo").toLong());
        }

        Recordset people;
        people.Open(QStringLiteral("cliente_fornecedor"), connection, adOpenStatic, adLockOptimistic);
        const struct {
            bool customer;
            const char* name;
            const char* city;
            int64_t limit;
        } peopleRows[] = {
            // Code 1, the first row, is the shop's generic customer (the register never saves
            // that code), so every named customer below is edited and saved as a real one.
            {true, "CONSUMIDOR", "São Paulo", 0},
            {true, "José da Silva", "São Paulo", 5000},
            {true, "Maria Conceição Araújo", "Campinas", 8000},
            {true, "Antônio O'Brien", "Santos", 3000},
            {true, "Élcio Gonçalves", "Jundiaí", 2000},
            {true, "ana paula ribeiro", "Sorocaba", 10000},
            {false, "Distribuidora Açúcar Ltda", "São Paulo", 0},
        };
        // n counts rows from 1. It drives the generated address, CEP, phone and CPF, and it marks
        // the generic customer.
        std::vector<int32_t> customerKeys;
        int n = 0;
        for (const auto& p : peopleRows) {
            ++n;
            people.AddNew();
            people.setValue(u"tipo", Variant(p.customer));
            people.setValue(u"nome", Variant(QString::fromUtf8(p.name)));
            people.setValue(u"endereco", Variant(QStringLiteral("Rua %1, %2").arg(n).arg(100 + n)));
            people.setValue(u"bairro", Variant(QStringLiteral("Centro")));
            people.setValue(u"cidade", Variant(QString::fromUtf8(p.city)));
            // n stays below 10, so the CEP keeps its length; for example, n = 7 gives "01001-007".
            people.setValue(u"cep", Variant(QStringLiteral("01001-00%1").arg(n)));
            people.setValue(u"estado", Variant(QStringLiteral("SP")));
            const bool generico = n == 1;
            // The generic customer gets an empty cgc_cpf. The others get 12345678900 + 11n, so n =
            // 2 gives 12345678922.
            people.setValue(u"cgc_cpf",
                            Variant(generico ? QString() : QStringLiteral("%1").arg(12345678900LL + n * 11)));
            people.setValue(u"fone", Variant(QStringLiteral("(011)5555-010%1").arg(n)));
            // The supplier row is the only one that gets "NÃO".
            people.setValue(u"vender", Variant(p.customer ? QStringLiteral("SIM") : QString::fromUtf8("NÃO")));
            people.setValue(u"limite_credito", Variant(Currency::fromUnits(p.limit)));
            people.setValue(u"observacao", Variant(QString()));
            people.Update();
            // The demonstration cheques are the named customers'.
            if (p.customer && !generico) customerKeys.push_back(people.value(u"codigo").toLong());
        }

        Recordset cheques;
        cheques.Open(QStringLiteral("cheques"), connection, adOpenStatic, adLockOptimistic);
        const Date today = Date::today();
        for (int i = 0; i < 24; ++i) {
            cheques.AddNew();
            // customerKeys holds the five named customers and bankKeys five banks, so i = 5 again
            // uses José da Silva and Banco do Brasil.
            cheques.setValue(u"cliente", Variant(customerKeys[i % customerKeys.size()]));
            cheques.setValue(u"banco", Variant(bankKeys[i % bankKeys.size()]));
            cheques.setValue(u"numero", Variant(QStringLiteral("%1").arg(850100 + i * 7)));
            // Issue dates run from today − 75 to today − 6. Due dates run from today − 45 to today
            // + 93, so some cheques are overdue and others still to come.
            cheques.setValue(u"data", Variant(today.addDays(-75 + i * 3)));
            cheques.setValue(u"bompara", Variant(today.addDays(-45 + i * 6)));
            // The value is 150 + 37i whole units plus a raw part of (i % 4) × 2500. For example, i
            // = 5 gives 335 units plus 2500 raw.
            cheques.setValue(u"valor", Variant(Currency::fromRaw((150 + i * 37) * Currency::Scale + (i % 4) * 2500)));
            cheques.setValue(u"observacao", Variant(i % 5 == 0 ? QString::fromUtf8("pré-datado") : QString()));
            cheques.setValue(u"autorizou", Variant(i % 2 ? QStringLiteral("Carlos") : QString::fromUtf8("Lúcia")));
            // An agency is left null for i = 3, 9, 15 and 21; otherwise i = 5 gives "1005-5".
            // Remarks go to i = 0, 5, 10, 15 and 20, and odd i are authorised by Carlos.
            cheques.setValue(u"agencia",
                             i % 6 == 3 ? Variant::null() : Variant(QStringLiteral("%1-%2").arg(1000 + i).arg(i % 10)));
            // Every third cheque, starting at i = 0, is marked for discount.
            cheques.setValue(u"descontar", Variant(i % 3 == 0));
            cheques.Update();
        }

        Recordset bounced;
        bounced.Open(QStringLiteral("semfundos"), connection, adOpenStatic, adLockOptimistic);
        for (int i = 0; i < 4; ++i) {
            bounced.AddNew();
            // Customer indexes come out as 0, 2, 4, 1. Bank indexes run 1 to 4, so no bounced
            // cheque is from Banco do Brasil.
            bounced.setValue(u"cliente", Variant(customerKeys[(i * 2) % customerKeys.size()]));
            bounced.setValue(u"banco", Variant(bankKeys[(i + 1) % bankKeys.size()]));
            bounced.setValue(u"numero", Variant(QStringLiteral("%1").arg(770200 + i * 13)));
            // Dates fall at today − 60, − 46, − 32 and − 18, with values of 320, 415, 510 and 605
            // units.
            bounced.setValue(u"data", Variant(today.addDays(-60 + i * 14)));
            bounced.setValue(u"valor", Variant(Currency::fromRaw((320 + i * 95) * Currency::Scale)));
            bounced.setValue(u"observacao", Variant(QStringLiteral("devolvido por insuficiência de fundos")));
            bounced.setValue(u"agencia", Variant(QStringLiteral("%1").arg(2200 + i)));
            bounced.setValue(u"empresa", Variant(QString::fromUtf8("Comércio Central")));
            bounced.Update();
        }
        connection.CommitTrans();
    } catch (...) {
        // After the rollback the original exception is rethrown, so the caller still sees the
        // failure.
        connection.RollbackTrans();
        throw;
    }
}

}  // namespace cheques::schema
