// The report run over the cheque program's report (page header, detail, total and page footer
// with their fields, a shape and lines), 10, 1,000 and 10,000 records into the page store,
// beside plain buffered writes of the same items in the same run:
// - BM_ChequeReportRun: pages per second of a whole run (layout, events, field text, rendering
//   and the store) into the library's own preview window, as a program's report runs: the
//   window shows the first page as soon as it is complete, follows the progress, and when
//   every page is built waits until the user closes it (at once; a run of a few records is
//   then mostly the window's own cost: loading it, laying the page out, storing its
//   placement); and the process's peak
//   memory after each size (the pages live on disk, so it should stay flat as the records
//   grow);
// - BM_PlainWriteOfTheSameItems: the items the run stored, written with fwrite through a 64 KiB
//   buffer, as a program writing its own file would.
// The host form is a small late-bound stand-in: the run reads bands, fields and the recordset
// only through dispatch, as it reads the program's forms.
#include "UserAtTheWait.h"
#include "controls/ReportMain.h"
#include "store/FlxFile.h"

#include "com/PropertyBag.h"
#include "com/RuntimeError.h"
#include "com/StdFont.h"
#include "printing/Printers.h"
#include "usercontrol/ControlSite.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

namespace com = talvex::com;
using com::ObjectRef;
using com::Variant;

// Reads the process's peak resident memory (the VmHWM line of /proc/self/status, given in kB) and
// returns it in MiB, or 0 when the file cannot be opened or has no such line. For "VmHWM:   204800
// kB", mid(6) leaves "   204800 kB", trimming and the first word leave "204800", and 204800 / 1024
// gives 200.0. The value is a high-water mark of the whole process, so it never falls between
// benchmarks: a later reading includes every earlier run in the same process.
double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// An object whose members are named values (bands, fields, lines, the form, a recordset row).
class Plain : public com::Object {
public:
    // Each member gets the dispatch id of its position plus one (the first member is id 1, the
    // third id 3), readable and writable, so id 0 is never given to a Plain. The type name is the
    // one the caller passes.
    Plain(const QString& typeName, std::vector<std::pair<QString, Variant>> members) : members_(std::move(members))
    {
        std::vector<com::MemberInfo> infos;
        for (size_t i = 0; i < members_.size(); ++i)
            infos.push_back({com::DispId(i + 1),
                             members_[i].first,
                             com::PropertyGet | com::PropertyPut,
                             {},
                             com::VarType::Variant});
        info_ = std::make_unique<com::TypeInfo>(typeName, QUuid(), std::move(infos));
    }
    const com::TypeInfo& typeInfo() const override { return *info_; }
    // Any id outside 1..member count raises NotSupported. A call whose kind includes PropertyPut
    // stores the last argument and returns the stored value; every other kind, a method call
    // included, just returns the current value.
    Variant invoke(com::DispId id, com::InvokeKind kind, std::span<Variant> args) override
    {
        if (id < 1 || size_t(id) > members_.size()) com::raise(com::err::NotSupported);
        Variant& value = members_[size_t(id) - 1].second;
        if (kind & com::PropertyPut) value = args.back();
        return value;
    }

private:
    std::vector<std::pair<QString, Variant>> members_;
    std::unique_ptr<com::TypeInfo> info_;
};

// Count is id 1 and Item is id 0. The invoke below treats every id other than 1 as Item and reads
// args[0] as a zero-based index into items; at() throws std::out_of_range for an index past the
// end.
class Collection : public com::Object {
public:
    std::vector<ObjectRef> items;
    const com::TypeInfo& typeInfo() const override
    {
        static const com::TypeInfo info(QStringLiteral("Object"), QUuid(),
                                        {{1, QStringLiteral("Count"), com::PropertyGet, {}, com::VarType::Long},
                                         {0, QStringLiteral("Item"), com::PropertyGet, {}, com::VarType::Object}});
        return info;
    }
    Variant invoke(com::DispId id, com::InvokeKind, std::span<Variant> args) override
    {
        if (id == 1) return Variant(int32_t(items.size()));
        return Variant(items.at(size_t(args[0].toLong())));
    }
};

