/*
 * Tests sequential text files and stored settings against real files. TextFile runs in a temporary
 * folder and its output is checked byte by byte. GetSetting, SaveSetting and DeleteSetting run in
 * the settings file that settingsFilePath names. bytesOf and putBytes read and lay down raw bytes
 * without TextFile, so the encodings and line ends are seen as they are stored.
 */
#include "runtime/Settings.h"
#include "runtime/TextFile.h"

#include "com/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "testsupport/TestHelpers.h"

using talvex::test::errorOf;

using namespace talvex::com;
using namespace talvex::runtime;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened fails the test.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void putBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // An ASSERT inside a helper returns only from the helper, so the test itself goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(TextFile, RoundTripInWindows1252WithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("init.ini"));
    {
        TextFile out(path, FileMode::Output);
        // The first print ends its line with CR LF. write adds text with no line end, and the
        // empty print() then ends that line, so the second line holds the one character.
        out.print(QStringLiteral("C:\\Dados\\Gestão"));
        out.write(QStringLiteral("ç"));
        out.print();
        out.close();
    }
    // The expected bytes are the text's Windows-1252 form, with CR LF line ends.
    EXPECT_EQ(bytesOf(path), QByteArray("C:\\Dados\\Gest\xe3o\r\n\xe7\r\n"));
    {
        // Append keeps the two lines already there and adds a third.
        TextFile app(path, FileMode::Append);
        app.print(QStringLiteral("€"));
        app.close();
    }
    EXPECT_EQ(bytesOf(path), QByteArray("C:\\Dados\\Gest\xe3o\r\n\xe7\r\n\x80\r\n"));

    TextFile in(path, FileMode::Input);
    EXPECT_EQ(in.lineInput(), QStringLiteral("C:\\Dados\\Gestão"));
    EXPECT_EQ(in.lineInput(), QStringLiteral("ç"));
    // eof() is false while a line remains and true after the last one; one more read then raises
    // input past end.
    EXPECT_FALSE(in.eof());
    EXPECT_EQ(in.lineInput(), QStringLiteral("€"));
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(errorOf([&] { in.lineInput(); }), err::InputPastEnd);
}

TEST(TextFile, LineEndsAndEmptyLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    // Covers an LF alone, a CR LF, an empty line and a last line with no end; the bare CR LF reads
    // as an empty string.
    putBytes(path, "one\ntwo\r\n\r\nlast");
    EXPECT_EQ(readTextLines(path), (QStringList{"one", "two", "", "last"}));
    // An empty file is at its end at once.
    putBytes(path, "");
    TextFile empty(path, FileMode::Input);
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(errorOf([&] { empty.lineInput(); }), err::InputPastEnd);
}

TEST(TextFile, OpenErrorsCarryTheRuntimeNumbers)
{
    QTemporaryDir dir;
    EXPECT_EQ(errorOf([&] { TextFile f(dir.filePath(QStringLiteral("none.txt")), FileMode::Input); }),
              err::FileNotFound);
    // A missing folder wins over a missing file, giving 76 rather than 53, and Output gets the
    // same number.
    EXPECT_EQ(errorOf([&] { TextFile f(dir.filePath(QStringLiteral("no/such/x.txt")), FileMode::Input); }),
              err::PathNotFound);
    EXPECT_EQ(errorOf([&] { TextFile f(dir.filePath(QStringLiteral("no/x.txt")), FileMode::Output); }),
              err::PathNotFound);
    // A folder given as the file gives 75 in both modes; an empty name gives bad file name or
    // number.
    EXPECT_EQ(errorOf([&] { TextFile f(dir.path(), FileMode::Input); }), err::PathFileAccess);
    EXPECT_EQ(errorOf([&] { TextFile f(dir.path(), FileMode::Output); }), err::PathFileAccess);
    EXPECT_EQ(errorOf([&] { TextFile f(QString(), FileMode::Input); }), err::BadFileNameOrNumber);
}

TEST(TextFile, PermissionDenied)
{
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("locked.txt"));
    putBytes(locked, "old\r\n");
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    // A process whose rights override file permissions could write anyway, so the check would
    // prove nothing and is skipped.
    if (QFileInfo(locked).isWritable()) GTEST_SKIP() << "running with rights that ignore file permissions";
    // Output on a read-only file fails at opening, before anything is written.
    EXPECT_EQ(errorOf([&] { TextFile f(locked, FileMode::Output); }), err::PermissionDenied);
    // With every permission removed, opening for Input fails too.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    EXPECT_EQ(errorOf([&] { TextFile f(locked, FileMode::Input); }), err::PermissionDenied);
}

