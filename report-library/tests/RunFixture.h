// A report on a synthetic host form for the run's tests: bands of given heights with their
// controls, a table recordset, the report's events traced in order with handlers a test can
// set, and a user who, whenever the preview window waits, records what its page store holds
// and answers on the window itself (closes it, prints, or picks the next printer).
#pragma once

#include "PropertyBags.h"
#include "SyntheticHost.h"
#include "TestPrinters.h"
#include "controls/ReportField.h"
#include "controls/ReportMain.h"
#include "controls/ReportSection.h"
#include "run/ReportRun.h"
#include "store/FlxFile.h"

#include "com/PropertyBag.h"
#include "com/RuntimeError.h"
#include "com/StdFont.h"

#include <functional>
#include <map>

namespace folhara::test {

// A recordset over a table of rows, answering what the run reads late-bound; once closed,
// every call fails as a closed recordset does.
class TableRecordset : public talvex::com::Object {
public:
    TableRecordset(QStringList columns, std::vector<std::vector<Variant>> rows);
    const talvex::com::TypeInfo& typeInfo() const override;
    Variant invoke(talvex::com::DispId id, talvex::com::InvokeKind kind, std::span<Variant> args) override;
    int position = 0;  // 0-based; rows.size() is EOF
    int moveFirstCalls = 0;

private:
    QStringList columns_;
    std::vector<std::vector<Variant>> rows_;
    bool closed_ = false;
};

// One column of values.
std::shared_ptr<TableRecordset> recordsOf(const QString& column, std::vector<Variant> values);
std::shared_ptr<TableRecordset> numberedRecords(int count);

// What the page store held when every page was built.
struct StoredPage {
    std::vector<PageItemRecord> items;
    QStringList texts;  // the texts of the page's text items, in order
};

class RunHost {
public:
    explicit RunHost(bool zeroEdgePrinter = true);
    ~RunHost();

    // A band docked at the top below the ones before it; Tipo as given, other keys from `bag`.
    ObjectRef band(const QString& name, int32_t tipo, int heightTwips,
                   std::initializer_list<std::pair<const char*, Variant>> keys = {});
    // A report field in a band, its settings from the keys.
    std::shared_ptr<ReportField> field(const QString& name, const ObjectRef& band, int left, int top,
                                       std::initializer_list<std::pair<const char*, Variant>> keys);
    // A plain label in a band.
    std::shared_ptr<PlainControl> label(const QString& name, const ObjectRef& band, int left, int top,
                                        const QString& caption, const QString& tag = {});
    // The program's report: page header 1335, detail 255, total 495, page footer 375 twips.
    void programBands();

    // What the user does each time the preview waits for them (after `atWait`, which may
    // change it; None: what atWait did already answers).
    enum class Answer { Close, Print, Save, OtherPrinter, None };

    // Runs the report; the events go to `trace`.
    void run();

    SyntheticForm form{true};
    std::shared_ptr<ReportMain> report;
    QStringList trace;
    std::vector<StoredPage> pages;  // as the store held them at the preview's wait
    Answer answerAtWait = Answer::Close;
    std::function<void(FlxFile& store)> atWait;  // the preview's store, before the answer
    int waits = 0;
    std::vector<int32_t> errors;
    std::vector<bool> runningAtErro;

    // Handlers a test sets; each gets the event's arguments (by-reference ones may be set).
    std::function<void(bool impressora, bool& cancelar)> onIniciarRelatorio;
    std::function<void(bool& cancelar)> onContinua;
    std::function<void(bool& invalido, bool& cancelar)> onValidarRegistro;
    std::function<void(bool& cancelar)> onImprimiuRegistro;
    std::function<void(int ordem, Variant& valor)> onFormulaGrupo;
    std::function<void(const QString& campo, Variant& valor)> onFormulaCampo;
    std::function<void(int ordem)> onIniciarGrupo;
    std::function<void(ObjectRef& controle, const QString& valor)> onFormatarControle;

private:
    void handle(talvex::com::DispId id, std::span<Variant> args);
};

std::shared_ptr<talvex::com::StdFont> arial(double size = 8.25);

}  // namespace folhara::test