// The cheques in the program's columns.
class ChequeRecordset : public com::Object {
public:
    // The position starts at 0. MoveFirst resets it, MoveNext adds one, and EOF holds once the
    // position reaches count, so a count of 0 is at EOF from the start. AbsolutePosition is
    // one-based.
    explicit ChequeRecordset(int count) : count_(count) {}
    const com::TypeInfo& typeInfo() const override
    {
        static const com::TypeInfo info(
            QStringLiteral("_Recordset"), QUuid(),
            {{1, QStringLiteral("MoveFirst"), com::Method, {}, com::VarType::Empty},
             {2, QStringLiteral("MoveNext"), com::Method, {}, com::VarType::Empty},
             {3, QStringLiteral("EOF"), com::PropertyGet, {}, com::VarType::Boolean},
             {4, QStringLiteral("RecordCount"), com::PropertyGet, {}, com::VarType::Long},
             {5, QStringLiteral("AbsolutePosition"), com::PropertyGet, {}, com::VarType::Long},
             {6,
              QStringLiteral("Fields"),
              com::PropertyGet,
              {{QStringLiteral("Index"), com::VarType::Variant}},
              com::VarType::Variant}});
        return info;
    }
    Variant invoke(com::DispId id, com::InvokeKind, std::span<Variant> args) override
    {
        switch (id) {
        case 1: position_ = 0; return {};
        case 2: ++position_; return {};
        case 3: return Variant(position_ >= count_);
        case 4: return Variant(int32_t(count_));
        case 5: return Variant(int32_t(position_ + 1));
        default: break;
        }
        // Fields, and every id past 5, look the column up by the name in args[0] and compute its
        // value from the position. At position 5: numero is "00100005" (100005 padded to 8
        // digits), the name is "Cliente número 5", data is 2024-06-06, bompara is 2024-07-06 and
        // the bank is "Banco 5". Any other name, valor among them, gets 100 + (5 % 1000) * 1.25 =
        // 106.25 as Currency.
        const QString name = args[0].toString();
        if (name == u"numero") return Variant(QStringLiteral("%1").arg(100000 + position_, 8, 10, QChar(u'0')));
        if (name == u"Cliente_Fornecedor.nome") return Variant(QStringLiteral("Cliente número %1").arg(position_ % 97));
        if (name == u"data") return Variant(com::Date::fromYmd(2024, 1 + position_ % 12, 1 + position_ % 28));
        if (name == u"bompara") return Variant(com::Date::fromYmd(2024, 1 + (position_ + 1) % 12, 1 + position_ % 28));
        if (name == u"bancos.nome") return Variant(QStringLiteral("Banco %1").arg(position_ % 13));
        return Variant(com::Currency::fromDouble(100.0 + position_ % 1000 * 1.25));
    }

private:
    int count_;
    int position_ = 0;
};

// The report control's place on the stand-in form.
class BenchSite : public talvex::uc::ControlSite {
public:
    explicit BenchSite(ObjectRef form) : form_(std::move(form)) {}
    // User mode is reported as true, so the control behaves as in a running program rather than at
    // design time.
    bool ambientUserMode() const override { return true; }
    QString ambientDisplayName() const override { return QStringLiteral("Relatorio"); }
    std::shared_ptr<com::StdFont> ambientFont() const override { return com::StdFont::create(); }
    talvex::win::OleColor ambientBackColor() const override { return 0x8000000F; }
    talvex::win::OleColor ambientForeColor() const override { return 0x80000012; }
    bool ambientDisplayAsDefault() const override { return false; }
    ObjectRef extender() override
    {
        if (!extender_)
            extender_ = std::make_shared<Plain>(
                QStringLiteral("ReportMain"),
                std::vector<std::pair<QString, Variant>>{{QStringLiteral("Parent"), Variant(form_)},
                                                         {QStringLiteral("Tag"), Variant(QStringLiteral("lng=por"))}});
        return extender_;
    }
    void propertyChanged(talvex::uc::UserControl&, const QString&) override {}
    bool canPropertyChange(talvex::uc::UserControl&, const QString&) override { return true; }
    void setAccessKeys(talvex::uc::UserControl&, const QString&) override {}
    void setFocusToControl(talvex::uc::UserControl&) override {}
    talvex::win::HWND formWindow() const override { return 0; }
    bool formIsMdiChild() const override { return false; }
    ObjectRef formActiveControl() const override { return nullptr; }

private:
    ObjectRef form_;
    ObjectRef extender_;
};