TEST(TextFile, AFileGivenUpBeforeCloseKeepsItsContent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("init.ini"));
    putBytes(path, "old\r\n");
    {
        // The file leaves scope without close(), so nothing is written and the old bytes stay.
        TextFile out(path, FileMode::Output);
        out.print(QStringLiteral("new"));
    }
    EXPECT_EQ(bytesOf(path), QByteArray("old\r\n"));
    TextFile in(path, FileMode::Input);
    // A file open for Input refuses print.
    EXPECT_EQ(errorOf([&] { in.print(QStringLiteral("x")); }), err::BadFileNameOrNumber);
}

TEST(Settings, RoundTripInThePrivateConfigFolder)
{
    const QString file = settingsFilePath(QStringLiteral("folhara"));
    // The settings file is expected under the folder XDG_CONFIG_HOME names.
    EXPECT_TRUE(file.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME"))) << file.toStdString();
    EXPECT_EQ(
        GetSetting(QStringLiteral("folhara"), QStringLiteral("preview"), QStringLiteral("zoom"), QStringLiteral("100")),
        QStringLiteral("100"));
    SaveSetting(QStringLiteral("folhara"), QStringLiteral("preview"), QStringLiteral("zoom"), QStringLiteral("75"));
    SaveSetting(QStringLiteral("folhara"), QStringLiteral("preview"), QStringLiteral("left"), QStringLiteral("120"));
    SaveSetting(QStringLiteral("folhara"), QStringLiteral("file"), QStringLiteral("images"),
                QStringLiteral("Verdadeiro"));
    SaveSetting(QStringLiteral("folhara"), QStringLiteral("a/b"), QStringLiteral("c\\d"), QStringLiteral("x; y=z"));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(GetSetting(QStringLiteral("folhara"), QStringLiteral("preview"), QStringLiteral("zoom")),
              QStringLiteral("75"));
    // Application, section and key names match whatever their case.
    EXPECT_EQ(GetSetting(QStringLiteral("Folhara"), QStringLiteral("Preview"), QStringLiteral("ZOOM")),
              QStringLiteral("75"));
    // A '/' or '\' inside a name is kept as a character, so "a/b" with "c\d" is a different
    // setting from "a" with "b/c\d", which gets its default.
    EXPECT_EQ(GetSetting(QStringLiteral("folhara"), QStringLiteral("a/b"), QStringLiteral("c\\d")),
              QStringLiteral("x; y=z"));
    EXPECT_EQ(GetSetting(QStringLiteral("folhara"), QStringLiteral("a"), QStringLiteral("b/c\\d"), QStringLiteral("-")),
              QStringLiteral("-"));
    // An application with no stored settings gives the default.
    EXPECT_EQ(
        GetSetting(QStringLiteral("other"), QStringLiteral("preview"), QStringLiteral("zoom"), QStringLiteral("d")),
        QStringLiteral("d"));

    // Deleting one key leaves the rest of its section. Deleting the section then removes "left",
    // while the "file" section keeps its key.
    DeleteSetting(QStringLiteral("folhara"), QStringLiteral("preview"), QStringLiteral("zoom"));
    EXPECT_EQ(
        GetSetting(QStringLiteral("folhara"), QStringLiteral("preview"), QStringLiteral("zoom"), QStringLiteral("d")),
        QStringLiteral("d"));
    EXPECT_EQ(GetSetting(QStringLiteral("folhara"), QStringLiteral("preview"), QStringLiteral("left")),
              QStringLiteral("120"));
    DeleteSetting(QStringLiteral("folhara"), QStringLiteral("preview"));
    EXPECT_EQ(
        GetSetting(QStringLiteral("folhara"), QStringLiteral("preview"), QStringLiteral("left"), QStringLiteral("d")),
        QStringLiteral("d"));
    EXPECT_EQ(GetSetting(QStringLiteral("folhara"), QStringLiteral("file"), QStringLiteral("images")),
              QStringLiteral("Verdadeiro"));
    // Deleting a section that is already gone raises invalid procedure call, and so does saving
    // with an empty section name.
    EXPECT_EQ(errorOf([] { DeleteSetting(QStringLiteral("folhara"), QStringLiteral("preview")); }), err::InvalidCall);
    EXPECT_EQ(
        errorOf([] { SaveSetting(QStringLiteral("folhara"), QString(), QStringLiteral("k"), QStringLiteral("v")); }),
        err::InvalidCall);
    // An application name never leads out of the settings folder.
    EXPECT_EQ(QFileInfo(settingsFilePath(QStringLiteral("../../evil"))).absolutePath(), QFileInfo(file).absolutePath());
}
