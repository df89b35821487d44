// A save by the Save button's access key (Alt+S) while the caret is still in a money box saves
// the amount typed, not the one the box held before: in the cheque entry, the bounced cheques
// and the customer's credit limit, read back with plain SQL. The same when Enter (as Tab) and
// Alt+S were typed ahead, both waiting in the queue.
#include "ChequeFormsFixture.h"

#include "FrmCliFor.h"
#include "FrmLancarCheques.h"
#include "FrmLancasSFundos.h"
#include "proxies/KavenumProxy.h"

#include "FormsTesting.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTest>

using namespace talvex;
using namespace cheques;
using namespace cheques::testing;

namespace {

// How the clerk ends the typing before Alt+S.
enum class Depois {
    Nada,   // the caret stays in the box
    Enter,  // Enter (as Tab) and Alt+S typed ahead, both queued
};

// Types an amount into the focused money box (replacing what it shows), then saves with Alt+S.
void digitarESalvar(forms::Control& caixa, const QString& quantia, Depois depois)
{
    caixa.SetFocus();
    settle();
    auto* linha = caixa.widget()->findChild<QLineEdit*>();
    ASSERT_NE(linha, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), linha);
    linha->selectAll();
    typeText(quantia);
    if (depois == Depois::Enter) {
        // Enter becomes a Tab that waits in the queue; Alt+S comes before it is handled.
        QTest::keyClick(linha, Qt::Key_Return);
        QTest::keyClick(linha, Qt::Key_S, Qt::AltModifier);
        settle();
        return;
    }
    pressKey(Qt::Key_S, Qt::AltModifier);
    settle();
}

}  // namespace

class SalvarPorTeclaCheque : public FormTest<FrmLancarCheques> {};

TEST_F(SalvarPorTeclaCheque, AltSWithTheCaretInTheAmountSavesTheTypedAmount)
{
    const int32_t bb = fx->addBank(1, "BANCO DO BRASIL");
    const int32_t maria = fx->addCustomer("MARIA DA SILVA", reais(5000));
    const int32_t id = fx->addCheque(chequeComum(maria, bb));
    auto& f = abrirForm();
    struct Caso {
        Depois depois;
        const char* digitado;
        const char* gravado;
    };
    for (const Caso& k : {Caso{Depois::Nada, "250", "250"}, Caso{Depois::Enter, "275,5", "275.5"}}) {
        SCOPED_TRACE(k.digitado);
        f.Mostrar(id);
        MessageBoxRecorder boxes;
        digitarESalvar(c(u"txtvalor"), QString::fromLatin1(k.digitado), k.depois);
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(sql(QStringLiteral("select valor from cheques where lancamento=%1").arg(id)),
                  QStringList{QString::fromLatin1(k.gravado)});
        EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), "");  // saved and cleared for the next cheque
    }

    // A new cheque whose only amount is the one being typed passes the check for an amount.
    escolher(u"txtNome", "ma");
    escolher(u"txtbanco", "ban");
    c<TextBox>(u"txtnumero").setText("200");
    MessageBoxRecorder boxes;
    digitarESalvar(c(u"txtvalor"), "80", Depois::Nada);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(sql("select valor from cheques where numero='200'"), QStringList{"80"});
}

class SalvarPorTeclaSemFundos : public FormTest<FrmLancasSFundos> {};

TEST_F(SalvarPorTeclaSemFundos, AltSWithTheCaretInTheAmountSavesTheTypedAmount)
{
    const int32_t bb = fx->addBank(1, "BANCO DO BRASIL");
    const int32_t padaria = fx->addCustomer("PADARIA", reais(5000));
    const int32_t id = fx->addBounced(chequeComum(padaria, bb));
    abrirForm();
    for (const auto& [depois, digitado, gravado] :
         {std::tuple{Depois::Nada, "250", "250"}, std::tuple{Depois::Enter, "12,34", "12.34"}}) {
        SCOPED_TRACE(digitado);
        clicar(u"btnNavegacao", 0);
        ASSERT_EQ(c<TextBox>(u"txtlancamento").Text(), QString::number(id));
        MessageBoxRecorder boxes;
        digitarESalvar(c(u"txtvalor"), QString::fromLatin1(digitado), depois);
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(sql(QStringLiteral("select valor from semfundos where lancamento=%1").arg(id)),
                  QStringList{QString::fromLatin1(gravado)});
    }
}

class SalvarPorTeclaCliente : public FormTest<FrmCliFor> {};

TEST_F(SalvarPorTeclaCliente, AltSWithTheCaretInTheCreditLimitSavesTheTypedLimit)
{
    fx->addCustomer("CONSUMIDOR");  // code 1, the sister system's own, which the register never writes
    const int32_t id = fx->addCustomer("ANA", reais(1500));
    abrirForm();
    for (const auto& [depois, digitado, gravado] :
         {std::tuple{Depois::Nada, "2500", "2500"}, std::tuple{Depois::Enter, "3000", "3000"}}) {
        SCOPED_TRACE(digitado);
        clicar(u"btnNavegacao", 3);
        ASSERT_EQ(c<TextBox>(u"txtCódigo").Text(), QString::number(id));
        MessageBoxRecorder boxes;
        digitarESalvar(c(u"txtLimiteDeCrédito"), QString::fromLatin1(digitado), depois);
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(sql(QStringLiteral("select limite_credito from cliente_fornecedor where codigo=%1").arg(id)),
                  QStringList{QString::fromLatin1(gravado)});
    }
}
