// The shared routines: padding, the CPF/CNPJ mask, the report error messages, combo
// completion and choice by key, clearing a form by control type, filling a list, record
// navigation and deleting one row.
#include "ProgramFixture.h"

#include "DataEnvironment.h"
#include "Registros.h"
#include "Tramex.h"

#include "DataFixture.h"
#include "FormsTesting.h"
#include "data/DataErrors.h"
#include "data/Recordset.h"
#include "forms/FailureGuard.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"

#include <QDate>

using namespace talvex;
using namespace cheques;
using cheques::testing::ProgramTest;
using talvex::forms::testing::MessageBoxRecorder;
using talvex::forms::testing::ScriptedForm;

// Adds nothing to ProgramTest; it only gathers these tests under one name.
class Routines : public ProgramTest {};

TEST_F(Routines, ZerosEsquerdaPadsToEightCharacters)
{
    // Shorter inputs are padded on the left with '0' up to eight characters, whatever the
    // characters are, so "" becomes eight zeros and "ab" becomes "000000ab". Inputs of eight or
    // more come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"", "00000000"},         {"7", "00000007"},          {"1234567", "01234567"},
        {"12345678", "12345678"}, {"123456789", "123456789"}, {"ab", "000000ab"},
    };
    // The input is streamed after the check so a failing case names itself.
    for (const auto& [in, out] : cases) EXPECT_EQ(ZerosEsquerda(in), out) << in;
}