// The cheque program's report form: the report control, four bands and their controls.
struct ChequeReportForm {
    // The steps run in dependency order. The collection comes first, because the form publishes it
    // as Controls. The site is built from the form, and the report control is attached to that
    // site before its properties are loaded from the bag. Then a ReportMain entry is appended to
    // Controls ahead of the bands, the shape, the lines and the fields. Each of these is appended
    // in the order it is built and points to its band through Container.
    ChequeReportForm()
    {
        controls = std::make_shared<Collection>();
        form = std::make_shared<Plain>(
            QStringLiteral("Form"),
            std::vector<std::pair<QString, Variant>>{{QStringLiteral("Controls"), Variant(ObjectRef(controls))},
                                                     {QStringLiteral("ScaleMode"), Variant::integer(1)}});
        site = std::make_unique<BenchSite>(form);
        report = std::make_shared<folhara::ReportMain>();
        report->attach(site.get(), nullptr);
        com::PropertyBag bag;
        bag.write(QStringLiteral("Pagina"), Variant(9));
        bag.write(QStringLiteral("UserPapelAtual"), Variant(false));
        bag.write(QStringLiteral("Titulo"), Variant(QStringLiteral("Cheques recebidos")));
        report->load(bag);
        controls->items.push_back(
            std::make_shared<Plain>(QStringLiteral("ReportMain"), std::vector<std::pair<QString, Variant>>{}));

        const ObjectRef header = band(folhara::secCabecalho, 1335);
        const ObjectRef detail = band(folhara::secDetalhe, 255);
        const ObjectRef total = band(folhara::secTotal, 495);
        const ObjectRef footer = band(folhara::secRodape, 375);
        plain("Shape", header,
              {{"Left", 120},
               {"Top", 1080},
               {"Width", 11295},
               {"Height", 255},
               {"Visible", true},
               {"BorderStyle", 1},
               {"BorderWidth", 1},
               {"DrawMode", 13},
               {"BorderColor", 0},
               {"Shape", 0},
               {"FillColor", 0xE0E0E0},
               {"FillStyle", 0}});
        line(header, 1320);
        line(total, 0);
        line(footer, 0);
        // Fields with a caption print fixed text. The detail fields name the columns
        // ChequeRecordset answers. The fields marked formula name the values the FormulaCampo
        // handler below supplies: Pagina, Data, DTInicial, DTFinal and Total.
        struct Field {
            ObjectRef band;
            int left, top, width;
            const char* caption;
            const char* campo;
            bool formula;
            const char* formato;
        } fields[] = {
            {header, 120, 240, 9015, "Cheques recebidos", "", false, ""},
            {header, 9240, 240, 975, "Página:", "", false, ""},
            {header, 10440, 240, 975, "", "Pagina", true, ""},
            {header, 9240, 480, 975, "Data:", "", false, ""},
            {header, 10440, 480, 975, "", "Data", true, "Short Date"},
            {header, 480, 840, 2055, "Referente ao período:", "", false, ""},
            {header, 2760, 840, 1215, "", "DTInicial", true, "Short Date"},
            {header, 4080, 840, 375, "à", "", false, ""},
            {header, 4560, 840, 1215, "", "DTFinal", true, "Short Date"},
            {header, 120, 1110, 855, "Cheque", "", false, ""},
            {header, 1080, 1110, 3975, "Nome", "", false, ""},
            {header, 5040, 1110, 1095, "Dt. Emissão", "", false, ""},
            {header, 6240, 1110, 1095, "Bom Para", "", false, ""},
            {header, 7440, 1110, 2655, "Banco", "", false, ""},
            {header, 10200, 1110, 1215, "Valor Cheque", "", false, ""},
            {detail, 120, 15, 855, "", "numero", false, ""},
            {detail, 1080, 15, 3855, "", "Cliente_Fornecedor.nome", false, ""},
            {detail, 5040, 15, 1095, "", "data", false, "Short Date"},
            {detail, 6240, 15, 1095, "", "bompara", false, "Short Date"},
            {detail, 7440, 15, 2655, "", "bancos.nome", false, ""},
            {detail, 10200, 15, 1215, "", "valor", false, "Standard"},
            {total, 9120, 120, 975, "Total:", "", false, ""},
            {total, 10200, 120, 1215, "", "Total", true, "Standard"},
        };
        // Every field uses the same font (Arial 8) and height (195), and UltimoValor starts null.
        for (const Field& f : fields) {
            plain("ReportField", f.band,
                  {{"Campo", QString::fromUtf8(f.campo)},
                   {"Formula", f.formula},
                   {"Caption", QString::fromUtf8(f.caption)},
                   {"MostrarSeRepetir", true},
                   {"UltimoValor", Variant::null()},
                   {"Formato", QString::fromUtf8(f.formato)},
                   {"Mostrar", true},
                   {"Font", Variant(ObjectRef(com::StdFont::create(QStringLiteral("Arial"), 8, false)))},
                   {"ForeColor", 0},
                   {"Alignment", 0},
                   {"WordWrap", false},
                   {"Left", f.left},
                   {"Top", f.top},
                   {"Width", f.width},
                   {"Height", 195}});
        }
        // The handler answers only FormulaCampo, writing the value into args[1] for the name in
        // args[0]. Pagina is always 1 and Total is a fixed amount. Every other name, so each date
        // formula, gets the same fixed date.
        report->events().advise([](com::DispId id, std::span<Variant> args) {
            if (id != folhara::mainevent::FormulaCampo) return;
            const QString campo = args[0].toString();
            if (campo == u"Pagina") args[1] = Variant(int32_t(1));
            else if (campo == u"Total") args[1] = Variant(com::Currency::fromDouble(123456.78));
            else args[1] = Variant(com::Date::fromYmd(2024, 5, 17));
        });
    }
    // terminate runs before any member is destroyed. Because report is declared last, it is also
    // released before the site it was attached to.
    ~ChequeReportForm() { report->terminate(); }

