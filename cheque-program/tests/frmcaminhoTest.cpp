// The database folder dialog driven with clicks: it opens on the data folder, a click in the
// folder list or the file list takes the folder (never a file's name), "Salvar" writes init.ini
// as one line ending CR LF however often it is pressed, "Limpar" empties the choice, and a
// folder whose name init.ini cannot hold is refused with the file left as it was, and so is a
// save into a program folder the clerk may not write; a folder without the database is written
// only when the clerk confirms it, asked with the reason the start-up would give.
#include "ChequeFormsFixture.h"

#include "FilePermissions.h"

#include "MDICheques.h"
#include "Tramex.h"
#include "frmcaminho.h"

#include "TestOutput.h"
#include "forms/Forms.h"
#include "forms/Services.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace talvex;
using namespace cheques;
using namespace cheques::testing;
using forms::DirListBox;
using forms::DriveListBox;
using forms::FileListBox;

class Caminho : public FormTest<frmcaminho> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(outra.isValid());
        QDir(outra.path()).mkdir(QStringLiteral("dados"));
        pastaDados = QDir(outra.path()).filePath(QStringLiteral("dados"));
        QFile mdb(QDir(pastaDados).filePath(QStringLiteral("automacao.mdb")));
        ASSERT_TRUE(mdb.open(QIODevice::WriteOnly));
        QFile outro(QDir(pastaDados).filePath(QStringLiteral("leiame.txt")));
        ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
        abrir();
    }
    void TearDown() override
    {
        Forms::unload<frmcaminho>();
        FormTest::TearDown();
    }
    // The data environment is open from SetUp on.
    frmcaminho& abrirForm()
    {
        forms::testing::showActive(form());
        return form();
    }
    // A click with the mouse on one row of a folder or file list.
    static void clicarLinha(forms::Control& lista, int linha)
    {
        auto* w = qobject_cast<QListWidget*>(lista.widget());
        ASSERT_TRUE(w);
        ASSERT_LT(linha, w->count());
        w->scrollToItem(w->item(linha));
        QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualItemRect(w->item(linha)).center());
        settle();
    }
    static int linhaDe(forms::Control& lista, const QString& texto)
    {
        auto* w = qobject_cast<QListWidget*>(lista.widget());
        for (int i = 0; w && i < w->count(); ++i)
            if (w->item(i)->text().trimmed() == texto) return i;
        return -1;
    }
    QByteArray ini() const
    {
        QFile f(frmcaminho::ArquivoIni());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir outra;
    QString pastaDados;
};

TEST_F(Caminho, TheMenuEntryOpensItModallyAtItsPlaceOnTheDataFolder)
{
    CaminhoDados = pastaDados;
    auto& mdi = Forms::get<MDICheques>();
    mdi.Show();
    ModalDriver driver;
    driver.then([&](forms::Form& f) {
        EXPECT_EQ(f.Name(), "frmcaminho");
        EXPECT_EQ(f.Caption(), "Localizar Base de Dados");
        EXPECT_NEAR(f.Left(), 1600, 15);  // to the pixel
        EXPECT_NEAR(f.Top(), 1900, 15);
        EXPECT_EQ(f.control<TextBox>(u"txtcaminho").Text(), pastaDados);
        EXPECT_EQ(f.control<DriveListBox>(u"Drive1").Drive(), QDir::toNativeSeparators(QDir::rootPath()));
        // The folder list shows the drive's current folder, and the file list follows it.
        EXPECT_EQ(f.control<DirListBox>(u"Dir1").Path(), QDir::currentPath());
        EXPECT_EQ(f.control<FileListBox>(u"File1").Path(), QDir::currentPath());
        EXPECT_EQ(f.control<FileListBox>(u"File1").Pattern(), "*.mdb");
        talvex::test::saveImage(forms::testing::render(f), "cheques-data-folder.png");
        f.control(u"cmdsair").widget()->setFocus();
        clicar(f.control(u"cmdsair"));
    });
    mdi.control<forms::MenuItem>(u"mnucaminho").trigger();
    ASSERT_EQ(driver.shownForms().size(), 1u);
    EXPECT_FALSE(Forms::isLoaded<frmcaminho>());
    EXPECT_EQ(ini(), "<missing>");
    EXPECT_EQ(CaminhoDados, pastaDados);
}

