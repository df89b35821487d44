// The cheque list's discount filter as the clerk sees it: 50,000 of the 100,000 cheques read
// with their customer and bank, ordered by name and due date, put into the form's list view
// with the form's own row fill (each row's texts made when the list first shows or reads it:
// entry number, cheque number, name, branch, due date, amount formatted, the amount kept in
// the tag) and shown; then a page of the list scrolled and painted, and every row's texts
// read once (as a sort by a column needs them). Beside it, in the same run, the same rows
// added with every row's texts formatted up front, what the sqlite3 shell does to print the
// same rows (the plain C API stepping the statement and writing every column), and the same
// rows put into 50,000 widget items, as a list of items would hold them.
#include "BigDatabase.h"
#include "LinhasDaLista.h"

#include "com/Currency.h"
#include "com/Locale.h"
#include "data/Dialect.h"
#include "data/Recordset.h"
#include "forms/Form.h"
#include "forms/controls/CommonControls.h"
#include "runtime/Conversion.h"
#include "runtime/Format.h"

#include <QApplication>
#include <QScrollBar>
#include <QTreeView>
#include <QTreeWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

using namespace talvex;

namespace {

// The list of the cheque list's form, as its design gives it.
const char* const kDesign = R"({"name": "FrmLista", "caption": "Lista", "clientWidth": 8820, "clientHeight": 5400,
  "controls": [
    {"type": "ImageList", "name": "ImageList1", "imageWidth": 16, "imageHeight": 16, "images": [{"key": "codigo"}]},
    {"type": "ListView", "name": "lstterceiros", "left": 120, "top": 120, "width": 8580, "height": 2760,
     "font": {"name": "MS Sans Serif", "size": 8}, "checkboxes": true, "fullRowSelect": true, "gridLines": true,
     "icons": "ImageList1", "smallIcons": "ImageList1", "tabIndex": 0,
     "columns": [{"text": "", "width": 250}, {"text": "Nº  Cheque", "width": 1000}, {"text": "Nome do Cliente", "width": 2500},
                 {"text": "Agência", "width": 1000}, {"text": "Dt.Vencto", "width": 1100}, {"text": "Valor R$", "width": 1160, "alignment": 1}]}
  ]})";

class FrmLista : public forms::Form {
public:
    FrmLista() : Form(QString::fromUtf8(kDesign)) {}
};

QString texto(const com::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : runtime::CStr(v); }

struct Shown {
    data::Connection connection;
    FrmLista form;
    Shown()
    {
        connection.Open(bench::bigDatabase().connectionString());
        form.Show();
        QApplication::processEvents();
    }
    forms::ListView& list() { return form.control<forms::ListView>(u"lstterceiros"); }
};

// Kept for the whole run (the application ends before statics would go).
Shown& shown()
{
    static Shown* s = new Shown;
    return *s;
}

// Opens the discount filter's rows and puts them into the list as the form does.
void fillAsTheForm(data::Recordset& rs, forms::ListView& lista)
{
    rs.Open(bench::discountStatement(), shown().connection, data::adOpenDynamic, data::adLockOptimistic);
    lista.Clear();
    if (rs.RecordCount() < 1) return;
    lista.addRows(rs.RecordCount(),
                  cheques::LinhasDaLista(rs, QStringLiteral("cliente_fornecedor.nome"), QStringLiteral("bompara")));
}

// The same rows with every row's texts formatted as it is added.
void fillEveryRowFormatted(data::Recordset& rs, forms::ListView& lista)
{
    rs.Open(bench::discountStatement(), shown().connection, data::adOpenDynamic, data::adLockOptimistic);
    lista.Clear();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        forms::ListItem* item = lista.Add(-1, QString(), texto(rs.value(u"lancamento")), QStringLiteral("codigo"),
                                          QStringLiteral("codigo"));
        item->setSubItems(1, texto(rs.value(u"numero")));
        item->setSubItems(2, texto(rs.value(u"cliente_fornecedor.nome")));
        item->setSubItems(3, texto(rs.value(u"agencia")));
        item->setSubItems(4, texto(rs.value(u"bompara")));
        const com::Variant valor = rs.value(u"valor");
        const com::Currency quantia = valor.isNull() ? com::Currency() : valor.toCurrency();
        item->setSubItems(5, runtime::Format(quantia, QStringLiteral("#,##0.00")));
        item->setTag(quantia.toInvariantString());
    }
}

// From the click on the filter to the list painted with its first rows.
void ChequeList_DiscountFilterShown(benchmark::State& state)
{
    forms::ListView& lista = shown().list();
    for (auto _ : state) {
        data::Recordset rs;
        fillAsTheForm(rs, lista);
        QApplication::processEvents();
        lista.tree()->viewport()->repaint();
        benchmark::DoNotOptimize(lista.Count());
    }
    state.counters["rows"] = lista.Count();
}
BENCHMARK(ChequeList_DiscountFilterShown)->Unit(benchmark::kMillisecond);

