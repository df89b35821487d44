// The cheques report run as the clerk runs it: from the report filter's "Imprimir" into the
// report library's preview, answered there as a user would (close it, or print to PDF), on a
// small fixture database. What reached paper is read back from the PDF (title, period, lines,
// total); what the form answers during the run is heard beside it on the report control. A run
// whose temporary files fail (a folder the clerk may not write, rows that cannot be read back)
// is told with what failed.
#include "ChequeFormsFixture.h"

#include "DataEnvironment.h"
#include "FrmFiltroRelat.h"
#include "FrmMsg.h"
#include "Janelas.h"
#include "MDICheques.h"
#include "Tramex.h"
#include "frmRel_ChequesSF.h"
#include "proxies/ActiveCommandProxy.h"
#include "proxies/ReportProxy.h"

#include "FaultyRowsFile.h"
#include "FilePermissions.h"
#include "FormsTesting.h"
#include "TestOutput.h"
#include "com/RuntimeError.h"
#include "forms/Forms.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"
#include "printing/Printers.h"
#include "testsupport/PdfReadBack.h"
#include "testsupport/TemporaryFolder.h"
#include "usercontrol/UserControl.h"
#include "win/System.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <sys/stat.h>

using namespace talvex;
using namespace cheques;
using cheques::fixture::ChequeRow;
using cheques::testing::FormTest;
using com::Currency;
using com::Date;
using com::Variant;
using forms::ComboBox;
using forms::DTPicker;
using forms::Forms;
using forms::testing::MessageBoxRecorder;
using forms::testing::settle;
namespace reportmain = cheques::proxies::reportmain;

namespace {

Date dia(int y, int m, int d) { return Date::fromDate(QDate(y, m, d)); }

}  // namespace