TEST_F(Caminho, AClickInEitherListTakesTheFolderAndSavingWritesOneLineEndingCrLf)
{
    abrirForm();
    c<DirListBox>(u"Dir1").setPath(outra.path());
    settle();
    EXPECT_EQ(c<FileListBox>(u"File1").Path(), QFileInfo(outra.path()).absoluteFilePath());

    // With "dados" opened, a click on it puts the opened folder into the box.
    c<DirListBox>(u"Dir1").setPath(pastaDados);
    settle();
    clicarLinha(c(u"Dir1"), linhaDe(c(u"Dir1"), "dados"));
    EXPECT_EQ(c<TextBox>(u"txtcaminho").Text(), QDir::toNativeSeparators(QFileInfo(pastaDados).absoluteFilePath()));

    // The file list shows only the database files; a click on one takes its folder.
    c<TextBox>(u"txtcaminho").setText(QString());
    ASSERT_EQ(c<FileListBox>(u"File1").ListCount(), 1);
    EXPECT_EQ(c<FileListBox>(u"File1").List(0), "automacao.mdb");
    clicarLinha(c(u"File1"), 0);
    const QString pasta = QDir::toNativeSeparators(QFileInfo(pastaDados).absoluteFilePath());
    EXPECT_EQ(c<TextBox>(u"txtcaminho").Text(), pasta);

    clicar(u"cmdemitir");
    EXPECT_EQ(ini(), (pasta + "\r\n").toUtf8());
    // Saving again leaves one line, the last text; a typed folder goes exactly as typed (the
    // clerk confirms it, as it holds no database).
    c<TextBox>(u"txtcaminho").setText("  /outra pasta/dados  ");
    MessageBoxRecorder boxes;
    boxes.answer(forms::vb::Yes);
    boxes.answer(forms::vb::Yes);
    clicar(u"cmdemitir");
    clicar(u"cmdemitir");
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(ini(), "  /outra pasta/dados  \r\n");
    EXPECT_TRUE(Forms::isLoaded<frmcaminho>());
}

TEST_F(Caminho, LimparEmptiesTheChoiceAndGoesBackToTheProgramFolderThenSavesAnEmptyLine)
{
    CaminhoDados = pastaDados;
    abrirForm();
    c<DirListBox>(u"Dir1").setPath(pastaDados);
    clicar(u"cmdcancelar");
    EXPECT_EQ(c<TextBox>(u"txtcaminho").Text(), "");
    EXPECT_EQ(c<DirListBox>(u"Dir1").Path(), QFileInfo(forms::App::Path()).absoluteFilePath());
    MessageBoxRecorder boxes;
    boxes.answer(forms::vb::Yes);
    clicar(u"cmdemitir");
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(ini(), "\r\n");
    form().Unload();
    EXPECT_EQ(dica(), "");
}

TEST_F(Caminho, AFolderNameTheFileCannotHoldIsRefusedAndTheFileStaysAsItWas)
{
    writeInit("/dados/antigos\r\n");
    abrirForm();
    c<TextBox>(u"txtcaminho").setText(QString::fromUtf8("/dados/\u65e5\u672c"));
    MessageBoxRecorder boxes;
    clicar(u"cmdemitir");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Advertência");
    EXPECT_EQ(ini(), "/dados/antigos\r\n");
    // Accented letters of the Western code page are written in it.
    c<TextBox>(u"txtcaminho").setText(QString::fromUtf8("/dados/São João"));
    boxes.answer(forms::vb::Yes);  // a folder without the database
    clicar(u"cmdemitir");
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(ini(), QByteArray("/dados/S\xe3o Jo\xe3o\r\n"));
}

