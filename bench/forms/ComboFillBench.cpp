// Filling a list with 10,000 customers. Like for like, the combo box and the list box of a shown
// form are filled through their members as the program fills a list (Clear, then AddItem and
// ItemData at NewIndex for each item, then ListIndex -1), beside plain Qt filling a widget of
// the same kind, size, font and settings with its own calls (addItems, then the data item by
// item): the same texts and keys at hand, and each fill brought on screen (the pending events
// processed once, so the list's layout and paint count on both sides). The program's
// PreencherCombo into both boxes is measured too, with the part of it that is the recordset's
// (its sort and its walk) apart.
#include "DataFixture.h"
#include "Registros.h"

#include "com/Locale.h"
#include "data/Recordset.h"
#include "forms/Form.h"
#include "forms/controls/ComboBox.h"
#include "forms/controls/ListBox.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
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

// Counts the paints of a widget: each fill is to be shown once, on either side.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

// The pending events let through until the widget painted what it was given (a list lays its
// rows out on a timer, and only then asks for its paint); at most a few passes.
void bringOnScreen(const PaintCounter& counter)
{
    const int before = counter.paints;
    for (int pass = 0; pass < 4 && counter.paints == before; ++pass) QApplication::processEvents();
}

// The form's control hidden while a plain widget of its size, font and colours stands in its
// place; shown again afterwards.
class StandIn {
public:
    StandIn(forms::Control& control, QWidget& plain) : control_(control)
    {
        QWidget* own = control.widget();
        plain.setParent(own->parentWidget());
        plain.setGeometry(own->geometry());
        plain.setFont(own->font());
        plain.setPalette(own->palette());
        own->hide();
        plain.show();
        QApplication::processEvents();
    }
    ~StandIn()
    {
        control_.widget()->show();
        QApplication::processEvents();
    }

private:
    forms::Control& control_;
};

// Times `fill` and the paint that shows its result, counting the paints of `painted`.
template <class Fill>
void measureFill(benchmark::State& state, QWidget* painted, Fill fill)
{
    PaintCounter counter(painted);
    QApplication::processEvents();
    const int before = counter.paints;
    for (auto _ : state) {
        fill();
        bringOnScreen(counter);
    }
    state.counters["paints"] = benchmark::Counter(counter.paints - before, benchmark::Counter::kAvgIterations);
}

void ComboBox_Fill(benchmark::State& state)
{
    Shared& s = shared();
    auto& combo = s.form->control<forms::ComboBox>(u"txtcliente");
    measureFill(state, combo.comboWidget(), [&] {
        combo.Clear();
        for (size_t i = 0; i < s.codes.size(); ++i) {
            combo.AddItem(s.names[qsizetype(i)]);
            combo.setItemData(combo.NewIndex(), s.codes[i]);
        }
        combo.setListIndex(-1);
    });
}
BENCHMARK(ComboBox_Fill)->Unit(benchmark::kMillisecond);

// An editable combo box like the program's.
void ComboBox_Fill_PlainQt(benchmark::State& state)
{
    Shared& s = shared();
    QComboBox combo;
    combo.setEditable(true);
    combo.setMaxVisibleItems(8);
    combo.setInsertPolicy(QComboBox::NoInsert);
    combo.setCompleter(nullptr);
    const StandIn standIn(s.form->control(u"txtcliente"), combo);
    measureFill(state, &combo, [&] {
        combo.clear();
        combo.addItems(s.names);
        for (int i = 0; i < int(s.codes.size()); ++i) combo.setItemData(i, s.codes[size_t(i)]);
        combo.setCurrentIndex(-1);
    });
}
BENCHMARK(ComboBox_Fill_PlainQt)->Unit(benchmark::kMillisecond);

void ListBox_Fill(benchmark::State& state)
{
    Shared& s = shared();
    auto& list = s.form->control<forms::ListBox>(u"lstNomes");
    auto* view = static_cast<QListWidget*>(list.widget());
    measureFill(state, view->viewport(), [&] {
        list.Clear();
        for (size_t i = 0; i < s.codes.size(); ++i) {
            list.AddItem(s.names[qsizetype(i)]);
            list.setItemData(list.NewIndex(), s.codes[i]);
        }
        list.setListIndex(-1);
    });
}
BENCHMARK(ListBox_Fill)->Unit(benchmark::kMillisecond);

// A list of single choice with rows of one line, like the program's.
void ListBox_Fill_PlainQt(benchmark::State& state)
{
    Shared& s = shared();
    QListWidget list;
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setUniformItemSizes(true);
    const StandIn standIn(s.form->control(u"lstNomes"), list);
    measureFill(state, list.viewport(), [&] {
        list.clear();
        list.addItems(s.names);
        for (int i = 0; i < int(s.codes.size()); ++i) list.item(i)->setData(Qt::UserRole, s.codes[size_t(i)]);
        list.setCurrentRow(-1);
    });
}
BENCHMARK(ListBox_Fill_PlainQt)->Unit(benchmark::kMillisecond);

// The program's routine: the recordset sorted and walked, the events let through as it goes.
void PreencherCombo_ComboBox(benchmark::State& state)
{
    Shared& s = shared();
    forms::Control& combo = s.form->control(u"txtcliente");
    for (auto _ : state) cheques::PreencherCombo(combo, s.customers, QStringLiteral("nome"), QStringLiteral("codigo"));
    state.counters["items"] = double(s.names.size());
}
BENCHMARK(PreencherCombo_ComboBox)->Unit(benchmark::kMillisecond);

void PreencherCombo_ListBox(benchmark::State& state)
{
    Shared& s = shared();
    forms::Control& list = s.form->control(u"lstNomes");
    for (auto _ : state) cheques::PreencherCombo(list, s.customers, QStringLiteral("nome"), QStringLiteral("codigo"));
}
BENCHMARK(PreencherCombo_ListBox)->Unit(benchmark::kMillisecond);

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
