// A cheque save that the database refuses, as the clerk meets it: another program holding the
// database (a short wait, then the form's own message; nothing written, the typing kept, and
// the next save goes through once the other program lets go), a full disk, and the Nth write
// of the save failing on the real I/O path. Each message names its cause in the clerk's words.
#include "ChequeFormsFixture.h"

#include "DataEnvironment.h"
#include "FalhaGravacao.h"
#include "FrmLancarCheques.h"
#include "Tramex.h"

#include "FaultyVfs.h"
#include "FormsTesting.h"
#include "data/Connection.h"
#include "data/DataErrors.h"
#include "forms/Forms.h"
#include "forms/Services.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"

#include <QTest>

#include <sqlite3.h>

using namespace talvex;
using namespace cheques;
using cheques::testing::ChequeFormsTest;
using forms::ComboBox;
using forms::Forms;
using forms::TextBox;
using forms::testing::MessageBoxRecorder;
using forms::testing::settle;
using forms::testing::typeText;
using talvex::data::testing::FaultyVfs;
using talvex::data::testing::ScopedFault;

namespace {

const QString kEmUso = QStringLiteral("O cheque não foi gravado: o banco de dados está sendo usado por outro programa");
const QString kOutroUsuario = QStringLiteral("Talvez outro usuário o tenha alterado ou excluído");

// The cheques as the next program to open the file finds them: a journal a failed rollback
// left behind is played back first, as any writer does.
QStringList chequesGravados(const QString& caminho)
{
    QStringList linhas;
    sqlite3* db = nullptr;
    sqlite3_open_v2(caminho.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select lancamento, numero, valor from cheques order by lancamento", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        linhas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    EXPECT_EQ(sqlite3_finalize(st), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    return linhas;
}

}  // namespace

class GravarFalhas : public ChequeFormsTest {
protected:
    void SetUp() override
    {
        ChequeFormsTest::SetUp();
        fx->addBank(1, "BANCO DO BRASIL");
        fx->addCustomer("MARIA DA SILVA", com::Currency::fromUnits(5000));
        data::Connection::setBusyTimeout(300);
        abrir();
        forms::testing::showActive(Forms::get<FrmLancarCheques>());
    }
    void TearDown() override
    {
        data::Connection::setBusyTimeout(2000);
        ChequeFormsTest::TearDown();
    }
    template <class T = forms::Control>
    T& c(const char16_t* name)
    {
        return Forms::get<FrmLancarCheques>().control<T>(name);
    }
    // A new cheque typed in full.
    void preencher(const QString& numero)
    {
        c<ComboBox>(u"txtNome").setListIndex(0);
        c<ComboBox>(u"txtbanco").setListIndex(0);
        c<TextBox>(u"txtnumero").setText(numero);
        c(u"txtvalor").object()->put(u"Valor", com::Variant(com::Currency::fromUnits(150)));
        settle();
    }
    // Save as the clerk does; the one message shown, if any.
    QString gravar()
    {
        MessageBoxRecorder boxes;
        QTest::mouseClick(c(u"CmdIncluir").widget(), Qt::LeftButton, {}, QPoint(10, 10));
        settle();
        EXPECT_LE(boxes.count(), 1);
        return boxes.count() ? boxes.last().prompt : QString();
    }
};

TEST_F(GravarFalhas, ADatabaseInUseIsToldAfterAShortWaitKeepsTheTypingAndTheNextSaveWorks)
{
    sqlite3* outro = nullptr;
    sqlite3_open_v2(fx->path().toUtf8().constData(), &outro, SQLITE_OPEN_READWRITE, nullptr);
    ASSERT_EQ(sqlite3_exec(outro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    preencher("123456");
    // The save comes back while the other program still holds the file: one wait, bounded.
    const int esperas = data::Connection::waitsBegun();
    const QString mensagem = gravar();
    EXPECT_TRUE(mensagem.startsWith(kEmUso)) << mensagem.toStdString();
    EXPECT_FALSE(mensagem.contains(kOutroUsuario));
    EXPECT_EQ(data::Connection::waitsBegun() - esperas, 1);
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vb::Default);  // the wait cursor is gone again
    EXPECT_EQ(count("cheques"), 0);
    EXPECT_EQ(dbconectar().Automacao.transactionLevel(), 0);
    EXPECT_EQ(c<TextBox>(u"txtnumero").Text(), "123456");
    EXPECT_EQ(c<ComboBox>(u"txtNome").Text(), "MARIA DA SILVA");

    sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(outro);
    EXPECT_EQ(gravar(), QString());
    EXPECT_EQ(sql("select numero, valor from cheques"), QStringList{"123456|150"});
}

TEST_F(GravarFalhas, AFileAnotherProgramHoldsWholeIsWaitedForOncePerSave)
{
    // The other program holds the file whole, so the reading after the failed save would wait too.
    sqlite3* outro = nullptr;
    sqlite3_open_v2(fx->path().toUtf8().constData(), &outro, SQLITE_OPEN_READWRITE, nullptr);
    ASSERT_EQ(sqlite3_exec(outro, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    preencher("123456");
    const int antes = data::Connection::waitsBegun();
    const QString mensagem = gravar();
    EXPECT_TRUE(mensagem.startsWith(kEmUso)) << mensagem.toStdString();
    EXPECT_EQ(data::Connection::waitsBegun() - antes, 1);
    // The next save waits once more, and once only.
    EXPECT_TRUE(gravar().startsWith(kEmUso));
    EXPECT_EQ(data::Connection::waitsBegun() - antes, 2);
    sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(outro);
    EXPECT_EQ(gravar(), QString());
    EXPECT_EQ(sql("select numero from cheques"), QStringList{"123456"});
}

TEST_F(GravarFalhas, TheNthWriteOfTheSaveFailingLeavesTheTableBeforeOrAfterAndNamesTheCause)
{
    FaultyVfs::install();
    // Opened again so the connection runs over the fault layer.
    releaseDbconectar();
    abrir();
    const struct {
        FaultyVfs::Fault fault;
        const char* causa;
    } tipos[] = {
        {FaultyVfs::Fault::DiskFull, "não há espaço livre no disco"},
        {FaultyVfs::Fault::IoError, "houve uma falha ao ler ou gravar o disco"},
    };
    for (const auto& tipo : tipos) {
        int falhas = 0;
        for (int n = 1; n < 60; ++n) {
            SCOPED_TRACE(::testing::Message() << "write " << n << " " << tipo.causa);
            const QStringList antes = chequesGravados(fx->path());
            preencher(QStringLiteral("N%1").arg(n));
            QString mensagem;
            bool falhou = false;
            {
                const ScopedFault falha(n, tipo.fault, true);
                mensagem = gravar();
                falhou = FaultyVfs::fired();
            }
            // Whatever happened, the database opens whole and holds the row or not.
            releaseDbconectar();
            const QStringList depois = chequesGravados(fx->path());
            abrir();
            if (!falhou) {
                EXPECT_EQ(mensagem, QString());
                EXPECT_EQ(depois.size(), antes.size() + 1);
                break;
            }
            ++falhas;
            EXPECT_TRUE(depois == antes || depois.size() == antes.size() + 1);
            if (depois == antes) {
                EXPECT_TRUE(mensagem.contains(QString::fromUtf8(tipo.causa))) << mensagem.toStdString();
                EXPECT_FALSE(mensagem.contains(kOutroUsuario));
                EXPECT_EQ(c<TextBox>(u"txtnumero").Text(), QStringLiteral("N%1").arg(n));
            }
        }
        EXPECT_GT(falhas, 2);
    }
}

TEST(MensagemFalhaGravacao, EachCauseInTheClerksWords)
{
    const struct {
        int32_t numero;
        const char* contem;
    } casos[] = {
        {data::err::DatabaseInUse, "está sendo usado por outro programa"},
        {data::err::DiskFull, "não há espaço livre no disco"},
        {data::err::DatabaseReadOnly, "não há permissão para gravar"},
        {data::err::DatabaseDamaged, "está danificado ou foi trocado"},
        {data::err::DiskOrNetworkError, "falha ao ler ou gravar o disco"},
        {data::err::RowChanged, "Talvez outro usuário o tenha alterado ou excluído"},
        {data::err::DatabaseError, "recusou a operação (erro 3146: motivo)"},
    };
    for (const auto& caso : casos) {
        const QString m =
            MensagemFalhaGravacao(QStringLiteral("O banco não foi gravado"), com::RuntimeError(caso.numero, "motivo"));
        EXPECT_TRUE(m.startsWith(QStringLiteral("O banco não foi gravado"))) << m.toStdString();
        EXPECT_TRUE(m.contains(QString::fromUtf8(caso.contem))) << m.toStdString();
        // Only a row another user really changed speaks of another user.
        EXPECT_EQ(m.contains(kOutroUsuario), caso.numero == data::err::RowChanged) << m.toStdString();
    }
    // A form's own advice for a row that is gone.
    EXPECT_EQ(MensagemFalhaGravacao(QStringLiteral("O cheque sem fundos não foi excluído"),
                                    com::RuntimeError(data::err::NoCurrentRecord),
                                    QStringLiteral("Talvez outro usuário já o tenha excluído.")),
              QStringLiteral("O cheque sem fundos não foi excluído.\r\nTalvez outro usuário já o tenha excluído."));
}