TEST_F(Routines, FormatarCGCByLengthAndTirarMascaraCGCGivesTheDigitsBack)
{
    struct Case {
        const char* in;
        const char* out;
        bool message;
    };
    // Eleven characters take the CPF mask and fourteen take the CNPJ mask. An empty or
    // one-character input returns "" without a box. Any other length returns "" and shows exactly
    // one message.
    const Case cases[] = {
        {"12345678901", "123.456.789-01", false},
        {"12345678000199", "12.345.678/0001-99", false},
        {"abcdefghijk", "abc.def.ghi-jk", false},  // only the length is checked
        {"", "", false},
        {"1", "", false},
        {"123", "", true},
        {"123456789012", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // A new recorder for each case, so the count covers only this call to FormatarCGC.
        MessageBoxRecorder boxes;
        const QString shown = FormatarCGC(c.in);
        EXPECT_EQ(shown, c.out);
        // ASSERT rather than EXPECT, so last() is never read when no box was shown.
        ASSERT_EQ(boxes.count(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(boxes.last().prompt, "CGC/CPF Inválido !");
            EXPECT_EQ(boxes.last().title, "Mensagem");
            EXPECT_EQ(boxes.last().buttons, 0);
        } else if (!shown.isEmpty()) {
            EXPECT_EQ(TirarMascaraCGC(shown), c.in);
        }
    }
    // A 13-character and a 17-character string, neither of them the length of a mask, come back as
    // given.
    EXPECT_EQ(TirarMascaraCGC("1234567890123"), "1234567890123");
    EXPECT_EQ(TirarMascaraCGC("ab-cd/ef.gh-ij+kl"), "ab-cd/ef.gh-ij+kl");
    // Fourteen characters is the masked CPF length. The characters at the separator positions are
    // dropped whatever they are: "xxx-yyy-zzz-ww" loses its three dashes and leaves "xxxyyyzzzww".
    EXPECT_EQ(TirarMascaraCGC("xxx-yyy-zzz-ww"), "xxxyyyzzzww");  // by position, nothing tested
}

TEST_F(Routines, ErroRelatorioShowsTheFixedTextsWithTheirIcons)
{
    const QString base = "Erro não previsto:";
    struct Case {
        int32_t number;
        QString text;
        int icon;
    };
    // User codes 1001 to 1007 map to fixed texts, and 1003 to 1005 share one text. Other numbers
    // get the base text, the number, CRLF and a description. 91 and 0 show the Critical icon,
    // while an unknown user-range number keeps Information.
    const Case cases[] = {
        {com::err::user(1001), "É necessário existir uma impressora instalada no Windows.", forms::vb::Information},
        {com::err::user(1002), "Não há registros a imprimir.", forms::vb::Information},
        {com::err::user(1003), "Erro na configuração interna do relatório.", forms::vb::Information},
        {com::err::user(1004), "Erro na configuração interna do relatório.", forms::vb::Information},
        {com::err::user(1005), "Erro na configuração interna do relatório.", forms::vb::Information},
        {com::err::user(1006), "A página configurada para o relatório não possuí espaço suficiente para a impressão.",
         forms::vb::Information},
        {com::err::user(1007), "Já existe um relatório em andamento.", forms::vb::Information},
        {91, base + "91\r\n" + com::standardErrorText(91), forms::vb::Critical},
        {0, base + "0\r\nApplication-defined or object-defined error", forms::vb::Critical},
        // Not a report code: the number and a description rather than an empty box.
        {com::err::user(2000),
         base + QString::number(com::err::user(2000)) + "\r\nApplication-defined or object-defined error",
         forms::vb::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        MessageBoxRecorder boxes;
        // Every case shows exactly one box titled "Impressão". The buttons value carries the icon.
        ErroRelatorio(c.number);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().prompt, c.text);
        EXPECT_EQ(boxes.last().title, "Impressão");
        EXPECT_EQ(boxes.last().buttons, c.icon);
    }
}

TEST_F(Routines, ErroRelatorioAddsTheDescriptionOfTheErrorBeingHandled)
{
    MessageBoxRecorder boxes;
    // Stands for the error being handled when the report fails; its description is added to the
    // message.
    const com::RuntimeError atual(3021, "Nenhum registro atual.");
    ErroRelatorio(91, &atual);
    // For 91 the current error's description follows the standard text after another CRLF.
    EXPECT_EQ(boxes.last().prompt,
              "Erro não previsto:91\r\n" + com::standardErrorText(91) + "\r\nNenhum registro atual.");
    ErroRelatorio(com::err::user(1234), &atual);
    // For a user-range number it takes the place of the generic "Application-defined" line, and
    // the icon stays Information.
    EXPECT_EQ(boxes.last().prompt,
              "Erro não previsto:" + QString::number(com::err::user(1234)) + "\r\nNenhum registro atual.");
    EXPECT_EQ(boxes.last().icon(), forms::vb::Information);
}

namespace {
// One control of each type that LimparCampos treats. The combo's two items share the prefix "AL"
// and carry keys 10 and 20, the text box starts as "Fulano", and the check box starts checked.
const char* kEntryForm =
    R"({"name": "FrmRotinas", "caption": "Rotinas", "clientWidth": 6000, "clientHeight": 4000, "controls": [
    {"type": "Label", "name": "lblNome", "caption": "Nome", "left": 120, "top": 120, "width": 900, "height": 255},
    {"type": "TextBox", "name": "txtNome", "text": "Fulano", "left": 1080, "top": 120, "width": 3000, "height": 315, "tabIndex": 1},
    {"type": "ComboBox", "name": "cmbBanco", "style": 0, "items": ["ALFA", "ALTO"], "itemData": [10, 20],
     "left": 1080, "top": 540, "width": 3000, "height": 315, "tabIndex": 2},
    {"type": "CheckBox", "name": "chkDescontar", "caption": "Descontar", "value": 1, "left": 1080, "top": 960, "width": 1800, "height": 255, "tabIndex": 3},
    {"type": "DTPicker", "name": "dtpData", "left": 1080, "top": 1320, "width": 1800, "height": 315, "tabIndex": 4},
    {"type": "MaskedEdit", "name": "txtCep", "mask": "#####-###", "left": 1080, "top": 1740, "width": 1800, "height": 315, "tabIndex": 5},
    {"type": "ListBox", "name": "lstNomes", "left": 1080, "top": 2160, "width": 1800, "height": 900, "tabIndex": 6}
]})";
}  // namespace