TEST_F(Caminho, ASaveThatCannotBeWrittenIsReportedAndLeavesTheFileAsItWas)
{
    writeInit("/dados/antigos\r\n");
    abrirForm();
    c<TextBox>(u"txtcaminho").setText("/dados/novos");
    const QString arquivo = frmcaminho::ArquivoIni();
    // A program folder and init.ini the clerk may only read.
    QFile::setPermissions(arquivo, QFile::ReadOwner);
    QFile::setPermissions(appFolder(), QFile::ReadOwner | QFile::ExeOwner);
    MessageBoxRecorder boxes;
    boxes.answer(forms::vb::Yes);  // a folder without the database, then the failure
    {
        const data::testing::FilePermissionsApply comoOCaixa;
        clicar(c(u"cmdemitir"));
    }
    QFile::setPermissions(appFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(ini(), "/dados/antigos\r\n");
    EXPECT_EQ(QDir(appFolder()).entryList(QDir::Files), QStringList({"init.ini"}));
    EXPECT_TRUE(Forms::isLoaded<frmcaminho>());
    // Writable again, the same choice is saved.
    boxes.answer(forms::vb::Yes);
    clicar(c(u"cmdemitir"));
    EXPECT_EQ(ini(), "/dados/novos\r\n");
}

TEST_F(Caminho, AFolderWithoutTheDatabaseIsSavedOnlyWhenTheClerkConfirms)
{
    writeInit("/dados/antigos\r\n");
    abrirForm();
    MessageBoxRecorder boxes;
    // The folder above the database: the clerk is asked, and the default answer keeps the file.
    c<TextBox>(u"txtcaminho").setText(outra.path());
    clicar(u"cmdemitir");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QString::fromUtf8("Diretório de dados"));
    EXPECT_EQ(boxes.last().buttonSet(), forms::vb::YesNo);
    EXPECT_TRUE(boxes.last().prompt.contains(outra.path()));
    EXPECT_TRUE(boxes.last().prompt.contains("automacao.mdb"));
    EXPECT_TRUE(boxes.last().prompt.contains(QString::fromUtf8("não vai abrir")));
    EXPECT_EQ(ini(), "/dados/antigos\r\n");
    EXPECT_EQ(form().ActiveControl()->Name(), "txtcaminho");
    // Confirmed, it is written.
    boxes.answer(forms::vb::Yes);
    clicar(u"cmdemitir");
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(ini(), (outra.path() + "\r\n").toUtf8());
    // The folder of a database is written without a question, with the separators the start-up
    // reads ("\\" is a folder separator there).
    c<TextBox>(u"txtcaminho").setText(QDir::toNativeSeparators(pastaDados).replace(u'/', u'\\'));
    clicar(u"cmdemitir");
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(ini(), (QString(pastaDados).replace(u'/', u'\\') + "\r\n").toUtf8());
}

// The question names why the next start would find no database, as the start-up tells it: a
// folder that is not there, a folder without the file, or no folder at all (the root is searched).
TEST_F(Caminho, TheQuestionBeforeAFolderWithoutTheDatabaseNamesWhy)
{
    writeInit("/dados/antigos\r\n");
    abrirForm();
    const struct {
        QString pasta;
        QString diz;
    } casos[] = {
        {outra.path() + "/nao-existe", QStringLiteral("A pasta \"%1/nao-existe\" não existe.").arg(outra.path())},
        {outra.path(), QStringLiteral("A pasta \"%1\" não tem o arquivo automacao.mdb.").arg(outra.path())},
        {QString(), QStringLiteral("Nenhuma pasta foi indicada: o programa vai procurar o banco de dados na pasta "
                                   "raiz, \"%1\", que não tem o arquivo automacao.mdb.")
                        .arg(QDir::toNativeSeparators(QDir::rootPath()))},
    };
    MessageBoxRecorder boxes;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.pasta.toStdString());
        c<TextBox>(u"txtcaminho").setText(k.pasta);
        boxes.answer(forms::vb::No);
        clicar(u"cmdemitir");
        ASSERT_GE(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().prompt.startsWith(k.diz)) << boxes.last().prompt.toStdString();
        EXPECT_EQ(ini(), "/dados/antigos\r\n");
    }
    EXPECT_EQ(boxes.count(), int(std::size(casos)));
}
