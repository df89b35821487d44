/*
 * Implements the run fixture: a late-bound recordset over an in-memory table, helpers that build
 * one-column tables, and RunHost, which builds a report on a synthetic form and drives its run.
 * The constructor sets up the printers, adds the report and subscribes to its events. Tests then
 * add bands and fields to the same form and call run(). run() installs a scripted-user hook that,
 * on the first turn of each preview wait, copies the page store into `pages`, calls `atWait`, then
 * acts on `answerAtWait`. Every report event goes through handle(), which appends a trace line and
 * passes by-reference arguments to the test's handlers and back.
 */
#include "RunFixture.h"

#include "ScriptedUser.h"
#include "windows/frm_Visualizar.h"

#include "forms/Forms.h"
#include "forms/controls/Intrinsic.h"

namespace folhara::test {

namespace com = talvex::com;
namespace forms = talvex::forms;

namespace {
// Dispatch ids count up from 1, and each one must match an entry in typeInfo() and a case in
// invoke().
enum : com::DispId { idMoveFirst = 1, idMoveNext, idEOF, idRecordCount, idAbsolutePosition, idFields, idClose };
// Once Close has been called, invoke() raises this on every call, before it looks at the id.
constexpr int32_t kClosedRecordset = 3704;  // the operation is not allowed on a closed object
}  // namespace

TableRecordset::TableRecordset(QStringList columns, std::vector<std::vector<Variant>> rows)
    : columns_(std::move(columns))
    , rows_(std::move(rows))
{}

const com::TypeInfo& TableRecordset::typeInfo() const
{
    // A function-local static, so it is built on the first call and shared by every
    // TableRecordset. Fields is the only member that takes a parameter: the column name as a
    // Variant.
    static const com::TypeInfo info(
        QStringLiteral("_Recordset"), QUuid(),
        {{idMoveFirst, QStringLiteral("MoveFirst"), com::Method, {}, com::VarType::Empty},
         {idMoveNext, QStringLiteral("MoveNext"), com::Method, {}, com::VarType::Empty},
         {idEOF, QStringLiteral("EOF"), com::PropertyGet, {}, com::VarType::Boolean},
         {idRecordCount, QStringLiteral("RecordCount"), com::PropertyGet, {}, com::VarType::Long},
         {idAbsolutePosition, QStringLiteral("AbsolutePosition"), com::PropertyGet, {}, com::VarType::Long},
         {idFields,
          QStringLiteral("Fields"),
          com::PropertyGet,
          {{QStringLiteral("Index"), com::VarType::Variant}},
          com::VarType::Variant},
         {idClose, QStringLiteral("Close"), com::Method, {}, com::VarType::Empty}});
    return info;
}

Variant TableRecordset::invoke(com::DispId id, com::InvokeKind, std::span<Variant> args)
{
    // The closed check comes first, so EOF and RecordCount also fail after Close.
    if (closed_) com::raise(kClosedRecordset);
    const int count = int(rows_.size());
    switch (id) {
    case idMoveFirst:
        ++moveFirstCalls;
        position = 0;
        return {};
    case idMoveNext:
        // With 2 rows, MoveNext moves position 0 to 1 and then to 2 (EOF); a third call raises
        // 3021, so MoveNext never takes position past the row count.
        if (position >= count) com::raise(com::err::user(3021));  // no current record
        ++position;
        return {};
    case idEOF: return Variant(position >= count);
    case idRecordCount: return Variant(int32_t(count));
    // Current rows are 1-based: with 2 rows, position 1 gives 2, and position 2 (EOF) gives -3.
    case idAbsolutePosition: return Variant(int32_t(position < count ? position + 1 : -3));
    case idFields: {
        if (position >= count) com::raise(com::err::user(3021));
        // QStringList::indexOf compares case-sensitively by default, so the column name must match
        // exactly; args[0] must be present.
        const qsizetype column = columns_.indexOf(args[0].toString());
        if (column < 0) com::raise(com::err::user(3265));  // not in the collection
        // Each row must have at least as many cells as there are columns.
        return rows_[size_t(position)][size_t(column)];
    }
    // Closing cannot be undone; no member reopens the recordset.
    case idClose: closed_ = true; return {};
    default: com::raise(com::err::NotSupported);
    }
}

// Each value becomes a one-cell row; the values are moved, not copied.
std::shared_ptr<TableRecordset> recordsOf(const QString& column, std::vector<Variant> values)
{
    std::vector<std::vector<Variant>> rows;
    rows.reserve(values.size());
    for (Variant& v : values) rows.push_back({std::move(v)});
    return std::make_shared<TableRecordset>(QStringList{column}, std::move(rows));
}

// Values run 1..count in a column named "numero"; a count of 0 or less gives an empty table that
// is at EOF from the start.
std::shared_ptr<TableRecordset> numberedRecords(int count)
{
    std::vector<Variant> values;
    for (int i = 1; i <= count; ++i) values.emplace_back(int32_t(i));
    return recordsOf(QStringLiteral("numero"), std::move(values));
}

std::shared_ptr<com::StdFont> arial(double size) { return com::StdFont::create(QStringLiteral("Arial"), size, false); }

RunHost::RunHost(bool zeroEdgePrinter)
{
    // The printer without margins becomes the only configured printer, at index 0.
    if (zeroEdgePrinter) talvex::printing::Printers::configure({testPrinter(QStringLiteral("Sem margens"), 9, 0)}, 0);
    else useOfficePrinters();
    const com::PropertyBag bag =
        bagOf({{"Pagina", 9}, {"UserPapelAtual", false}, {"Titulo", QStringLiteral("Cheques")}});
    // The bag is passed to add, so the report starts with Pagina, UserPapelAtual and Titulo
    // already set.
    report = form.add<ReportMain>(QStringLiteral("Relatorio"), 0, 0, 480, 480, &bag);
    // Subscribed right after the report is added, so handle() receives every event of every later
    // run; the lambda captures this, and the report is a member of RunHost.
    report->events().advise([this](com::DispId id, std::span<Variant> args) { handle(id, args); });
}

RunHost::~RunHost() = default;

ObjectRef RunHost::band(const QString& name, int32_t tipo, int heightTwips,
                        std::initializer_list<std::pair<const char*, Variant>> keys)
{
    com::PropertyBag bag = bagOf(keys);
    // Tipo is written after the caller's keys, so it overrides any Tipo given among them.
    bag.write(QStringLiteral("Tipo"), Variant(tipo));
    form.add<ReportSection>(name, 0, 0, 12000, heightTwips, &bag);
    ObjectRef extender = form.extenderOf(name);
    // A Top beyond every band already placed makes Align 1 dock this band below them, so bands
    // stack in the order band() is called.
    extender->put(u"Top", 60000);  // docks below the bands docked before it
    extender->put(u"Align", Variant::integer(1));
    return extender;
}

std::shared_ptr<ReportField> RunHost::field(const QString& name, const ObjectRef& band, int left, int top,
                                            std::initializer_list<std::pair<const char*, Variant>> keys)
{
    const com::PropertyBag bag = bagOf(keys);
    // Every field gets the same 1200 x 195 box, placed inside the given band.
    return form.add<ReportField>(name, left, top, 1200, 195, &bag, band);
}

std::shared_ptr<PlainControl> RunHost::label(const QString& name, const ObjectRef& band, int left, int top,
                                             const QString& caption, const QString& tag)
{
    // The label's properties are fixed except position, caption and tag; AutoSize is on, so its
    // size can change from 1200 x 195.
    return form.addPlain(QStringLiteral("Label"), name,
                         {{QStringLiteral("Left"), Variant(left)},
                          {QStringLiteral("Top"), Variant(top)},
                          {QStringLiteral("Width"), Variant(1200)},
                          {QStringLiteral("Height"), Variant(195)},
                          {QStringLiteral("Caption"), Variant(caption)},
                          {QStringLiteral("Tag"), Variant(tag)},
                          {QStringLiteral("Visible"), Variant(true)},
                          {QStringLiteral("AutoSize"), Variant(true)},
                          {QStringLiteral("Alignment"), Variant(int32_t(2))},
                          {QStringLiteral("WordWrap"), Variant(false)},
                          {QStringLiteral("ForeColor"), Variant(int32_t(0x80000008u))},
                          {QStringLiteral("Font"), Variant(ObjectRef(arial(10)))}},
                         band);
}

void RunHost::programBands()
{
    // Added top to bottom in this order: page header, detail, total, page footer.
    band(QStringLiteral("Cabecalho"), secCabecalho, 1335);
    const ObjectRef detail = band(QStringLiteral("Detalhe"), secDetalhe, 255);
    band(QStringLiteral("Total"), secTotal, 495);
    band(QStringLiteral("Rodape"), secRodape, 375);
    // The field reads column "numero", which matches the column that numberedRecords builds.
    field(QStringLiteral("Numero"), detail, 120, 15, {{"Campo", QStringLiteral("numero")}});
}

void RunHost::run()
{
    // Only pages and waits are reset; trace, errors and runningAtErro keep growing across runs.
    pages.clear();
    waits = 0;
    ScriptedUser user;
    bool answered = false;  // this wait's answer is given; the next wait comes after a rebuild
    user.everyTurn([this, &answered] {
        // Clearing the flag whenever the preview is not waiting makes the next wait, after a
        // rebuild, get its own answer.
        if (!previewWaiting()) {
            answered = false;
            return;
        }
        // Later turns within the same wait do nothing, so each wait records its pages and answers
        // only once.
        if (answered) return;
        answered = true;
        ++waits;
        auto& preview = forms::Forms::get<frm_Visualizar>();
        FlxFile& store = *preview.core().pageStore();
        // Pages are appended, so after two waits `pages` holds the first wait's pages followed by
        // the second's.
        for (int32_t page = 1; page <= store.LastPage(); ++page) {
            StoredPage stored;
            stored.items = store.pageItems(page);
            for (const PageItemRecord& item : stored.items)
                if (item.kind == ItemKind::Text) stored.texts << store.ReadString(item.textPosition, item.textLength);
            pages.push_back(std::move(stored));
        }
        // atWait runs before the switch and may change answerAtWait, which is read only after it
        // returns.
        if (atWait) atWait(store);
        switch (answerAtWait) {
        case Answer::Close: preview.window()->close(); break;
        case Answer::Print: click(preview, u"cmd_Imprimir"); break;
        case Answer::Save: click(preview, u"cmd_Salvar"); break;
        case Answer::OtherPrinter: {
            auto& printers = preview.control<forms::ComboBox>(u"cmb_Printers");
            // Wraps around: with 2 printers and index 1 selected, (1 + 1) % 2 selects index 0.
            printers.setListIndex((printers.ListIndex() + 1) % printers.ListCount());
            break;
        }
        case Answer::None: break;
        }
    });
    report->Ativar();
}

void RunHost::handle(com::DispId id, std::span<Variant> args)
{
    // Reads the flag at index i, lets the handler change it, and writes it back so the report sees
    // the change; with no handler the value goes back unchanged.
    const auto cancelArg = [&](size_t i, const std::function<void(bool&)>& handler) {
        bool cancelar = args[i].toBool();
        if (handler) handler(cancelar);
        args[i] = Variant(cancelar);
    };
    switch (id) {
    case mainevent::IniciarRelatorio: {
        const bool impressora = args[0].toBool();
        // Tests count these exact trace strings, such as "IniciarRelatorio(True)".
        trace << QStringLiteral("IniciarRelatorio(%1)").arg(impressora ? "True" : "False");
        bool cancelar = args[1].toBool();
        if (onIniciarRelatorio) onIniciarRelatorio(impressora, cancelar);
        args[1] = Variant(cancelar);
        break;
    }
    case mainevent::Continua:
        // Traced with the report's current page, read at the moment the event fires.
        trace << QStringLiteral("Continua(%1)").arg(report->property(MainProp::PaginaAtual).toLong());
        cancelArg(0, onContinua);
        break;
    case mainevent::ImprimiuRegistro:
        trace << QStringLiteral("ImprimiuRegistro");
        cancelArg(0, onImprimiuRegistro);
        break;
    case mainevent::ValidarRegistro: {
        trace << QStringLiteral("ValidarRegistro");
        bool invalido = args[0].toBool(), cancelar = args[1].toBool();
        if (onValidarRegistro) onValidarRegistro(invalido, cancelar);
        args[0] = Variant(invalido);
        args[1] = Variant(cancelar);
        break;
    }
    case mainevent::FormulaGrupo:
        trace << QStringLiteral("FormulaGrupo(%1)").arg(args[0].toByte());
        if (onFormulaGrupo) onFormulaGrupo(args[0].toByte(), args[1]);
        break;
    // FormulaCampo is the only handled event that adds no trace line.
    case mainevent::FormulaCampo:
        if (onFormulaCampo) onFormulaCampo(args[0].toString(), args[1]);
        break;
    case mainevent::IniciarGrupo:
        trace << QStringLiteral("IniciarGrupo(%1)").arg(args[0].toByte());
        if (onIniciarGrupo) onIniciarGrupo(args[0].toByte());
        break;
    case mainevent::Erro:
        trace << QStringLiteral("Erro(%1)").arg(args[0].toLong());
        // errors and runningAtErro are pushed together, so equal indexes describe the same error.
        errors.push_back(args[0].toLong());
        runningAtErro.push_back(report->property(MainProp::EmAndamento).toBool());
        break;
    case mainevent::FormatarControle: {
        ObjectRef controle = args[0].toObject();
        if (onFormatarControle) onFormatarControle(controle, args[1].toString());
        // The handler may replace the control; the replacement is written back to the event's
        // argument.
        args[0] = Variant(controle);
        break;
    }
    default: break;
    }
}

}  // namespace folhara::test