    // The section is appended to Controls and returned, so that the controls built after it can
    // name it as their Container.
    ObjectRef band(int32_t tipo, int height)
    {
        auto b = std::make_shared<Plain>(
            QStringLiteral("ReportSection"),
            std::vector<std::pair<QString, Variant>>{{QStringLiteral("Tipo"), Variant(tipo)},
                                                     {QStringLiteral("Ordem"), Variant::byte(0)},
                                                     {QStringLiteral("Mostrar"), true},
                                                     {QStringLiteral("QuebraAntes"), false},
                                                     {QStringLiteral("QuebraDepois"), false},
                                                     {QStringLiteral("Height"), height},
                                                     {QStringLiteral("Width"), 12000},
                                                     {QStringLiteral("Align"), Variant::integer(1)},
                                                     {QStringLiteral("Top"), 0}});
        controls->items.push_back(b);
        return b;
    }
    // Container is appended after the caller's members, so it gets the highest dispatch id of the
    // control.
    void plain(const char* type, const ObjectRef& container, std::vector<std::pair<QString, Variant>> members)
    {
        members.emplace_back(QStringLiteral("Container"), Variant(container));
        controls->items.push_back(std::make_shared<Plain>(QString::fromLatin1(type), std::move(members)));
    }
    // A horizontal line at height y, spanning x 120 to 11430 of the band.
    void line(const ObjectRef& band, int y)
    {
        plain("Line", band,
              {{"X1", 120},
               {"Y1", y},
               {"X2", 11430},
               {"Y2", y},
               {"Visible", true},
               {"BorderStyle", 1},
               {"BorderWidth", 1},
               {"DrawMode", 13},
               {"BorderColor", 0}});
    }

    // Members are destroyed in reverse order of declaration: the report first, then the site, the
    // form and the collection.
    std::shared_ptr<Collection> controls;
    ObjectRef form;
    std::unique_ptr<BenchSite> site;
    std::shared_ptr<folhara::ReportMain> report;
};

// An A4 printer of 600 dpi without unprintable edges.
void useBenchPrinter()
{
    // Configures this one printer, at index 0, before each run.
    talvex::printing::PrinterInfo a4;
    a4.deviceName = QStringLiteral("Bancada A4");
    a4.paperSize = 9;
    talvex::printing::Printers::configure({a4}, 0);
}