// The report form is never shown: form() is its instance, loaded hidden when touched.
class RelatorioCheques : public FormTest<frmRel_ChequesSF> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        printing::PrinterInfo a4;
        a4.deviceName = QStringLiteral("A4");
        printing::Printers::configure({a4});
        itau = fx->addBank(341, "ITAU");
        brasil = fx->addBank(1, "BANCO DO BRASIL");
        ana = fx->addCustomer("ANA");
        carla = fx->addCustomer("CARLA");
    }
    void TearDown() override
    {
        espera_.reset();
        win::seam::setSaveDialogProvider({});
        Forms::unload<frmRel_ChequesSF>();
        FormTest::TearDown();
        printing::Printers::useSystemPrinters();
    }

    static ChequeRow linha(int32_t cliente, int32_t banco, const char* numero, Date data, double valor)
    {
        ChequeRow r;
        r.cliente = cliente;
        r.banco = banco;
        r.numero = QString::fromLatin1(numero);
        r.data = data;
        r.valor = Currency::fromDouble(valor);
        return r;
    }
    int32_t cheque(int32_t cliente, int32_t banco, const char* numero, Date data, Variant bompara, double valor)
    {
        ChequeRow r = linha(cliente, banco, numero, data, valor);
        r.bompara = std::move(bompara);
        return fx->addCheque(r);
    }
    int32_t semFundos(int32_t cliente, int32_t banco, const char* numero, Date data, double valor)
    {
        return fx->addBounced(linha(cliente, banco, numero, data, valor));
    }
    // The filter opened from the main window's entry, its period and order chosen.
    FrmFiltroRelat& filtro(const char* entrada, Date inicio, Date fim, int ordem = -1)
    {
        mdi().control<forms::MenuItem>(QString::fromLatin1(entrada)).trigger();
        settle();
        auto& f = Forms::get<FrmFiltroRelat>();
        f.control<DTPicker>(u"txtdtinicial").setDate(inicio.date());
        f.control<DTPicker>(u"txtdtfinal").setDate(fim.date());
        f.control<ComboBox>(u"cmbordem").setListIndex(ordem);
        return f;
    }
    MDICheques& mdi()
    {
        if (!Forms::isLoaded<MDICheques>()) {
            abrir();
            Forms::get<MDICheques>().Show();
        }
        return Forms::get<MDICheques>();
    }

    // The next preview, once its pages are done and it waits for the user, gets `acao`, which
    // is to end the wait (print, or close it).
    void naPrevia(std::function<void(forms::Form&)> acao)
    {
        espera_ = std::make_unique<QTimer>();
        espera_->setInterval(5);
        QObject::connect(espera_.get(), &QTimer::timeout, [this, acao = std::move(acao)] {
            forms::Form* previa = Forms::find(u"frm_Visualizar");
            if (!previa || !previa->control(u"cmd_Salvar").Enabled()) return;
            espera_->stop();
            ++previas;
            acao(*previa);
        });
        espera_->start();
    }
    static void clicarNaPrevia(forms::Form& previa, const char16_t* botao)
    {
        QTest::mouseClick(previa.control(botao).widget(), Qt::LeftButton);
    }
    static void fechar(forms::Form& previa) { clicarNaPrevia(previa, u"cmd_Cancela"); }

    // Prints the preview's pages to a PDF file, the printer the clerk chose in it.
    QString pdfEm(const QString& nome)
    {
        QString pdf = pasta.filePath(nome);
        printing::PrinterInfo info;
        info.kind = printing::PrinterInfo::Kind::Pdf;
        info.deviceName = printing::Printers::pdfPrinterName();
        info.dpiX = info.dpiY = 96;
        info.copies = false;
        printing::Printers::configure({info});
        win::seam::setSaveDialogProvider([pdf](win::OPENFILENAMEA& ofn) {
            ofn.file = pdf;
            return true;
        });
        return pdf;
    }

    // Listens to the report control of the report form beside the form itself (after it, so
    // it hears the form's answers).
    void ouvir(std::function<void(com::DispId, std::span<Variant>)> ouvinte)
    {
        auto* controle = dynamic_cast<uc::UserControl*>(c(u"Relatorio").object().get());
        ASSERT_TRUE(controle);
        controle->events().advise(std::move(ouvinte));
    }

    void clicarImprimir()
    {
        // The button holds the focus before the click, as it does by the time the clerk's hand
        // gets there: back from a report, its focus watcher gives it the focus again within
        // its 175 ms; here it is given at once.
        forms::testing::showActive(mdi());
        auto& botao = Forms::get<FrmFiltroRelat>().control(u"CmdImprimir");
        focar(botao);
        proxies::ActiveCommandProxy(botao).XFocus();
        esperarFoco(botao);
        clicar(botao);
    }

    // Runs the report from the filter's "Imprimir" and prints its one preview, after `olhar` has
    // seen it, without a message on the way; the preview's caption.
    QString imprimirPelaPrevia(const std::function<void(forms::Form&)>& olhar = {})
    {
        QString titulo;
        naPrevia([&](forms::Form& previa) {
            titulo = previa.Caption();
            if (olhar) olhar(previa);
            clicarNaPrevia(previa, u"cmd_Imprimir");
        });
        MessageBoxRecorder boxes;
        clicarImprimir();
        espera_->stop();  // a preview that never came must not be answered later
        EXPECT_EQ(previas, 1);
        EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().prompt.toStdString() : "");
        return titulo;
    }

    int32_t itau = 0, brasil = 0, ana = 0, carla = 0;
    int previas = 0;
    QTemporaryDir pasta;

private:
    std::unique_ptr<QTimer> espera_;
};

