// kernel32, comdlg32 and shell32 stand-ins: temporary files, locale id, save dialog, opening a
// document, beeps, work area.
#include "win/System.h"

#include "SystemLocale.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace talvex::win;

namespace {

TEST(WinTempFiles, TwoHundredDistinctEmptyPrivateFiles)
{
    const QString folder = GetTempPathA();
    // Callers join file names directly onto the folder, so it must end in a slash.
    ASSERT_TRUE(folder.endsWith(u'/'));
    QSet<QString> names;
    for (int i = 0; i < 200; ++i) {
        QString name;
        // A number of 0 makes the call pick a free number and create the file; only the first
        // three characters of the prefix, "qzd", reach the name.
        const uint32_t number = GetTempFileNameA(folder, QStringLiteral("qzdados"), 0, name);
        ASSERT_NE(number, 0u);
        ASSERT_TRUE(name.startsWith(folder + QStringLiteral("qzd"))) << name.toStdString();
        const QFileInfo info(name);
        ASSERT_TRUE(info.exists());
        EXPECT_EQ(info.size(), 0);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &st), 0);
        // Only the owner may read or write each file.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name.toStdString();
        names.insert(name);
    }
    // The set holds 200 names only if no name was handed out twice.
    EXPECT_EQ(names.size(), 200);
    for (const QString& n : names) QFile::remove(n);
}

TEST(WinTempFiles, GivenNumberOnlyFormsTheName)
{
    QString name;
    // A given number is returned as it is, and only forms the name: four upper-case hexadecimal
    // digits, so 0x1F gives "001F".
    EXPECT_EQ(GetTempFileNameA(QStringLiteral("/nowhere"), QStringLiteral("qzpx"), 0x1F, name), 0x1Fu);
    EXPECT_EQ(name, QStringLiteral("/nowhere/qzp001F.tmp"));
    // With a given number no file is created, so the folder need not exist.
    EXPECT_FALSE(QFileInfo::exists(name));
    // With a number of 0 the file has to be created, which fails in a missing folder and gives 0.
    EXPECT_EQ(GetTempFileNameA(QStringLiteral("/nonexistent-folder-xyz"), QStringLiteral("qzs"), 0, name), 0u);
}

TEST(WinTempFiles, NeverFollowsALinkLeftAtTheName)
{
    // Fill the names around the next number with links to a victim file; none may be opened.
    const QString folder = GetTempPathA();
    QString probe;
    // The probe finds the number a fresh call would start near; its file is removed at once so
    // that only the links stand in the way.
    const uint32_t n = GetTempFileNameA(folder, QStringLiteral("qzf"), 0, probe);
    ASSERT_NE(n, 0u);
    QFile::remove(probe);
    const QString victim = folder + QStringLiteral("victim.txt");
    QFile v(victim);
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.write("keep");
    v.close();
    QStringList links;
    for (uint32_t k = n + 1; k < n + 4; ++k) {
        QString linkName;
        // An explicit number only forms the name, which the link then takes.
        GetTempFileNameA(folder, QStringLiteral("qzf"), k, linkName);
        ASSERT_TRUE(QFile::link(victim, linkName));
        links << linkName;
    }
    QString fresh;
    ASSERT_NE(GetTempFileNameA(folder, QStringLiteral("qzf"), 0, fresh), 0u);
    // The fresh name must skip every name a link already holds.
    EXPECT_FALSE(links.contains(fresh));
    EXPECT_FALSE(QFileInfo(fresh).isSymLink());
    QFile check(victim);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    // The victim still reading "keep" shows that no link was opened for writing.
    EXPECT_EQ(check.readAll(), QByteArray("keep"));
    for (const QString& l : links) QFile::remove(l);
    QFile::remove(fresh);
    QFile::remove(victim);
}

TEST(WinLocale, UserDefaultLcidIsSettable)
{
    // 1046 is the value the tests pin; the setting is put back at the end so that later tests
    // still see it.
    EXPECT_EQ(GetUserDefaultLCID(), 1046u);
    setUserDefaultLCID(0x0C0A);
    // 0x0C0A is 3082, the id the next test expects from an es_ES locale.
    EXPECT_EQ(GetUserDefaultLCID(), 0x0C0Au);
    setUserDefaultLCID(1046);
}

TEST(WinLocale, UserDefaultLcidIsTheSystemsInAHostWithoutAPin)
{
    {
        // While this object is in scope the id follows its es_ES.UTF-8 locale; leaving the block
        // restores the pin.
        talvex::test::SystemLocale system("", "", "es_ES.UTF-8");
        EXPECT_EQ(GetUserDefaultLCID(), 3082u);
    }
    EXPECT_EQ(GetUserDefaultLCID(), 1046u) << "the tests' pin is back";
}

