// A fixture for the cheque forms: the three control libraries registered in the test's own
// registry, a database of the four tables with a few banks and customers, the data environment
// opened on it, and reading back with plain SQL; FormTest drives one form as the clerk does
// (its controls by name, clicks, focus, Enter, typing, choosing a name in a combo box) and
// checks its warnings (the required fields in order, a save that failed).
#pragma once

#include "ProgramFixture.h"

#include "DataFixture.h"
#include "FormsTesting.h"
#include "com/Currency.h"
#include "forms/Form.h"
#include "forms/Forms.h"
#include "forms/Services.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"
#include "testsupport/TestHelpers.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <span>
#include <utility>

namespace cheques::testing {

// The words the program's form tests are written in; `using namespace cheques::testing` brings
// them with the fixtures.
using talvex::com::Currency;
using talvex::forms::CheckBox;
using talvex::forms::ComboBox;
using talvex::forms::DTPicker;
using talvex::forms::Forms;
using talvex::forms::Label;
using talvex::forms::ListView;
using talvex::forms::TextBox;
using talvex::forms::testing::MessageBoxRecorder;
using talvex::forms::testing::ModalDriver;
using talvex::forms::testing::pressKey;
using talvex::forms::testing::settle;
using talvex::forms::testing::typeText;

class ChequeFormsTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the data environment once the rows a test needs are in.
    void abrir();
    // Each row of the statement's result as its columns joined by "|" (NULL as "<null>").
    QStringList sql(const QString& statement) const;
    int count(const QString& table) const;
    // Runs statements straight on the file, as another program would (triggers included).
    void sqlDireto(const QString& statements) const;

    // A click with the mouse on a control, then what it queued.
    static void clicar(talvex::forms::Control& control);
    // The focus moved into a control, as by a click into it.
    static void focar(talvex::forms::Control& control);
    // Types into a box and leaves it with Tab.
    static void digitar(talvex::forms::Control& campo, const QString& texto);
    // Waits (with a generous cap, never a fixed time) until the control holds the focus in the
    // active window, as it does by the time the clerk's hand reaches it.
    static void esperarFoco(talvex::forms::Control& control);
    // The hint panel of the main window's status bar.
    static QString dica();
    // A click with the mouse on a row of a list view (counted from 1).
    static void clicarLinha(talvex::forms::ListView& lista, int linha);
    // Enter pressed in the active window, then what it queued.
    static void enter();

    // In the cheque list (shown modally): shows one customer's cheques and picks the first by
    // two clicks on it. Returns how many rows the list showed.
    static int escolherCheque(talvex::forms::Form& lista, const QString& cliente);

    // The last box shown is the question before a delete (title "Exclusão", Yes and No, critical
    // icon).
    static ::testing::AssertionResult perguntouExclusao(const MessageBoxRecorder& boxes);
    // The one warning a failed save shows: its text begins with `inicio`, its title is
    // "Advertência", and no transaction was left open.
    static ::testing::AssertionResult falhaAvisada(const MessageBoxRecorder& boxes, const QString& inicio);

    // Rows another program wrote, one per date of the period table below (in `coluna` of
    // `tabela`, cheques or semfundos), with plain SQL: numbers "D01", "D02" ... and amounts 1,00,
    // 2,00 ... in the table's order. The numbers of those the period takes, and of the others.
    struct DatasDeOutroPrograma {
        QStringList dentro, fora;
    };
    DatasDeOutroPrograma gravarDatasEmVoltaDeDezembro(const QString& tabela, const QString& coluna, int32_t cliente,
                                                      int32_t banco) const;

    std::unique_ptr<cheques::fixture::DataFixture> fx;
};

// The period from 01/12/2026 to 31/12/2026 and dates around both of its ends in every form the
// program reads, as other programs write them: just outside, exactly at and just inside.
inline const QDate kDezembroInicio(2026, 12, 1), kDezembroFim(2026, 12, 31);
struct DataEmVolta {
    const char* guardada;
    bool noPeriodo;  // both days included, the last one whole
};
inline constexpr DataEmVolta kDatasEmVoltaDeDezembro[] = {
    {"2026-11-30", false},      {"2026-11-30 23:59", false},   {"2026-11-30T23:59:59", false},
    {"2026-12-01", true},       {"2026-12-01 00:00", true},    {"2026-12-01 00:00:00", true},
    {"2026-12-01T00:00", true}, {"2026-12-01T00:00:00", true}, {"2026-12-01T00:01", true},
    {"2026-12-31T23:58", true}, {"2026-12-31", true},          {"2026-12-31T00:00", true},
    {"2026-12-31 12:00", true}, {"2026-12-31T23:59:59", true}, {"2026-12-31 23:59:59", true},
    {"2027-01-01", false},      {"2027-01-01T00:00", false},   {"2027-01-01 00:00:00", false},
};