TEST_F(RelatorioCheques, ReceivedChequesOfThePeriodPrintToPdfWithTitlePeriodLinesAndTotal)
{
    if (!talvex::test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils are not installed";
    cheque(ana, itau, "000101", dia(2024, 5, 2), dia(2024, 6, 2), 1200.50);
    cheque(carla, brasil, "000102", dia(2024, 5, 31), dia(2024, 7, 1), 34.06);
    cheque(ana, brasil, "000103", dia(2024, 6, 1), dia(2024, 6, 3), 999);  // issued after the period
    cheque(carla, itau, "000104", dia(2024, 4, 30), dia(2024, 5, 15), 7);  // due in it, issued before

    filtro("mnurrec", dia(2024, 5, 1), dia(2024, 5, 31), 2);
    const QString pdf = pdfEm(QStringLiteral("recebidos.pdf"));
    const QString titulo = imprimirPelaPrevia([](forms::Form& previa) {
        EXPECT_TRUE(Forms::get<FrmMsg>().Visible());  // the wait message stays up with the preview
        talvex::test::saveImage(forms::testing::render(previa), QStringLiteral("cheques-report-preview.png"));
    });
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("Relatório de Cheques -> "))) << titulo.toStdString();
    // The report form is gone with its wait message; the filter stays for the next report.
    EXPECT_FALSE(Forms::isLoaded<frmRel_ChequesSF>());
    EXPECT_FALSE(Forms::get<FrmMsg>().Visible());
    EXPECT_TRUE(Forms::isLoaded<FrmFiltroRelat>());

    const QString texto = talvex::test::pdfText(pdf);
    EXPECT_EQ(texto.count(u'\f'), 1) << texto.toStdString();
    // Held here: a temporary inside the loop's list would be gone before the loop reads it.
    const QByteArray hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
    for (const char* esperado : {"Relatório de Cheques",
                                 "Página:",
                                 "Data:",
                                 "Referente ao período:",
                                 "01/05/2024",
                                 "31/05/2024",
                                 "Cheque",
                                 "Nome",
                                 "Dt. Emissão",
                                 "Bom Para",
                                 "Banco",
                                 "Valor Cheque",
                                 "000101",
                                 "ANA",
                                 "02/05/2024",
                                 "02/06/2024",
                                 "ITAU",
                                 "1.200,50",
                                 "000102",
                                 "CARLA",
                                 "BANCO DO BRASIL",
                                 "34,06",
                                 "Total:",
                                 "1.234,56",
                                 hoje.constData()})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    for (const char* fora : {"000103", "000104", "999,00", "Sem Fundos"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(fora))) << fora;
    // Ordered by customer: ANA's line before CARLA's.
    EXPECT_LT(texto.indexOf(QStringLiteral("000101")), texto.indexOf(QStringLiteral("000102")));
    talvex::test::saveImage(talvex::test::pdfPageImage(pdf, 1, 72), QStringLiteral("cheques-report-recebidos.png"));
}