// The items of every page the last run stored, as its store held them.
struct StoredItems {
    std::vector<QByteArray> records;  // 70 bytes each
    std::vector<QString> texts;
    int32_t pages = 0;
};
// One entry per record count, so each Arg's run is done and copied only once per process.
std::map<int64_t, StoredItems>& stored()
{
    static std::map<int64_t, StoredItems> byRecords;
    return byRecords;
}

// The host and its recordset are built once, outside the timing, and each iteration calls Ativar
// for a whole run. The callback given to UserAtTheWait records the store's last page, so pages
// holds the count of the latest run, or 0 if the callback never ran. Sizes run in their
// registration order (10, 1,000, 10,000), so each peak_MiB also covers the smaller runs before it.
void BM_ChequeReportRun(benchmark::State& state)
{
    useBenchPrinter();
    ChequeReportForm host;
    const int64_t records = state.range(0);
    host.report->setProperty(folhara::MainProp::Recordset,
                             Variant(ObjectRef(std::make_shared<ChequeRecordset>(int(records)))));
    int32_t pages = 0;
    const bench::UserAtTheWait user([&](folhara::FlxFile& store) { pages = store.LastPage(); });
    for (auto _ : state) host.report->Ativar();
    state.counters["pages"] = pages;
    // kIsIterationInvariantRate multiplies the page count by the iterations and divides by the
    // elapsed time, which gives pages per second.
    state.counters["pages_per_s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_ChequeReportRun)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs the report once and keeps the items its store held (outside any timing, after the runs
// whose peak memory is measured).
const StoredItems& itemsOfARun(int64_t records)
{
    // The entry is inserted before the run starts. References into a std::map stay valid across
    // later inserts, so the callback may fill it. If the callback never runs, the empty entry
    // stays cached anyway.
    if (stored().count(records)) return stored()[records];
    useBenchPrinter();
    ChequeReportForm host;
    host.report->setProperty(folhara::MainProp::Recordset,
                             Variant(ObjectRef(std::make_shared<ChequeRecordset>(int(records)))));
    StoredItems& items = stored()[records];
    // Copies every page's item records, page by page. A text is kept only when its item's
    // textLength is positive, so texts can be fewer than records.
    const bench::UserAtTheWait user([&](folhara::FlxFile& store) {
        items.pages = store.LastPage();
        for (int32_t page = 1; page <= items.pages; ++page)
            for (const folhara::PageItemRecord& item : store.pageItems(page)) {
                items.records.push_back(item.toBytes());
                if (item.textLength > 0) items.texts.push_back(store.ReadString(item.textPosition, item.textLength));
            }
    });
    // A single untimed run, done before the benchmark's loop starts.
    host.report->Ativar();
    return items;
}

void BM_PlainWriteOfTheSameItems(benchmark::State& state)
{
    // Fetched before the loop, so the report run behind it stays out of the timing.
    const StoredItems& items = itemsOfARun(state.range(0));
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("plain.bin")).toLocal8Bit();
    for (auto _ : state) {
        FILE* file = std::fopen(path.constData(), "wb");
        // The buffer is static, so it outlives the stream up to fclose. setvbuf is called before
        // the first write, as the C library requires.
        static char buffer[64 * 1024];
        std::setvbuf(file, buffer, _IOFBF, sizeof buffer);
        // All records are written first, then all texts as UTF-16 code units of 2 bytes each. With
        // 3 records of 70 bytes and the texts "ab" and "c", the file holds 210 + 6 = 216 bytes.
        for (const QByteArray& record : items.records) std::fwrite(record.constData(), 1, size_t(record.size()), file);
        for (const QString& text : items.texts) std::fwrite(text.utf16(), sizeof(char16_t), size_t(text.size()), file);
        std::fclose(file);
    }
    // These are the pages of the run whose items are written, so the rate compares directly with
    // BM_ChequeReportRun's at the same Arg.
    state.counters["pages"] = items.pages;
    state.counters["pages_per_s"] =
        benchmark::Counter(double(items.pages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PlainWriteOfTheSameItems)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // The platform is set before the QApplication is created, since the application chooses its
    // platform when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The preview keeps its placement in the user's settings: a folder of the run's own.
    QTemporaryDir settings;
    // settings is declared before app, so its folder is removed only after the application has
    // been destroyed.
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    // QApplication takes its own options from argv first, and benchmark::Initialize then reads the
    // benchmark flags.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