TEST(WinSeams, SaveDialogAnswerAndDocumentOpener)
{
    OPENFILENAMEA seen;
    seam::setSaveDialogProvider([&](OPENFILENAMEA& ofn) {
        // A copy is kept so that the test can check what the dialog was shown before the answer is
        // written back.
        seen = ofn;
        ofn.file = QStringLiteral("/home/caixa/relatorio.qzv");
        ofn.nFilterIndex = 1;
        return true;
    });
    OPENFILENAMEA ofn;
    // Filter entries are separated by NUL characters, and the list ends with two.
    ofn.filter = QStringLiteral("Relatório%1*.qzv%1%1").arg(QChar(0));
    ofn.file = QStringLiteral("Cheques");
    ofn.flags = OFN_OVERWRITEPROMPT;
    EXPECT_TRUE(GetSaveFileNameA(ofn));
    EXPECT_EQ(seen.file, QStringLiteral("Cheques"));
    // The title is the chosen path's file name without its folder.
    EXPECT_EQ(ofn.fileTitle, QStringLiteral("relatorio.qzv"));
    seam::setSaveDialogProvider([](OPENFILENAMEA&) { return false; });
    EXPECT_FALSE(GetSaveFileNameA(ofn));
    // An empty provider puts the default dialog back for later tests.
    seam::setSaveDialogProvider({});

    QStringList opened;
    seam::setDocumentOpener([&](const QString& file, const QString&, const QString& dir) {
        opened << file << dir;
        return true;
    });
    // ShellExecuteA answers above 32 on success and 32 or less on failure, as its Win32
    // counterpart does.
    EXPECT_GT(ShellExecuteA(0, QStringLiteral("open"), QStringLiteral("http://exemplo/ajuda"), {},
                            QStringLiteral("C:\\"), SW_SHOWNORMAL),
              32);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("http://exemplo/ajuda"), QStringLiteral("C:\\")}));
    seam::setDocumentOpener([](const QString&, const QString&, const QString&) { return false; });
    EXPECT_LE(ShellExecuteA(0, QStringLiteral("open"), QStringLiteral("x"), {}, {}, SW_SHOWNORMAL), 32);
    seam::setDocumentOpener({});
}

TEST(WinSeams, BeepsAreCounted)
{
    // Beeps are counted but not sounded.
    seam::setSilentBeep(true);
    resetBeepCount();
    MessageBeep(0);
    Beep(440, 10);
    // MessageBeep and Beep each add one to the same count.
    EXPECT_EQ(beepCount(), 2);
    resetBeepCount();
    EXPECT_EQ(beepCount(), 0);
}

TEST(WinMisc, WorkAreaAndStringLength)
{
    RECT area;
    EXPECT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
    EXPECT_GT(area.right - area.left, 0);
    EXPECT_GT(area.bottom - area.top, 0);
    // An action the code does not handle answers false.
    EXPECT_FALSE(SystemParametersInfoA(1, 0, &area, 0));
    // lstrlenA stops at the first NUL, so the embedded one hides "def".
    EXPECT_EQ(lstrlenA(QStringLiteral("abc") + QChar(0) + QStringLiteral("def")), 3);
    EXPECT_EQ(lstrlenA(QStringLiteral("abc")), 3);
}

}  // namespace

// The save dialog lists each filter once: a description that already names its patterns, as
// descriptions usually do, gets them no second time.
TEST(WinSaveDialog, FiltersShowTheirPatternsOnce)
{
    QStringList shown;
    // A zero-delay timer fires only once the dialog's modal loop is running, so the dialog can be
    // read and then cancelled.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        shown = dialog->nameFilters();
        dialog->reject();
    });
    OPENFILENAMEA ofn;
    const QChar nul(0);
    ofn.filter = QStringLiteral("PDF (*.pdf)") + nul + QStringLiteral("*.pdf") + nul + QStringLiteral("Relatório") + nul
                 + QStringLiteral("*.qzv;*.qzp") + nul + nul;
    ofn.file = QDir::temp().filePath(QStringLiteral("Cheques.pdf"));
    // Rejecting the dialog makes GetSaveFileNameA answer false.
    EXPECT_FALSE(GetSaveFileNameA(ofn)) << "the clerk cancelled";
    // "PDF (*.pdf)" already names its pattern and stays as it is; "Relatório" gets its patterns
    // added, with the semicolon turned into a space.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("PDF (*.pdf)"), QStringLiteral("Relatório (*.qzv *.qzp)")}));
}