TEST_F(RelatorioCheques, BouncedChequesPrintWithTheirTitleAnEmptyDueColumnAndTheirTotal)
{
    if (!talvex::test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils are not installed";
    semFundos(carla, itau, "000201", dia(2024, 5, 20), 80);
    semFundos(ana, brasil, "000202", dia(2024, 5, 3), 20.25);
    semFundos(ana, itau, "000203", dia(2024, 6, 3), 5);                      // after the period
    cheque(ana, itau, "000101", dia(2024, 5, 2), dia(2024, 6, 2), 1200.50);  // a received cheque

    filtro("mnursfundos", dia(2024, 5, 1), dia(2024, 5, 31), 3);
    const QString pdf = pdfEm(QStringLiteral("semfundos.pdf"));
    const QString titulo = imprimirPelaPrevia();
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("Relatório de Cheques Sem Fundos -> "))) << titulo.toStdString();

    const QString texto = talvex::test::pdfText(pdf);
    for (const char* esperado : {"Relatório de Cheques Sem Fundos", "01/05/2024", "31/05/2024", "000201", "CARLA",
                                 "20/05/2024", "80,00", "000202", "ANA", "03/05/2024", "20,25", "Total:", "100,25"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    for (const char* fora : {"000203", "000101", "1.200,50"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(fora))) << fora;
    // Ordered by date: the 3rd before the 20th.
    EXPECT_LT(texto.indexOf(QStringLiteral("000202")), texto.indexOf(QStringLiteral("000201")));
    // The due-date column has a head and no value on any line: each line holds one date only.
    for (const QString& linha : texto.split(u'\n')) {
        if (linha.contains(QStringLiteral("00020"))) {
            EXPECT_EQ(linha.count(QStringLiteral("/2024")), 1) << linha.toStdString();
        }
    }
    talvex::test::saveImage(talvex::test::pdfPageImage(pdf, 1, 72), QStringLiteral("cheques-report-semfundos.png"));
}

TEST_F(RelatorioCheques, ARunThatCannotStartIsToldWithItsMessageAndLeavesNothingBehind)
{
    cheque(ana, itau, "000101", dia(2024, 5, 2), dia(2024, 6, 2), 10);
    struct Caso {
        const char* nome;
        bool impressora;
        Date fim;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"nothing in the period", true, dia(2024, 5, 1), "Não há registros a imprimir."},
        {"no printer installed", false, dia(2024, 5, 31), "É necessário existir uma impressora instalada no Windows."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (!caso.impressora) printing::Printers::configure({});
        filtro("mnurrec", dia(2024, 5, 1), caso.fim);
        naPrevia([](forms::Form& previa) { fechar(previa); });
        MessageBoxRecorder boxes;
        clicarImprimir();
        EXPECT_EQ(previas, 0);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().prompt, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(boxes.last().title, "Impressão");
        EXPECT_FALSE(Forms::isLoaded<frmRel_ChequesSF>());
        EXPECT_FALSE(Forms::get<FrmMsg>().Visible());
        EXPECT_TRUE(Forms::isLoaded<FrmFiltroRelat>());
    }
}

TEST_F(RelatorioCheques, AStatementTheDatabaseRefusesGoesToTheGeneralReportAndTheWaitMessageGoes)
{
    filtro("mnurrec", dia(2024, 5, 1), dia(2024, 5, 31));
    sqlDireto("ALTER TABLE bancos RENAME TO bancos_antigos");  // another program changed the file
    naPrevia([](forms::Form& previa) { fechar(previa); });
    MessageBoxRecorder boxes;
    clicarImprimir();
    EXPECT_EQ(previas, 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_FALSE(boxes.last().prompt.isEmpty());
    EXPECT_FALSE(Forms::isLoaded<frmRel_ChequesSF>());
    EXPECT_FALSE(Forms::get<FrmMsg>().Visible());
    sqlDireto("ALTER TABLE bancos_antigos RENAME TO bancos");
}

TEST_F(RelatorioCheques, APrintRequestDuringTheRunIsRefusedAndTouchesNothingOfIt)
{
    cheque(ana, itau, "000101", dia(2024, 5, 2), dia(2024, 6, 2), 10);
    cheque(carla, itau, "000102", dia(2024, 5, 3), dia(2024, 6, 2), 5);
    auto& f = filtro("mnurrec", dia(2024, 5, 1), dia(2024, 5, 31));
    auto& relatorio = form();
    QString consulta;
    MessageBoxRecorder boxes;
    naPrevia([&](forms::Form& previa) {
        consulta = relatorio.Consulta();
        const Currency total = relatorio.TotalAcumulado();
        const QString caption = previa.Caption();
        // Another choice, printed from the filter while the preview is open.
        f.control<ComboBox>(u"txtcliente").setListIndex(0);
        f.control<ComboBox>(u"cmbordem").setListIndex(1);
        imprimir(f.Escolha());
        settle();
        EXPECT_EQ(boxes.count(), 1);
        if (boxes.count() == 1) {
            EXPECT_EQ(boxes.last().prompt, "Já existe um relatório em andamento.");
            EXPECT_EQ(boxes.last().title, "Impressão");
        }
        EXPECT_EQ(relatorio.Consulta(), consulta);
        EXPECT_EQ(relatorio.TotalAcumulado(), total);
        EXPECT_EQ(previa.Caption(), caption);
        EXPECT_TRUE(relatorio.isLoaded());
        EXPECT_TRUE(Forms::get<FrmMsg>().Visible());
        EXPECT_TRUE(Forms::find(u"frm_Visualizar"));
        fechar(previa);
    });
    clicarImprimir();
    EXPECT_EQ(previas, 1);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(relatorio.TotalAcumulado(), Currency::fromUnits(15));
    EXPECT_TRUE(consulta.contains(QStringLiteral(" where  data between"))) << consulta.toStdString();
    EXPECT_FALSE(relatorio.isLoaded());

    // Once the preview is closed the next request runs.
    naPrevia([](forms::Form& previa) { fechar(previa); });
    clicarImprimir();
    EXPECT_EQ(previas, 2);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(relatorio.Consulta().contains(QStringLiteral(" cliente=%1 ").arg(ana)));
    EXPECT_EQ(relatorio.TotalAcumulado(), Currency::fromUnits(10));
}

TEST_F(RelatorioCheques, ATemporaryFolderItMayNotWriteIsToldByNameAndTheFilterStays)
{
    cheque(ana, itau, "000101", dia(2024, 5, 2), dia(2024, 6, 2), 10);
    filtro("mnurrec", dia(2024, 5, 1), dia(2024, 5, 31));
    const QString pastaTemporaria = pasta.filePath(QStringLiteral("temporaria"));
    ASSERT_TRUE(QDir().mkpath(pastaTemporaria));
    ASSERT_EQ(::chmod(QFile::encodeName(pastaTemporaria).constData(), 0555), 0);
    const talvex::test::TemporaryFolderSetTo temporarios(pastaTemporaria);
    const data::testing::FilePermissionsApply comoOEscriturario;  // root too is refused the folder
    {
        QFile sonda(QDir(pastaTemporaria).filePath(QStringLiteral("sonda")));
        if (sonda.open(QIODevice::WriteOnly)) GTEST_SKIP() << "this process may write a folder of mode 0555";
    }

    naPrevia([](forms::Form& previa) { fechar(previa); });
    MessageBoxRecorder boxes;
    clicarImprimir();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Impressão");
    EXPECT_EQ(boxes.last().prompt,
              QStringLiteral("Erro não previsto:70\r\nPermissão negada\r\nNão foi possível criar os arquivos "
                             "temporários do relatório na pasta %1. Não há permissão para gravar nesta pasta.")
                  .arg(QDir(pastaTemporaria).canonicalPath()));
    EXPECT_FALSE(Forms::isLoaded<frmRel_ChequesSF>());
    EXPECT_FALSE(Forms::get<FrmMsg>().Visible());
    EXPECT_TRUE(Forms::isLoaded<FrmFiltroRelat>());
}

TEST_F(RelatorioCheques, RowsThatCannotBeReadBackFromTheirTemporaryFileAreToldInPortuguese)
{
    // Enough cheques, with long remarks, for the report's rows to wait in a temporary file.
    sqlDireto(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                             "insert into cheques (cliente, banco, numero, data, bompara, valor, observacao) "
                             "select %1, %2, 'N' || i, '2024-05-10 00:00:00', '2024-06-10 00:00:00', i, "
                             "substr(replace(hex(zeroblob(200)), '00', 'observação '), 1, 400) from n")
                  .arg(ana)
                  .arg(itau));
    filtro("mnurrec", dia(2024, 5, 1), dia(2024, 5, 31));
    const data::testing::FaultyRowsFile falhando(data::testing::FaultyRowsFile::Fault::Read, 1, true);
    naPrevia([](forms::Form& previa) { fechar(previa); });
    MessageBoxRecorder boxes;
    clicarImprimir();
    ASSERT_GT(falhando.failures(), 0) << "the report's rows were all in memory";
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Impressão");
    EXPECT_EQ(boxes.last().prompt, "Erro não previsto:3043\r\nOs registros guardados num arquivo temporário não "
                                   "podem ser lidos de volta");
    EXPECT_FALSE(Forms::isLoaded<frmRel_ChequesSF>());
    EXPECT_TRUE(Forms::isLoaded<FrmFiltroRelat>());
}

namespace {

// Rows of the image between two heights (fractions of its height) that a dark rule crosses
// over more than two thirds of the width.
int regras(const QImage& pagina, double de, double ate)
{
    int linhas = 0;
    for (int y = int(pagina.height() * de); y < int(pagina.height() * ate); ++y) {
        int escuros = 0;
        for (int x = 0; x < pagina.width(); ++x) escuros += qGray(pagina.pixel(x, y)) < 96;
        linhas += escuros > pagina.width() * 2 / 3;
    }
    return linhas;
}

}  // namespace

TEST_F(RelatorioCheques, TwoPagesKeepThePeriodTakenAtTheStartAndTheTotalCountsAChequeWithoutAmountAsNothing)
{
    if (!talvex::test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils are not installed";
    std::vector<int32_t> lancamentos;
    for (int i = 1; i <= 70; ++i)
        lancamentos.push_back(cheque(i % 2 ? ana : carla, itau,
                                     QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')).toLatin1(),
                                     dia(2024, 5, 1 + i % 28), dia(2024, 7, 1), i));
    sqlDireto(QStringLiteral("UPDATE cheques SET valor=NULL WHERE lancamento=%1").arg(lancamentos[4]));

    auto& f = filtro("mnurrec", dia(2024, 5, 1), dia(2024, 5, 31), 1);
    const QString pdf = pdfEm(QStringLiteral("duas-paginas.pdf"));
    auto& relatorio = form();
    std::vector<Currency> totais;
    std::map<QString, std::vector<Variant>> respostas;
    ouvir([&](com::DispId id, std::span<Variant> args) {
        if (id == reportmain::kImprimiuRegistro.id) {
            totais.push_back(relatorio.TotalAcumulado());
            if (totais.size() == 1) {
                // The clerk changes the period, another entry changes the mode, and the filter closes.
                f.control<DTPicker>(u"txtdtinicial").setDate(QDate(2025, 1, 1));
                f.control<DTPicker>(u"txtdtfinal").setDate(QDate(2025, 1, 31));
                Modo = QStringLiteral("relsf");
                f.Unload();
            }
        } else if (id == reportmain::kFormulaCampo.id) {
            respostas[args[0].toString()].push_back(args[1]);
        }
    });
    naPrevia([](forms::Form& previa) { clicarNaPrevia(previa, u"cmd_Imprimir"); });
    MessageBoxRecorder boxes;
    imprimir(Forms::get<FrmFiltroRelat>().Escolha());
    settle();
    EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().prompt.toStdString() : "");
    EXPECT_EQ(previas, 1);

    // The running total after each line, the fifth cheque adding nothing.
    ASSERT_EQ(totais.size(), 70u);
    int64_t soma = 0;
    for (int i = 1; i <= 70; ++i) {
        if (i != 5) soma += i;
        EXPECT_EQ(totais[size_t(i - 1)], Currency::fromUnits(soma)) << "line " << i;
    }
    // The answers to the formula fields.
    ASSERT_EQ(respostas["Pagina"].size(), 2u);
    EXPECT_EQ(respostas["Pagina"][0].type(), com::VarType::Long);
    EXPECT_EQ(respostas["Pagina"][0].toLong(), 1);
    EXPECT_EQ(respostas["Pagina"][1].toLong(), 2);
    for (const Variant& v : respostas["Data"]) EXPECT_EQ(v.toDate().date(), QDate::currentDate());
    for (const Variant& v : respostas["DTInicial"]) EXPECT_EQ(v.toDate().date(), QDate(2024, 5, 1));
    for (const Variant& v : respostas["DTFinal"]) EXPECT_EQ(v.toDate().date(), QDate(2024, 5, 31));
    ASSERT_EQ(respostas["Total"].size(), 1u);
    EXPECT_EQ(respostas["Total"][0].toCurrency(), Currency::fromUnits(2480));

    const QString texto = talvex::test::pdfText(pdf);
    const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 2) << texto.toStdString();
    for (const QString& pagina : paginas) {
        EXPECT_TRUE(pagina.contains(QStringLiteral("Relatório de Cheques")));
        EXPECT_FALSE(pagina.contains(QStringLiteral("Sem Fundos")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("01/05/2024")) && pagina.contains(QStringLiteral("31/05/2024")))
            << pagina.toStdString();
        EXPECT_FALSE(pagina.contains(QStringLiteral("2025")));
    }
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("000001")) && !paginas[0].contains(QStringLiteral("Total:")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("000070")) && paginas[1].contains(QStringLiteral("2.480,00")));
    // The page footer's rule closes the first page; on the last the total's rule closes the list.
    const QImage primeira = talvex::test::pdfPageImage(pdf, 1, 72);
    const QImage ultima = talvex::test::pdfPageImage(pdf, 2, 72);
    EXPECT_GE(regras(primeira, 0.85, 1.0), 1);
    EXPECT_EQ(regras(ultima, 0.85, 1.0), 0);
    EXPECT_GE(regras(ultima, 0.0, 0.5), 2);  // under the column heads, and over the total
    talvex::test::saveImage(primeira, QStringLiteral("cheques-report-page1.png"));
    talvex::test::saveImage(ultima, QStringLiteral("cheques-report-page2.png"));
}