void ChequeList_DiscountFilterShown_EveryRowFormatted(benchmark::State& state)
{
    forms::ListView& lista = shown().list();
    for (auto _ : state) {
        data::Recordset rs;
        fillEveryRowFormatted(rs, lista);
        QApplication::processEvents();
        lista.tree()->viewport()->repaint();
        benchmark::DoNotOptimize(lista.Count());
    }
}
BENCHMARK(ChequeList_DiscountFilterShown_EveryRowFormatted)->Unit(benchmark::kMillisecond);

// After the fill, every row's texts read once from code, as a sort by a column or a walk of
// the items reading their texts asks them.
void ChequeList_EveryRowReadAfterTheFill(benchmark::State& state)
{
    forms::ListView& lista = shown().list();
    for (auto _ : state) {
        state.PauseTiming();
        data::Recordset rs;
        fillAsTheForm(rs, lista);
        QApplication::processEvents();
        state.ResumeTiming();
        qsizetype letters = 0;
        for (int i = 1; i <= lista.Count(); ++i) letters += lista.ListItems(i)->SubItems(5).size();
        benchmark::DoNotOptimize(letters);
    }
}
BENCHMARK(ChequeList_EveryRowReadAfterTheFill)->Unit(benchmark::kMillisecond);

// A page down anywhere in the 50,000 rows: the view reads and paints only the rows it shows.
void ChequeList_ScrollAPage(benchmark::State& state)
{
    forms::ListView& lista = shown().list();
    if (lista.Count() == 0) {
        data::Recordset rs;
        fillAsTheForm(rs, lista);
    }
    QScrollBar* bar = lista.tree()->verticalScrollBar();
    int position = 0;
    for (auto _ : state) {
        position = (position + bar->pageStep()) % std::max(1, bar->maximum());
        bar->setValue(position);
        lista.tree()->viewport()->repaint();
    }
}
BENCHMARK(ChequeList_ScrollAPage)->Unit(benchmark::kMicrosecond);

// The same rows in 50,000 widget items, one per row with six texts and an icon.
void ChequeList_IntoWidgetItems(benchmark::State& state)
{
    QTreeWidget tree;
    tree.setColumnCount(6);
    tree.setUniformRowHeights(true);
    tree.resize(572, 184);
    tree.show();
    const QIcon icon(QPixmap(16, 16));
    for (auto _ : state) {
        data::Recordset rs;
        rs.Open(bench::discountStatement(), shown().connection, data::adOpenDynamic, data::adLockOptimistic);
        tree.clear();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            auto* item = new QTreeWidgetItem;
            item->setText(0, texto(rs.value(u"lancamento")));
            item->setCheckState(0, Qt::Unchecked);
            item->setIcon(0, icon);
            item->setText(1, texto(rs.value(u"numero")));
            item->setText(2, texto(rs.value(u"cliente_fornecedor.nome")));
            item->setText(3, texto(rs.value(u"agencia")));
            item->setText(4, texto(rs.value(u"bompara")));
            const com::Variant valor = rs.value(u"valor");
            item->setText(
                5, runtime::Format(valor.isNull() ? com::Currency() : valor.toCurrency(), QStringLiteral("#,##0.00")));
            tree.addTopLevelItem(item);
        }
        QApplication::processEvents();
        tree.viewport()->repaint();
        benchmark::DoNotOptimize(tree.topLevelItemCount());
    }
}
BENCHMARK(ChequeList_IntoWidgetItems)->Unit(benchmark::kMillisecond);

// What the sqlite3 shell does for the same rows: step the statement and print every column of
// every row ("|" between columns), here into a buffer instead of a terminal.
void ChequeList_PlainSQLitePrintsEveryRow(benchmark::State& state)
{
    sqlite3* s = nullptr;
    sqlite3_open_v2(bench::bigDatabase().path().toUtf8().constData(), &s, SQLITE_OPEN_READWRITE, nullptr);
    bench::registerExtensions(s);
    const QByteArray sql = data::translateStatement(bench::discountStatement()).toUtf8();
    std::string out;
    for (auto _ : state) {
        bench::shellPrintRows(s, sql, out);
        benchmark::DoNotOptimize(out.data());
    }
    sqlite3_close(s);
}
BENCHMARK(ChequeList_PlainSQLitePrintsEveryRow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's own locale, as the program pins it.
    talvex::com::Locale::setUser(talvex::com::Locale::brazilianPortuguese());
    benchmark::Initialize(&argc, argv);
    bench::bigDatabase();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
