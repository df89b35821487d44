// frmcaminho: the lists following each other, the folder taken from a click, and init.ini
// written whole through the runtime's text file (one line ending CR LF).
#include "frmcaminho.h"

#include "ChequeTables.h"
#include "Tramex.h"

#include "data/Connection.h"
#include "forms/Services.h"
#include "forms/controls/Intrinsic.h"
#include "runtime/Cp1252.h"
#include "runtime/TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace cheques {

using namespace talvex;
using forms::DirListBox;
using forms::DriveListBox;
using forms::FileListBox;
using forms::TextBox;

namespace {
constexpr int kEsquerdaCaminhoTwips = 1600;
constexpr int kTopoCaminhoTwips = 1900;

// The start-up reads init.ini in the runtime's 8-bit code page: a folder named with a
// character outside it could not be read back as written.
bool cabeNoIni(const QString& pasta)
{
    for (QChar c : pasta)
        if (runtime::cp1252Code(c) < 0) return false;
    return true;
}

// The question before saving a folder where the next start finds no database, naming why as
// the start-up tells it; "" when it finds one (the file it will open, read as the start-up
// reads it).
QString perguntaSemBanco(const QString& pasta)
{
    const QFileInfo arquivo(data::Connection::dataSourcePath(schema::connectionStringFor(pasta)));
    if (arquivo.isFile()) return {};
    if (pasta.isEmpty())
        return QStringLiteral("Nenhuma pasta foi indicada: o programa vai procurar o banco de dados na pasta raiz, "
                              "\"%1\", que não tem o arquivo automacao.mdb. Se o init.ini for gravado assim, o "
                              "programa não vai abrir na próxima vez (até que o arquivo esteja lá ou que o init.ini "
                              "indique uma pasta).\r\n\r\nGravar assim mesmo?")
            .arg(QDir::toNativeSeparators(arquivo.absolutePath()));
    if (!QFileInfo(arquivo.absolutePath()).isDir())
        return QStringLiteral("A pasta \"%1\" não existe. Se ela for gravada, o programa não vai abrir na próxima "
                              "vez (até que ela seja criada com o arquivo automacao.mdb ou que o init.ini indique "
                              "outra pasta).\r\n\r\nGravar esta pasta assim mesmo?")
            .arg(pasta);
    return QStringLiteral("A pasta \"%1\" não tem o arquivo automacao.mdb. Se ela for gravada, o programa não vai "
                          "abrir na próxima vez (até que o arquivo esteja lá ou que o init.ini indique outra "
                          "pasta).\r\n\r\nGravar esta pasta assim mesmo?")
        .arg(pasta);
}
}  // namespace

frmcaminho::frmcaminho() : FormCheques(QStringLiteral(":/forms/frmcaminho.json"))
{
    on("Form", "Load", &frmcaminho::Form_Load);
    on("Form", "Unload", &frmcaminho::Form_Unload);
    on("Drive1", "Change", &frmcaminho::Drive1_Change);
    on("Dir1", "Change", &frmcaminho::Dir1_Change);
    on("Dir1", "Click", &frmcaminho::Dir1_Click);
    on("File1", "Click", &frmcaminho::File1_Click);
    on("cmdemitir", "Click", &frmcaminho::cmdemitir_Click);
    on("cmdcancelar", "Click", &frmcaminho::cmdcancelar_Click);
    on("cmdsair", "Click", &frmcaminho::cmdsair_Click);
}

QString frmcaminho::ArquivoIni() { return QDir(forms::App::Path()).filePath(QStringLiteral("init.ini")); }

void frmcaminho::Form_Load()
{
    Move(kEsquerdaCaminhoTwips, kTopoCaminhoTwips);
    if (!CaminhoDados.isEmpty()) control<DriveListBox>(u"Drive1").setDrive(CaminhoDados);
    control<TextBox>(u"txtcaminho").setText(CaminhoDados);
}

void frmcaminho::Form_Unload(int16_t&) { MostrarStatus(QString()); }

void frmcaminho::Drive1_Change()
{
    // A drive's current folder: the program's working folder when it lies on that drive,
    // otherwise the drive's root.
    const QString drive = control<DriveListBox>(u"Drive1").Drive();
    const QString atual = QDir::currentPath();
    const QString pasta = QDir::toNativeSeparators(atual).startsWith(drive, Qt::CaseInsensitive) ? atual : drive;
    control<DirListBox>(u"Dir1").setPath(pasta);
    control<FileListBox>(u"File1").setPath(control<DirListBox>(u"Dir1").Path());
}

void frmcaminho::Dir1_Change() { control<FileListBox>(u"File1").setPath(control<DirListBox>(u"Dir1").Path()); }

void frmcaminho::Dir1_Click()
{
    control<TextBox>(u"txtcaminho").setText(QDir::toNativeSeparators(control<DirListBox>(u"Dir1").Path()));
}

void frmcaminho::File1_Click()
{
    control<TextBox>(u"txtcaminho").setText(QDir::toNativeSeparators(control<FileListBox>(u"File1").Path()));
}

void frmcaminho::cmdemitir_Click()
{
    const QString pasta = control<TextBox>(u"txtcaminho").Text();
    if (!cabeNoIni(pasta)) {
        Avisar(QStringLiteral("O nome desta pasta tem letras que o arquivo init.ini não guarda. "
                              "Escolha uma pasta de nome mais simples."),
               u"txtcaminho");
        return;
    }
    // The program will not start on a folder without its database, and the way back is
    // editing init.ini by hand: the clerk confirms such a folder first.
    if (const QString texto = perguntaSemBanco(pasta); !texto.isEmpty()) {
        if (forms::MsgBox(texto, forms::vb::YesNo | forms::vb::Exclamation | forms::vb::DefaultButton2,
                          QStringLiteral("Diretório de dados"))
            != forms::vb::Yes) {
            control(u"txtcaminho").SetFocus();
            return;
        }
    }
    // Written whole or not at all: a failure leaves the previous init.ini as it was.
    runtime::writeTextLines(ArquivoIni(), {pasta});
}

void frmcaminho::cmdcancelar_Click()
{
    control<TextBox>(u"txtcaminho").setText(QString());
    IrPara(forms::App::Path());
}

void frmcaminho::IrPara(const QString& pasta)
{
    control<DriveListBox>(u"Drive1").setDrive(pasta);
    control<DirListBox>(u"Dir1").setPath(pasta);
}

void frmcaminho::cmdsair_Click() { Unload(); }

}  // namespace cheques