TEST_F(RelatorioCheques, FormulaNamesAreAnsweredAsWrittenAndTheTotalTakesTheLastFootersRule)
{
    auto& relatorio = form();
    auto* controle = dynamic_cast<uc::UserControl*>(relatorio.control(u"Relatorio").object().get());
    ASSERT_TRUE(controle);
    const auto perguntar = [&](const char* campo) {
        Variant args[] = {Variant(QString::fromLatin1(campo)), Variant()};
        controle->events().raise(reportmain::kFormulaCampo.id, args);
        return args[1];
    };
    for (const char* outro : {"pagina", "TOTAL", "Titulo", "valor", ""})
        EXPECT_TRUE(perguntar(outro).isEmpty()) << outro;
    EXPECT_EQ(perguntar("Pagina").toLong(), 0);  // no page outside a run
    EXPECT_EQ(perguntar("Data").toDate().date(), QDate::currentDate());

    auto& rodape = relatorio.control<forms::Line>(u"Line1", 2);
    auto& total = relatorio.control<forms::Line>(u"Line1", 1);
    EXPECT_EQ(rodape.X1(), 120);
    EXPECT_EQ(rodape.X2(), 11430);
    EXPECT_EQ(perguntar("Total").toCurrency(), relatorio.TotalAcumulado());
    EXPECT_EQ(rodape.X1(), 0);
    EXPECT_EQ(rodape.X2(), 0);
    EXPECT_EQ(total.X1(), 120);
    EXPECT_EQ(total.X2(), 11430);
    // The next load starts again from the design.
    relatorio.Unload();
    settle();
    EXPECT_EQ(c<forms::Line>(u"Line1", 2).X2(), 11430);
}