TEST_F(Routines, AutoCompletarCompletesTheTypedPrefixFromTheList)
{
    ScriptedForm form(QString::fromUtf8(kEntryForm));
    auto& cmb = form.control<forms::ComboBox>(u"cmbBanco");
    // The key goes into AutoCompletar by reference and is written back into the event argument, so
    // whatever it changes reaches the combo's own key handling.
    form.handle("cmbBanco", "KeyPress", [&](std::span<com::Variant> args) {
        int16_t key = args[0].toInteger();
        AutoCompletar(cmb, key);
        args[0] = com::Variant::integer(key);
    });
    // Shown and active so the typed keys reach the focused combo.
    forms::testing::showActive(form);
    cmb.setText("");
    cmb.SetFocus();

    struct Step {
        const char* typed;
        const char* text;
        const char* selected;
        int listIndex;
    };
    // "a" matches ALFA regardless of case and selects the completed tail "LFA". Typing "l"
    // replaces that selection, still giving "AL". "t" makes "ALT", which completes to ALTO. "x"
    // makes "ALTx", which matches nothing: the text stays as typed with nothing selected.
    const Step steps[] = {{"a", "ALFA", "LFA", 0}, {"l", "ALFA", "FA", 0}, {"t", "ALTO", "O", 1}, {"x", "ALTx", "", 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        forms::testing::typeText(s.typed);
        EXPECT_EQ(cmb.Text(), s.text);
        EXPECT_EQ(cmb.SelText(), s.selected);
        // The list index is checked only when a completion selected some text.
        if (*s.selected) {
            EXPECT_EQ(cmb.ListIndex(), s.listIndex);
        }
    }
}

TEST_F(Routines, ProcurarComboSelectsTheFirstItemBeginningWithTheText)
{
    ScriptedForm form(QString::fromUtf8(kEntryForm));
    auto& cmb = form.control<forms::ComboBox>(u"cmbBanco");
    cmb.setText("");
    // The search ignores case, takes the first item that begins with the text, and sets ListIndex
    // and Text. When nothing matches it returns false and leaves the box as it was.
    EXPECT_TRUE(ProcurarCombo(cmb, "alt"));
    EXPECT_EQ(cmb.ListIndex(), 1);
    EXPECT_EQ(cmb.Text(), "ALTO");
    cmb.setListIndex(-1);
    cmb.setText("");
    EXPECT_FALSE(ProcurarCombo(cmb, "B"));
    EXPECT_EQ(cmb.ListIndex(), -1);
    EXPECT_EQ(cmb.Text(), "");

    // The text before the caret leads the search; what follows the caret does not count.
    cmb.setText("alZZ");
    cmb.setSelStart(2);
    EXPECT_TRUE(ProcurarCombo(cmb, "t"));
    EXPECT_EQ(cmb.ListIndex(), 1);
    EXPECT_EQ(cmb.Text(), "ALTO");
    cmb.setText("ZZ");
    cmb.setSelStart(0);
    // With the caret at 0 the key is just "al", and the first match, ALFA, wins.
    EXPECT_TRUE(ProcurarCombo(cmb, "al"));
    EXPECT_EQ(cmb.Text(), "ALFA");
    cmb.setText("B");
    cmb.setSelStart(1);
    // "B" + "al" = "Bal" matches no item, so the text "B" is left in place.
    EXPECT_FALSE(ProcurarCombo(cmb, "al"));
    EXPECT_EQ(cmb.Text(), "B");
}

TEST_F(Routines, SelecionarPorCodigoChoosesByKeyAndEmptiesTheBoxForAnUnknownKey)
{
    ScriptedForm form(QString::fromUtf8(kEntryForm));
    auto& cmb = form.control<forms::ComboBox>(u"cmbBanco");
    // Index 2 gets the same text as index 0 but key 30. Choosing 30 must land on index 2, which
    // shows that the choice goes by ItemData, not by text.
    cmb.AddItem("ALFA");  // a namesake of the first item, with another key
    cmb.setItemData(cmb.NewIndex(), 30);
    // The caret and the text left in the box play no part.
    cmb.setText("AL");
    cmb.setSelStart(2);
    struct Case {
        int32_t codigo;
        int index;
        const char* texto;
    };
    // An unknown key such as 99 sets ListIndex to -1 and empties the text.
    for (const Case& k : {Case{30, 2, "ALFA"}, Case{10, 0, "ALFA"}, Case{20, 1, "ALTO"}, Case{99, -1, ""}}) {
        SCOPED_TRACE(k.codigo);
        SelecionarPorCodigo(cmb, k.codigo);
        EXPECT_EQ(cmb.ListIndex(), k.index);
        EXPECT_EQ(cmb.Text(), k.texto);
    }
}

TEST_F(Routines, LimparCamposResetsEachInputByItsTypeAndLeavesTheRest)
{
    ScriptedForm form(QString::fromUtf8(kEntryForm));
    auto& cmb = form.control<forms::ComboBox>(u"cmbBanco");
    cmb.setListIndex(1);
    auto& picker = form.control<forms::DTPicker>(u"dtpData");
    picker.setDate(QDate(2001, 2, 3));
    form.control<forms::MaskedEdit>(u"txtCep").setText("01310-100");
    auto& lst = form.control<forms::ListBox>(u"lstNomes");
    lst.AddItem("um");
    lst.setListIndex(0);

    // Text and masked boxes are emptied, the combo loses its selection and text but keeps its
    // items, the check box is unchecked, and the date picker goes to today. The label and the list
    // box are left as they were.
    LimparCampos(form);
    EXPECT_EQ(form.control<forms::TextBox>(u"txtNome").Text(), "");
    EXPECT_EQ(cmb.ListIndex(), -1);
    EXPECT_EQ(cmb.Text(), "");
    EXPECT_EQ(cmb.ListCount(), 2);
    EXPECT_EQ(form.control<forms::CheckBox>(u"chkDescontar").Value(), forms::vb::Unchecked);
    EXPECT_EQ(picker.date(), QDate::currentDate());
    EXPECT_EQ(form.control<forms::MaskedEdit>(u"txtCep").Text(), "");
    EXPECT_EQ(form.control<forms::Label>(u"lblNome").Caption(), "Nome");
    EXPECT_EQ(lst.ListCount(), 1);
    EXPECT_EQ(lst.ListIndex(), 0);
}

TEST_F(Routines, PreencherComboListsByNameWithTheKeysAsItemData)
{
    cheques::fixture::DataFixture fx;
    const int32_t zeta = fx.addBank(1, "Zeta");
    const int32_t alfa = fx.addBank(2, "alfa");
    const int32_t meio = fx.addBank(3, "Meio");
    data::Recordset rs;
    rs.Open("bancos", fx.connection(), data::adOpenDynamic, data::adLockOptimistic);
    ScriptedForm form(QString::fromUtf8(kEntryForm));
    auto& cmb = form.control<forms::ComboBox>(u"cmbBanco");

    // Items are ordered by the display field without regard to case ("alfa", "Meio", "Zeta"), and
    // each item's ItemData is the key field. Nothing is selected, and the recordset is left sorted
    // by that field and at EOF.
    PreencherCombo(cmb, rs, "nome", "codigo");
    ASSERT_EQ(cmb.ListCount(), 3);
    EXPECT_EQ(cmb.List(0), "alfa");
    EXPECT_EQ(cmb.List(1), "Meio");
    EXPECT_EQ(cmb.List(2), "Zeta");
    EXPECT_EQ(cmb.ItemData(0), alfa);
    EXPECT_EQ(cmb.ItemData(1), meio);
    EXPECT_EQ(cmb.ItemData(2), zeta);
    EXPECT_EQ(cmb.ListIndex(), -1);
    EXPECT_EQ(rs.Sort(), "nome");
    EXPECT_TRUE(rs.Eof());

    // A filter already on the recordset is kept: only the one matching row is listed. The same
    // routine also fills a ListBox.
    rs.setFilter(QStringLiteral("codigo=%1").arg(meio));  // what another form left behind
    PreencherCombo(form.control<forms::ListBox>(u"lstNomes"), rs, "nome", "codigo");
    EXPECT_EQ(form.control<forms::ListBox>(u"lstNomes").ListCount(), 1);
}

TEST_F(Routines, NavegarMovesAsTheFourButtonsAndStaysOnTheRowsAtEitherEnd)
{
    cheques::fixture::DataFixture fx;
    data::Recordset vazio;
    vazio.Open("bancos", fx.connection(), data::adOpenDynamic, data::adLockOptimistic);
    // On an empty recordset every button returns false.
    for (int16_t botao : {0, 1, 2, 3}) EXPECT_FALSE(Navegar(vazio, botao)) << botao;

    for (const char* nome : {"A", "B", "C"}) fx.addBank(1, nome);
    data::Recordset rs;
    rs.Open("bancos", fx.connection(), data::adOpenDynamic, data::adLockOptimistic);
    rs.setSort("nome");
    rs.MoveFirst();
    struct Passo {
        int16_t botao;
        const char* linha;
    };
    // Button 0 goes to the first row, 1 to the previous, 2 to the next and 3 to the last. Any
    // other number stays put, and moving past either end stays on the end row.
    const Passo passos[] = {
        {1, "A"}, {2, "B"}, {2, "C"}, {2, "C"},  // the next one after the last stays on the last
        {7, "C"}, {1, "B"}, {1, "A"}, {1, "A"},  // an unknown button does not move; nor previous at the first
        {3, "C"}, {0, "A"},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.botao);
        // Navegar returns true even when it did not move, and the recordset never rests on BOF or
        // EOF.
        EXPECT_TRUE(Navegar(rs, p.botao));
        ASSERT_FALSE(rs.Bof() || rs.Eof());
        EXPECT_EQ(rs.value(u"nome").toString(), p.linha);
    }
}

