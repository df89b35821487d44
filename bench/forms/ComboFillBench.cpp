// Filling a list from 10,000 customers: the program's PreencherCombo into the combo box and
// the list box of a shown form, beside the plain Qt calls doing the same on the same kind of
// widget (addItems, then setItemData per item) in the same run.
#include "DataFixture.h"
#include "Registros.h"

#include "com/Locale.h"
#include "data/Recordset.h"
#include "forms/Form.h"
#include "forms/controls/ComboBox.h"
#include "forms/controls/ListBox.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <memory>

using namespace talvex;

namespace {

constexpr int Customers = 10000;

const char* const Design = R"({"name": "FrmBench", "caption": "Preencher", "clientWidth": 9000, "clientHeight": 4000,
  "controls": [
    {"type": "ComboBox", "name": "txtcliente", "style": 0, "left": 120, "top": 120, "width": 4620, "height": 315},
    {"type": "ListBox", "name": "lstNomes", "left": 120, "top": 600, "width": 4620, "height": 3000}
  ]})";

struct Shared {
    cheques::fixture::DataFixture database;
    data::Recordset customers;
    QStringList names;       // sorted by name, as PreencherCombo lists them
    std::vector<int> codes;  // each name's key
    std::unique_ptr<forms::Form> form;
};

// The shared state lives only while the application does: main() releases it before the
// application goes, as a form's widgets cannot outlive it.
std::unique_ptr<Shared>& sharedSlot()
{
    static std::unique_ptr<Shared> slot;
    return slot;
}

Shared& shared()
{
    std::unique_ptr<Shared>& s = sharedSlot();
    if (!s)
        s = [] {
            auto out = std::make_unique<Shared>();
            auto& db = out->database;
            const char* first[] = {"José", "Maria", "Élcio", "ana", "Antônio", "Conceição", "Paulo", "Luís"};
            db.connection().BeginTrans();
            for (int i = 1; i <= Customers; ++i)
                db.addCustomer(
                    QStringLiteral("%1 da Silva %2").arg(QString::fromUtf8(first[i % 8])).arg(i * 104729 % 100000));
            db.connection().CommitTrans();
            out->customers.Open(QStringLiteral("select * from cliente_fornecedor where tipo=true"), db.connection(),
                                data::adOpenDynamic, data::adLockOptimistic, -1);
            out->customers.setSort(QStringLiteral("nome"));
            for (out->customers.MoveFirst(); !out->customers.Eof(); out->customers.MoveNext()) {
                out->names << out->customers.value(u"nome").toString();
                out->codes.push_back(out->customers.value(u"codigo").toLong());
            }
            out->form = std::make_unique<forms::Form>(QString::fromUtf8(Design));
            out->form->Show();
            QApplication::processEvents();
            return out;
        }();
    return *s;
}

void PreencherCombo_ComboBox(benchmark::State& state)
{
    Shared& s = shared();
    forms::Control& combo = s.form->control(u"txtcliente");
    for (auto _ : state) cheques::PreencherCombo(combo, s.customers, QStringLiteral("nome"), QStringLiteral("codigo"));
    state.counters["items"] = double(s.names.size());
}
BENCHMARK(PreencherCombo_ComboBox)->Unit(benchmark::kMillisecond);

// An editable combo box like the program's, filled with the texts and keys already at hand.
void PreencherCombo_ComboBox_PlainQt(benchmark::State& state)
{
    Shared& s = shared();
    QComboBox combo(s.form->window());
    combo.setEditable(true);
    combo.show();
    for (auto _ : state) {
        combo.clear();
        combo.addItems(s.names);
        for (int i = 0; i < int(s.codes.size()); ++i) combo.setItemData(i, s.codes[size_t(i)]);
        combo.setCurrentIndex(-1);
    }
}
BENCHMARK(PreencherCombo_ComboBox_PlainQt)->Unit(benchmark::kMillisecond);

// The part of PreencherCombo that is the recordset's: its sort by name and the walk reading
// each row's text and key.
void PreencherCombo_RecordsetPart(benchmark::State& state)
{
    Shared& s = shared();
    data::Recordset& rs = s.customers;
    for (auto _ : state) {
        rs.setSort(QStringLiteral("nome"));
        const int texto = rs.fieldIndex(u"nome");
        const int chave = rs.fieldIndex(u"codigo");
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            benchmark::DoNotOptimize(rs.value(texto).toString());
            benchmark::DoNotOptimize(rs.value(chave).toLong());
        }
    }
}
BENCHMARK(PreencherCombo_RecordsetPart)->Unit(benchmark::kMillisecond);

void PreencherCombo_ListBox(benchmark::State& state)
{
    Shared& s = shared();
    forms::Control& list = s.form->control(u"lstNomes");
    for (auto _ : state) cheques::PreencherCombo(list, s.customers, QStringLiteral("nome"), QStringLiteral("codigo"));
}
BENCHMARK(PreencherCombo_ListBox)->Unit(benchmark::kMillisecond);

void PreencherCombo_ListBox_PlainQt(benchmark::State& state)
{
    Shared& s = shared();
    QListWidget list(s.form->window());
    list.show();
    for (auto _ : state) {
        list.clear();
        list.addItems(s.names);
        for (int i = 0; i < int(s.codes.size()); ++i) list.item(i)->setData(Qt::UserRole, s.codes[size_t(i)]);
        list.setCurrentRow(-1);
    }
}
BENCHMARK(PreencherCombo_ListBox_PlainQt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Headless unless a display is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's own locale, as the program pins it.
    talvex::com::Locale::setUser(talvex::com::Locale::brazilianPortuguese());
    benchmark::Initialize(&argc, argv);
    shared();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sharedSlot().reset();
    return 0;
}