// Issue dates another program wrote, in every form the program reads, around both ends of the
// period: each report prints every cheque the period holds (its last day whole), in the order
// of their numbers, totals them, and prints no other.
TEST_F(RelatorioCheques, BothReportsTakeIssueDatesInEveryFormAtBothEndsOfThePeriodAndNoOther)
{
    if (!talvex::test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils are not installed";
    for (const auto& [entrada, tabela] : {std::pair{"mnurrec", "cheques"}, std::pair{"mnursfundos", "semfundos"}}) {
        SCOPED_TRACE(entrada);
        const DatasDeOutroPrograma numeros =
            gravarDatasEmVoltaDeDezembro(QString::fromLatin1(tabela), QStringLiteral("data"), ana, itau);
        filtro(entrada, Date::fromDate(cheques::testing::kDezembroInicio),
               Date::fromDate(cheques::testing::kDezembroFim), 1);
        const QString pdf = pdfEm(QStringLiteral("%1-dezembro.pdf").arg(QLatin1String(tabela)));
        previas = 0;
        imprimirPelaPrevia();
        const QString texto = talvex::test::pdfText(pdf);
        qsizetype antes = -1;
        int total = 0;  // each row's amount is its number
        for (const QString& numero : numeros.dentro) {
            const qsizetype onde = texto.indexOf(numero);
            EXPECT_GT(onde, antes) << numero.toStdString() << "\n" << texto.toStdString();
            antes = onde;
            total += numero.mid(1).toInt();
        }
        for (const QString& numero : numeros.fora) EXPECT_FALSE(texto.contains(numero)) << numero.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("%1,00").arg(total))) << total << "\n" << texto.toStdString();
        Forms::unload<FrmFiltroRelat>();
        settle();
    }
}