TEST_F(Routines, ExcluirRegistroDeletesTheRowByKeyWithQuotesKeptAsText)
{
    // Numbers are written as " = n". Text is written as " ='...'" with each single quote doubled,
    // so "O'Brien" becomes 'O''Brien'.
    EXPECT_EQ(excluirRegistroSql("Cheques", "lancamento", 42, false), "select * from Cheques where lancamento = 42");
    EXPECT_EQ(excluirRegistroSql("bancos", "nome", "O'Brien", true), "select * from bancos where nome ='O''Brien'");
    EXPECT_EQ(excluirRegistroSql("cheques", "lancamento", 2147483647, false),
              "select * from cheques where lancamento = 2147483647");

    cheques::fixture::DataFixture fx;
    const int32_t obrien = fx.addBank(1, "Banco d'Oeste");
    // "Banco d" is exactly the text before the quote in the first name, so only whole-value
    // matching keeps this row.
    fx.addBank(2, "Banco d");
    fx.addBank(3, "Outro");
    const auto countBanks = [&] {
        data::Recordset rs;
        rs.Open("select * from bancos", fx.connection(), data::adOpenStatic, data::adLockReadOnly);
        return rs.RecordCount();
    };

    ExcluirRegistro("bancos", "nome", "Banco d'Oeste", true, fx.connection());
    EXPECT_EQ(countBanks(), 2);
    data::Recordset gone;
    gone.Open(QStringLiteral("select * from bancos where codigo = %1").arg(obrien), fx.connection(), data::adOpenStatic,
              data::adLockReadOnly);
    EXPECT_TRUE(gone.Eof());

    // A value that is no number deletes nothing.
    try {
        // With text off, a value that is not a number raises TypeMismatch and the count stays at
        // 2.
        ExcluirRegistro("bancos", "codigo", "1 or 1=1", false, fx.connection());
        ADD_FAILURE() << "no error";
    } catch (const com::RuntimeError& e) {
        EXPECT_EQ(e.number(), com::err::TypeMismatch);
    }
    EXPECT_EQ(countBanks(), 2);

    // No such row: the failure reaches the general reporting, nothing is deleted.
    try {
        // A key with no row raises NoCurrentRecord to the caller instead of ending quietly.
        ExcluirRegistro("bancos", "codigo", 9999, false, fx.connection());
        ADD_FAILURE() << "no error";
    } catch (const com::RuntimeError& e) {
        EXPECT_EQ(e.number(), data::err::NoCurrentRecord);
    }
    EXPECT_EQ(countBanks(), 2);
}

