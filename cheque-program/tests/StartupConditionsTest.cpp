// Start-up as people meet it: init.ini written by any editor (UTF-8 with or without its mark,
// UTF-16 with its mark, the 8-bit code page) naming a folder with accented letters; a message
// that shows the path readably when the folder is not there; a database that lacks a column
// the program uses, that the program may not write, or that cannot be opened, told at start-up
// in Portuguese (naming init.ini only when its folder is what failed, or when its first line
// names none); and a file of the earlier
// layout holding an amount no stored number keeps, which opens with that amount named.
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
#include <QRegularExpression>
#include <QStringEncoder>

#include <sqlite3.h>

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

// English words of the data layer's and SQLite's own texts, outside the quoted paths and names.
QStringList palavrasInglesas(QString texto)
{
    static const QRegularExpression citado(QStringLiteral(R"("[^"]*"|'[^']*')"));
    static const QRegularExpression ingles(
        QStringLiteral(R"(\b(the|of|is|not|could|cannot|failed|database|file|folder|table|column|written|open|found|)"
                       R"(locked|statement|may|be|error)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    texto.remove(citado);
    QStringList achadas;
    for (auto m = ingles.globalMatch(texto); m.hasNext();) achadas << m.next().captured();
    return achadas;
}

// Plain SQL on the file, as another program runs it.
void sqlPuro(const QString& arquivo, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* erro = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &erro), SQLITE_OK) << sql << ": " << (erro ? erro : "");
    sqlite3_free(erro);
    sqlite3_close_v2(db);
}

// The first column of the first row, as another program reads it.
QString lerPuro(const QString& arquivo, const QString& sql)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    QString valor;
    if (sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        valor = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return valor;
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
    EXPECT_TRUE(boxes.last().prompt.contains(QString::fromUtf8("a pasta não existe")));
}

TEST_F(StartupConditions, ADatabaseThatCannotBeOpenedIsToldInPortugueseNamingInitIniOnlyForItsFolder)
{
    const struct {
        const char* name;
        const char* mentions;
        const char* detail;  // what else the message names ("" for nothing more)
    } cases[] = {
        {"a column missing", "falta numa das tabelas uma coluna que o programa usa", "bompara"},
        {"a table missing", "falta nele uma tabela que o programa usa", "semfundos"},
        {"a read-only file", "não tem permissão para gravar", ""},
        {"a read-only folder", "não tem permissão para gravar", ""},
        {"not a database", "o arquivo não é um banco de dados", ""},
        {"in use", "outro programa está usando o banco de dados", ""},
        {"no database in the folder", "o arquivo não existe nessa pasta", "init.ini"},
        {"no such folder", "a pasta não existe", "init.ini"},
        // The root folder was searched, which is there: init.ini is what names no folder.
        {"an empty first line", "não indica a pasta dos dados", "init.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cheques::fixture::DataFixture fx;
        const QString name = QString::fromUtf8(c.name);
        if (name == "a column missing") fx.execute("alter table cheques drop column bompara");
        if (name == "a table missing") fx.execute("drop table semfundos");
        fx.connection().Close();
        const QString path = fx.path();
        if (name == "a read-only file") QFile::setPermissions(path, QFile::ReadOwner);
        if (name == "a read-only folder") QFile::setPermissions(fx.folder(), QFile::ReadOwner | QFile::ExeOwner);
        if (name == "not a database") {
            QFile texto(path);
            ASSERT_TRUE(texto.open(QIODevice::WriteOnly | QIODevice::Truncate));
            texto.write("Isto não é um banco de dados.\r\n");
        }
        if (name == "no database in the folder") QFile::remove(path);
        // Another program holds the whole file: the start waits briefly, then tells it.
        sqlite3* outro = nullptr;
        const int esperaAntes = data::Connection::busyTimeout();
        if (name == "in use") {
            data::Connection::setBusyTimeout(50);
            ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &outro, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(outro, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        const QString pasta = name == "no such folder"        ? fx.folder() + "/nao-existe"
                              : name == "an empty first line" ? QString()
                                                              : fx.folder();
        writeInit(pasta.toUtf8() + "\r\n");
        MessageBoxRecorder boxes;
        dataEvents.clear();
        {
            const data::testing::FilePermissionsApply asAClerk;
            EXPECT_FALSE(Main());
        }
        data::Connection::setBusyTimeout(esperaAntes);
        sqlite3_close_v2(outro);
        QFile::setPermissions(fx.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_EQ(boxes.count(), 1);
        const QString& texto = boxes.last().prompt;
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.mentions))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QLatin1String(c.detail))) << texto.toStdString();
        // Only a folder that is not there is told as missing (the root that an empty line names is there).
        EXPECT_EQ(texto.contains(QString::fromUtf8("a pasta não existe")), name == "no such folder")
            << texto.toStdString();
        // The folder init.ini names is right unless no database is there: then only is init.ini named.
        EXPECT_EQ(texto.contains(QLatin1String("init.ini")), QLatin1String(c.detail) == "init.ini")
            << texto.toStdString();
        EXPECT_EQ(palavrasInglesas(texto), QStringList()) << texto.toStdString();
        EXPECT_FALSE(Forms::isLoaded<FrmSplash>());
        EXPECT_FALSE(dbconectarExists());
        EXPECT_TRUE(dataEvents.filter("+rs").isEmpty());
    }
}

// A file the program wrote while amounts were kept in ten-thousandths, holding one amount of 100
// billion with a fraction, which that layout kept and showed: the program starts, every other
// amount converted, and names the one it cannot show, kept as its text, never written over.
TEST_F(StartupConditions, AFileOfTheEarlierLayoutWithAnAmountNoNumberKeepsOpensAndNamesIt)
{
    cheques::fixture::DataFixture fx;
    const int32_t banco = fx.addBank(1, QStringLiteral("BANCO DO BRASIL"));
    const int32_t cliente = fx.addCustomer(QStringLiteral("MARIA DA SILVA"));
    cheques::fixture::ChequeRow r;
    r.cliente = cliente;
    r.banco = banco;
    r.numero = QStringLiteral("1");
    r.data = com::Date::fromYmd(2026, 1, 5);
    r.bompara = com::Variant(com::Date::fromYmd(2026, 2, 4));
    const int32_t comum = fx.addCheque(r);
    r.numero = QStringLiteral("2");
    const int32_t enorme = fx.addCheque(r);
    fx.connection().Close();
    // The earlier layout: money declared CURRENCY and kept in ten-thousandths.
    sqlPuro(fx.path(), "PRAGMA writable_schema = ON;"
                       "UPDATE sqlite_master SET sql = replace(sql, 'DECIMAL(19,4)', 'CURRENCY') WHERE type = 'table';"
                       "PRAGMA writable_schema = OFF;");
    sqlPuro(fx.path(), QStringLiteral("UPDATE cheques SET valor = 1500000 WHERE lancamento = %1;"
                                      "UPDATE cheques SET valor = 1000000000000001 WHERE lancamento = %2;"
                                      "UPDATE cliente_fornecedor SET limite_credito = 100000000000;")
                           .arg(comum)
                           .arg(enorme)
                           .toUtf8()
                           .constData());
    writeInit(fx.folder().toUtf8() + "\r\n");
    MessageBoxRecorder boxes;
    ASSERT_TRUE(Main()) << (boxes.count() ? boxes.last().prompt.toStdString() : std::string());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QString::fromUtf8("Advertência"));
    EXPECT_TRUE(boxes.last().prompt.contains(
        QString::fromUtf8("Cheque, lançamento %1, campo valor: \"100000000000,0001\"").arg(enorme)))
        << boxes.last().prompt.toStdString();
    EXPECT_FALSE(boxes.last().prompt.contains(QLatin1String("init.ini")));

    auto& rs = *dbconectar().rsCheques;
    rs.Find(QStringLiteral("lancamento=%1").arg(comum));
    EXPECT_EQ(rs.value(u"valor").toCurrency(), com::Currency::fromUnits(150));
    rs.MoveFirst();
    rs.Find(QStringLiteral("lancamento=%1").arg(enorme));
    EXPECT_TRUE(rs.value(u"valor").isNull());
    EXPECT_EQ(dbconectar().rsCliente->value(u"limite_credito").toCurrency(), com::Currency::fromUnits(10000000));
    Forms::unload<FrmSplash>();
    releaseDbconectar();
    EXPECT_EQ(lerPuro(fx.path(), QStringLiteral("SELECT valor FROM cheques WHERE lancamento = %1").arg(enorme)),
              QStringLiteral("100000000000,0001"));
}