// Dates another program wrote in other forms: both reports order by the moment each names, not
// by its text ('2026-12-01 10:00:00' would come before '2026-12-01T09:00'), and a day written
// without its time ties with its midnight, so the next sort term decides.
TEST_F(RelatorioCheques, BothReportsOrderDatesInEveryFormByTheMomentTheyName)
{
    if (!talvex::test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils are not installed";
    struct Caso {
        const char* entrada;
        const char* tabela;
        int ordem;
        const char* coluna;  // the first sort term, written in every form
    };
    const Caso casos[] = {
        {"mnurrec", "cheques", 3, "data"},        // "Data": data, then bompara
        {"mnurrec", "cheques", 4, "bompara"},     // "Vencimento": bompara, then the customer's name
        {"mnursfundos", "semfundos", 3, "data"},  // "Data": data, then the customer's name
    };
    // In the order expected; the first two name the same moment, and the next sort term puts
    // ANA's first (and the lesser due date is hers too).
    const struct {
        const char* numero;
        const char* data;
        bool daAna;
    } linhas[] = {
        {"ORD1", "2026-12-01 00:00:00", true}, {"ORD2", "2026-12-01", false}, {"ORD3", "2026-12-01T09:00", false},
        {"ORD4", "2026-12-01 10:00:00", true}, {"ORD5", "2026-12-02", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(k.entrada)).arg(k.ordem).toStdString());
        const QString tabela = QString::fromLatin1(k.tabela);
        // Written last first, so the table's own order is no help.
        QString sqls = QStringLiteral("delete from %1;").arg(tabela);
        for (int i = int(std::size(linhas)) - 1; i >= 0; --i) {
            const bool porData = QLatin1String(k.coluna) == "data";
            QString colunas = QStringLiteral("cliente, banco, numero, valor, data");
            QString valores = QStringLiteral("%1, %2, '%3', 1, '%4'")
                                  .arg(linhas[i].daAna ? ana : carla)
                                  .arg(itau)
                                  .arg(QLatin1String(linhas[i].numero),
                                       porData ? QLatin1String(linhas[i].data) : QLatin1String("2026-12-05 00:00:00"));
            if (tabela == "cheques") {
                colunas += QStringLiteral(", bompara");
                valores += QStringLiteral(", '%1'").arg(porData ? QStringLiteral("2027-01-0%1 00:00:00").arg(i + 1)
                                                                : QString::fromLatin1(linhas[i].data));
            }
            sqls += QStringLiteral("insert into %1 (%2) values (%3);").arg(tabela, colunas, valores);
        }
        sqlDireto(sqls);
        filtro(k.entrada, dia(2026, 12, 1), dia(2026, 12, 31), k.ordem);
        const QString pdf = pdfEm(QStringLiteral("%1-%2-ordem.pdf").arg(tabela).arg(k.ordem));
        previas = 0;
        imprimirPelaPrevia();
        const QString texto = talvex::test::pdfText(pdf);
        qsizetype antes = -1;
        for (const auto& l : linhas) {
            const qsizetype onde = texto.indexOf(QLatin1String(l.numero));
            EXPECT_GT(onde, antes) << l.numero << "\n" << texto.toStdString();
            antes = onde;
        }
        Forms::unload<FrmFiltroRelat>();
        settle();
    }
}