TEST_F(Routines, LargeEntryNumbersArePickedExactlyAndWrittenAsDigits)
{
    // 16777217 is 2^24 + 1, the first integer a single-precision float cannot hold. It must format
    // with all its digits.
    LancamentoSelecionado = 16777217;  // past what a single-precision float holds
    EXPECT_EQ(QStringLiteral("lancamento=%1").arg(LancamentoSelecionado), "lancamento=16777217");
    LancamentoSelecionado = 2147483647;
    EXPECT_EQ(QString::number(LancamentoSelecionado), "2147483647");
}

TEST_F(Routines, EnterComoTabQueuesATabOnlyForEnter)
{
    ScriptedForm form(QString::fromUtf8(kEntryForm));
    forms::testing::showActive(form);
    auto& nome = form.control<forms::TextBox>(u"txtNome");
    nome.SetFocus();
    // 65 is not Enter, so it returns false and the focus stays put after the queue is settled.
    EXPECT_FALSE(EnterComoTab(65));
    forms::testing::settle();
    EXPECT_EQ(form.ActiveControl(), &nome);
    // Enter returns true, and the queued Tab moves the focus to the next tab index, which is
    // cmbBanco.
    EXPECT_TRUE(EnterComoTab(13));
    forms::testing::settle();
    EXPECT_EQ(form.ActiveControl(), &form.control(u"cmbBanco"));
}

TEST_F(Routines, ARollbackHookUndoesTheOpenTransactionOfAutomacaoWhenAHandlerFails)
{
    cheques::fixture::DataFixture fx;
    // CaminhoDados must point at the fixture folder before abrir() opens the data environment.
    CaminhoDados = fx.folder();
    dbconectar().abrir();
    auto& rs = *dbconectar().rsBancos;
    MessageBoxRecorder boxes;
    // The lambda opens a transaction, saves a row and then raises Overflow. FailureGuard::run
    // catches the error, shows one box and returns false.
    const bool ok = forms::FailureGuard::run([&] {
        dbconectar().Automacao.BeginTrans();
        rs.AddNew();
        rs.setValue(u"cod_banco", 341);
        rs.setValue(u"nome", "Meio feito");
        rs.Update();
        com::raise(com::err::Overflow);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(boxes.count(), 1);
    // The transaction level drops back to 0, and a separate recordset on the fixture connection
    // finds no "Meio feito" row, so the saved row was rolled back.
    EXPECT_EQ(dbconectar().Automacao.transactionLevel(), 0);
    data::Recordset check;
    check.Open("select * from bancos where nome='Meio feito'", fx.connection(), data::adOpenStatic,
               data::adLockReadOnly);
    EXPECT_TRUE(check.Eof());
}
