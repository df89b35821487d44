// Start-up as people meet it: init.ini written by any editor (UTF-8 with or without its mark,
// UTF-16 with its mark, the 8-bit code page) naming a folder with accented letters; a message
// that shows the path readably when the folder is not there; and a database that lacks a column
// the program uses or that the program may not write, told at start-up instead of at the first
// save.
#include "ProgramFixture.h"

#include "DataEnvironment.h"
#include "FrmSplash.h"
#include "Inicio.h"
#include "InitIni.h"
#include "MDICheques.h"
#include "Tramex.h"

#include "DataFixture.h"
#include "FilePermissions.h"
#include "FormsTesting.h"
#include "com/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include "forms/Forms.h"
#include "testsupport/TestHelpers.h"

using namespace talvex;
using namespace cheques;
using cheques::testing::ProgramTest;
using talvex::forms::Forms;
using talvex::forms::testing::MessageBoxRecorder;

namespace {

const QString kPasta = QString::fromUtf8("Dados São João");

QByteArray utf16le(const QString& text)
{
    return QByteArray("\xFF\xFE", 2) + QStringEncoder(QStringEncoder::Utf16LE).encode(text);
}

}  // namespace

class StartupConditions : public ProgramTest {};

TEST_F(StartupConditions, InitIniInEveryEncodingOpensTheAccentedFolder)
{
    cheques::fixture::DataFixture fx;
    const QString folder = appFolder() + u'/' + kPasta;
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(fx.path(), folder + "/automacao.mdb"));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", folder.toUtf8() + "\n"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + folder.toUtf8() + "\r\nsegunda linha\r\n"},
        {"UTF-16 with its mark", utf16le(folder + "\r\n")},
        {"8-bit code page", folder.toLatin1() + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeInit(c.bytes);
        MessageBoxRecorder boxes;
        dataEvents.clear();
        ASSERT_TRUE(Main()) << (boxes.count() ? boxes.last().prompt.toStdString() : std::string());
        EXPECT_EQ(CaminhoDados, folder);
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(dbconectar().rsCheques->RecordCount(), 0);
        Forms::unload<FrmSplash>();
        releaseDbconectar();
    }
}

TEST_F(StartupConditions, TheFirstLineIsReadAsItsEditorWroteIt)
{
    const struct {
        QByteArray bytes;
        QString line;
    } cases[] = {
        {"C:\\dados\r\nx", "C:\\dados"},
        {"\xEF\xBB\xBF/srv/a\xC3\xA7\xC3\xA3o\n", QString::fromUtf8("/srv/ação")},
        {"/srv/a\xE7\xE3o", QString::fromUtf8("/srv/ação")},  // the code page
        {"\r\n", QString()},
        {"  pasta  \r\n", "  pasta  "},
        {"a\rb\r\n", "a\rb"},
        {utf16le(QString::fromUtf8("D:\\São\r\n")), QString::fromUtf8("D:\\São")},
    };
    for (const auto& c : cases) EXPECT_EQ(primeiraLinha(c.bytes), c.line) << c.bytes.toHex().toStdString();
    for (const QByteArray& vazio : {QByteArray(), QByteArray("\xEF\xBB\xBF"), QByteArray("\xFF\xFE", 2)})
        EXPECT_EQ(talvex::test::errorOf([&] { primeiraLinha(vazio); }), com::err::InputPastEnd);
}

TEST_F(StartupConditions, AMissingAccentedFolderIsNamedReadably)
{
    const QString folder = appFolder() + QString::fromUtf8("/Pasta Ação");
    writeInit(folder.toUtf8() + "\r\n");
    MessageBoxRecorder boxes;
    EXPECT_FALSE(Main());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.contains(QDir::toNativeSeparators(folder + "/automacao.mdb")))
        << boxes.last().prompt.toStdString();
    EXPECT_TRUE(boxes.last().prompt.contains(QString::fromUtf8("o arquivo não existe nessa pasta")));
}

TEST_F(StartupConditions, ADatabaseLackingAColumnOrNotWritableIsToldAtStartUp)
{
    const struct {
        const char* name;
        const char* mentions;
    } cases[] = {
        {"a column missing", "falta numa das tabelas uma coluna que o programa usa"},
        {"a read-only file", "não tem permissão para gravar"},
        {"a read-only folder", "não tem permissão para gravar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cheques::fixture::DataFixture fx;
        const QString name = QString::fromUtf8(c.name);
        if (name == "a column missing") fx.execute("alter table cheques drop column bompara");
        fx.connection().Close();
        const QString path = fx.path();
        if (name == "a read-only file") QFile::setPermissions(path, QFile::ReadOwner);
        if (name == "a read-only folder") QFile::setPermissions(fx.folder(), QFile::ReadOwner | QFile::ExeOwner);
        writeInit(fx.folder().toUtf8() + "\r\n");
        MessageBoxRecorder boxes;
        dataEvents.clear();
        {
            const data::testing::FilePermissionsApply asAClerk;
            EXPECT_FALSE(Main());
        }
        QFile::setPermissions(fx.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().prompt.contains(QString::fromUtf8(c.mentions))) << boxes.last().prompt.toStdString();
        if (name == "a column missing") {
            EXPECT_TRUE(boxes.last().prompt.contains("bompara"));
        }
        EXPECT_FALSE(Forms::isLoaded<FrmSplash>());
        EXPECT_FALSE(dbconectarExists());
        EXPECT_TRUE(dataEvents.filter("+rs").isEmpty());
    }
}