// Rows another program left, written with plain SQL: both reports print them, a value that
// cannot be shown as an empty field, with no failure, the foreign values told in one message
// and nothing written back.
TEST_F(RelatorioCheques, BothReportsPrintForeignRowsWithTheValuesTheyCannotShowEmpty)
{
    if (!talvex::test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils are not installed";
    cheque(ana, itau, "000101", dia(2024, 5, 2), dia(2024, 6, 2), 10);
    semFundos(ana, itau, "000201", dia(2024, 5, 3), 20);
    const QString longo(10000, u'N');
    sqlDireto(QStringLiteral("insert into bancos (codigo) values (1001);"
                             "insert into cliente_fornecedor (codigo, tipo) values (2001, 1);"
                             "insert into cliente_fornecedor (codigo, tipo, nome, limite_credito) values "
                             "(2002, 1, '%1', 1e300);"
                             "insert into cheques (lancamento, cliente, banco, numero, data, bompara, valor) values "
                             "(3001, 2001, 1001, 'X' || char(7), '2024-05-04', 'ontem', 1e300),"
                             "(3002, 2002, %2, '000302', '2024-05-05', '0001-01-01', -1e20),"
                             "(3003, 2001, 1001, NULL, '2024-05-06', NULL, 'doze');"
                             "insert into semfundos (lancamento, cliente, banco, numero, data, valor, empresa) values "
                             "(4001, 2001, 1001, NULL, '2024-05-07', 1e300, NULL),"
                             "(4002, 2002, %2, '000402', '2024-05-08', -7.5, '%1');")
                  .arg(longo)
                  .arg(itau));
    const QStringList antes =
        sql(QStringLiteral("select * from cheques union all select *, null, null from semfundos"));
    MessageBoxRecorder boxes;
    for (const char* entrada : {"mnurrec", "mnursfundos"}) {
        SCOPED_TRACE(entrada);
        filtro(entrada, dia(2024, 5, 1), dia(2024, 5, 31), 1);
        const QString pdf = pdfEm(QStringLiteral("%1.pdf").arg(QLatin1String(entrada)));
        naPrevia([](forms::Form& previa) { clicarNaPrevia(previa, u"cmd_Imprimir"); });
        clicarImprimir();
        settle();
        EXPECT_EQ(previas, 1);
        previas = 0;
        const QString texto = talvex::test::pdfText(pdf);
        EXPECT_TRUE(texto.contains(QStringLiteral("Total:"))) << texto.toStdString();
        Forms::unload<FrmFiltroRelat>();
        settle();
    }
    // The values that cannot be shown are told, in one message for the rows each window read.
    EXPECT_GE(boxes.count(), 1);
    for (const auto& box : boxes.shown())
        EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("Há valores gravados por outro programa")))
            << box.prompt.toStdString();
    EXPECT_EQ(sql(QStringLiteral("select * from cheques union all select *, null, null from semfundos")), antes);
}
