// frmSplash: start-up sequence and the one-second hand-over to the main window.
#include "FrmSplash.h"

#include "DataEnvironment.h"
#include "InitIni.h"
#include "MDICheques.h"
#include "Tramex.h"
#include "ValoresEstranhos.h"

#include "com/RuntimeError.h"
#include "data/DataErrors.h"
#include "forms/Forms.h"
#include "forms/Services.h"
#include "forms/controls/Intrinsic.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace cheques {

using namespace talvex;

FrmSplash::FrmSplash() : Form(QStringLiteral(":/forms/FrmSplash.json"))
{
    on("Timer1", "Timer", &FrmSplash::Timer1_Timer);
}

namespace {
// What a failure to open the database means, in the words of the one who starts the program.
QString motivoAoAbrir(int32_t numero)
{
    switch (numero) {
    case data::err::DatabaseNotFound: return QStringLiteral("o arquivo não existe nessa pasta.");
    case data::err::TableNotFound: return QStringLiteral("falta nele uma tabela que o programa usa.");
    case data::err::FieldNotFound: return QStringLiteral("falta numa das tabelas uma coluna que o programa usa.");
    case data::err::DatabaseReadOnly:
        return QStringLiteral("o programa não tem permissão para gravar no arquivo ou na sua pasta.");
    case data::err::DatabaseInUse:
        return QStringLiteral("outro programa está usando o banco de dados. Aguarde um instante e abra o programa "
                              "de novo.");
    case data::err::CannotOpenDatabase:
        return QStringLiteral("o arquivo não é um banco de dados, está danificado ou não pode ser lido.");
    case data::err::DatabaseDamaged: return QStringLiteral("o banco de dados está danificado.");
    case data::err::DiskFull: return QStringLiteral("não há espaço livre no disco onde fica o banco de dados.");
    case data::err::DiskOrNetworkError:
        return QStringLiteral("houve uma falha ao ler ou gravar o disco (ou a rede) onde fica o banco de dados.");
    case data::err::DatabaseMoved:
        return QStringLiteral("o arquivo foi apagado, movido ou trocado por outro enquanto era aberto.");
    default: return QStringLiteral("o banco de dados não pôde ser aberto.");
    }
}

// Where the folder the database was looked for in came from, and where to correct it: the
// first line of init.ini, that line left empty (the root folder), or the program's folder
// when there is no init.ini.
QString origemDaPasta(bool temIni, const QString& ini, const QString& pastaProcurada)
{
    const QString arquivo = QDir::toNativeSeparators(ini);
    if (!temIni)
        return QStringLiteral("O arquivo \"%2\" não existe, por isso o banco de dados foi procurado na pasta do "
                              "programa, \"%1\". Escreva a pasta dos dados na primeira linha desse arquivo e abra o "
                              "programa de novo.")
            .arg(QDir::toNativeSeparators(CaminhoDados), arquivo);
    if (CaminhoDados.isEmpty())
        return QStringLiteral("O arquivo \"%2\" não indica a pasta dos dados: a sua primeira linha está vazia, por "
                              "isso o banco de dados foi procurado na pasta raiz, \"%1\". Escreva a pasta dos dados "
                              "na primeira linha desse arquivo e abra o programa de novo.")
            .arg(QDir::toNativeSeparators(pastaProcurada), arquivo);
    return QStringLiteral("A pasta dos dados, \"%1\", foi lida da primeira linha do arquivo \"%2\". Corrija-a "
                          "nesse arquivo e abra o programa de novo.")
        .arg(QDir::toNativeSeparators(CaminhoDados), arquivo);
}
}  // namespace

bool FrmSplash::falhou(const QString& texto)
{
    // The splash goes first: its timer must not hand over to the main window while the
    // message is up. No retry and no folder dialog: the user corrects init.ini and starts again.
    Unload();
    releaseDbconectar();
    forms::MsgBox(texto, forms::vb::OKOnly | forms::vb::Critical, QStringLiteral("Talvex"));
    return false;
}

bool FrmSplash::Abrindo()
{
    Show(forms::vb::Modeless);
    Refresh();  // painted now, without letting the timer run before start-up has finished

    const QString ini = QDir(forms::App::Path()).filePath(QStringLiteral("init.ini"));
    const QFileInfo info(ini);
    const bool temIni = info.isFile() && !info.isHidden();
    if (temIni) {
        try {
            CaminhoDados = lerPrimeiraLinha(ini);  // the first line whole, blanks and all
        } catch (const com::RuntimeError& e) {
            return falhou(QStringLiteral("Não foi possível ler a pasta dos dados no arquivo \"%1\":\r\n%2")
                              .arg(QDir::toNativeSeparators(ini),
                                   e.number() == com::err::InputPastEnd
                                       ? QStringLiteral("o arquivo está vazio.")
                                       : QStringLiteral("o programa não tem permissão para lê-lo, ou o disco "
                                                        "falhou ao lê-lo.")));
        }
    } else {
        CaminhoDados = forms::App::Path();
    }

    // Created only now: its connection string is built from CaminhoDados.
    DataEnvironment& env = dbconectar();
    try {
        env.abrir();
    } catch (const com::RuntimeError& e) {
        QString onde;
        try {
            onde = data::Connection::dataSourcePath(env.connectionString());
        } catch (const com::RuntimeError&) {
            onde = CaminhoDados;
        }
        // A folder that is not there at all is told as such, not as a file missing from it: the
        // folder the file was looked for in (the root for an empty line).
        const QString pastaProcurada = QFileInfo(onde).absolutePath();
        const bool semPasta = e.number() == data::err::DatabaseNotFound && !QFileInfo(pastaProcurada).isDir();
        QString texto = QStringLiteral("Não foi possível abrir o banco de dados \"%1\":\r\n%2")
                            .arg(QDir::toNativeSeparators(onde),
                                 semPasta ? QStringLiteral("a pasta não existe.") : motivoAoAbrir(e.number()));
        if (e.number() == data::err::DatabaseNotFound) {
            // The folder is what failed: say which file named it, so the clerk corrects it there.
            // (The data layer's own words would only repeat that the file is not there.)
            texto += QStringLiteral("\r\n\r\n") + origemDaPasta(temIni, ini, pastaProcurada);
        } else {
            // Any other failure is the file's, its folder's or the disk's: init.ini named the
            // right folder. The data layer's description (in the user's language) names what
            // it met: the table or column missing, the file or folder it may not write.
            texto += QStringLiteral("\r\n\r\n(%1)").arg(e.description());
        }
        return falhou(texto);
    }
    // The rows just read may hold values another program stored that cannot be shown.
    AvisarValoresEstranhos();
    return true;
}

void FrmSplash::Timer1_Timer()
{
    // One tick is enough: the wait below processes events, and must not run again inside itself.
    control<forms::Timer>(u"Timer1").setEnabled(false);
    QElapsedTimer espera;
    espera.start();
    while (espera.elapsed() < 1000) {
        forms::DoEvents();
        QThread::msleep(5);
    }
    Unload();
    forms::Forms::get<MDICheques>().Show(forms::vb::Modeless);
}

}  // namespace cheques