// An amount in reais, and a day as the database stores a date without its time.
inline talvex::com::Currency reais(double valor) { return talvex::com::Currency::fromDouble(valor); }
inline QString dia(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")); }

// An ordinary cheque of `cliente` on `banco`: no. 100 of branch "0001", 150,00 issued 05/01/2026
// and due 04/02/2026, to be discounted; a test changes what it is about.
inline cheques::fixture::ChequeRow chequeComum(int32_t cliente, int32_t banco)
{
    cheques::fixture::ChequeRow r;
    r.cliente = cliente;
    r.banco = banco;
    r.numero = QStringLiteral("100");
    r.data = talvex::com::Date::fromDate(QDate(2026, 1, 5));
    r.bompara = talvex::com::Date::fromDate(QDate(2026, 2, 4));
    r.valor = reais(150);
    r.agencia = QStringLiteral("0001");
    r.descontar = true;
    return r;
}

// One step of a form's validation: what is filled in before Save is clicked, the warning then
// shown and the field that gets the focus.
struct PassoValidacao {
    std::function<void()> preencher;
    const char* mensagem;
    const char16_t* foco;
};

// One program form over the fixture's database, driven as the clerk drives it.
template <class F>
class FormTest : public ChequeFormsTest {
protected:
    static F& form() { return talvex::forms::Forms::get<F>(); }
    // Opens the data environment once the rows a test needs are in, and shows the form as the
    // active window.
    F& abrirForm()
    {
        abrir();
        F& f = form();
        talvex::forms::testing::showActive(f);
        return f;
    }
    template <class T = talvex::forms::Control>
    static T& c(const char16_t* nome, int index = -1)
    {
        return form().template control<T>(nome, index);
    }
    static QString ativo() { return form().ActiveControl()->Name(); }

    using ChequeFormsTest::clicar;
    using ChequeFormsTest::focar;
    static void clicar(const char16_t* nome, int index = -1) { clicar(c(nome, index)); }
    static void focar(const char16_t* nome) { focar(c(nome)); }
    using ChequeFormsTest::digitar;
    static void digitar(const char16_t* campo, const QString& texto) { digitar(c(campo), texto); }
    // Chooses in a combo box by typing a name's beginning, and leaves the box.
    static void escolher(const char16_t* combo, const QString& prefixo) { digitar(combo, prefixo); }

    // Clicks the navigation buttons in turn; after each, the hidden entry box holds the entry
    // number expected.
    static void navegar(std::span<const std::pair<int, int32_t>> passos)
    {
        for (const auto& [botao, lancamento] : passos) {
            SCOPED_TRACE(botao);
            clicar(u"btnNavegacao", botao);
            EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), QString::number(lancamento));
        }
    }

    // With the focus in the remarks and something typed there, a click on "Novo" or "Sair" only
    // moves the focus to Save: the form stays, and the customer and the remarks stay as typed.
    void cliqueDasObservacoesSoLevaAoSalvar(const char16_t* cliente, const QString& nome, const char* texto)
    {
        for (const char16_t* botao : {u"cmdNovo", u"cmdsair"}) {
            SCOPED_TRACE(QString::fromUtf16(botao).toStdString());
            focar(u"txtobservacao");
            talvex::forms::testing::typeText(QString::fromLatin1(texto));
            clicar(botao);
            EXPECT_TRUE(form().isLoaded());
            EXPECT_EQ(ativo(), "CmdIncluir");
            EXPECT_EQ(c<talvex::forms::ComboBox>(cliente).Text(), nome);
            EXPECT_EQ(c<talvex::forms::TextBox>(u"txtobservacao").Text(), QString::fromLatin1(texto));
            c<talvex::forms::TextBox>(u"txtobservacao").setText(QString());
        }
    }

    // Fills each step in turn and clicks `salvar`: each shows its one warning (title
    // "Advertência", exclamation icon), leaves the focus on its field, and `tabela` stays empty.
    void validarEmOrdem(std::span<const PassoValidacao> passos, const char16_t* salvar, const QString& tabela)
    {
        for (const PassoValidacao& p : passos) {
            SCOPED_TRACE(p.mensagem);
            p.preencher();
            talvex::forms::testing::MessageBoxRecorder boxes;
            clicar(salvar);
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().prompt, QString::fromUtf8(p.mensagem));
            EXPECT_EQ(boxes.last().title, "Advertência");
            EXPECT_EQ(boxes.last().buttons, talvex::forms::vb::Exclamation);
            EXPECT_EQ(ativo(), QString::fromUtf16(p.foco));
            EXPECT_EQ(count(tabela), 0);
        }
    }
};

// Registers the money box, control pack and report libraries once per test program.
void registerLibraries();

}  // namespace cheques::testing
