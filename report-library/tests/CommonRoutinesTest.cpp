// The shared routines: small computations, temporary files, locale, mappings, text and the
// save dialog through the platform's seams.
#include "RecordingTarget.h"
#include "common/Computations.h"
#include "common/Desktop.h"
#include "common/DeviceCalls.h"
#include "common/Files.h"
#include "common/SaveDialog.h"

#include "com/RuntimeError.h"
#include "com/StdFont.h"
#include "forms/Form.h"
#include "printing/Printer.h"
#include "win/DeviceContext.h"
#include "win/System.h"

#include "SystemLocale.h"
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace folhara;

// RoundUp rounds toward positive infinity into an int32_t: 0.0001 gives 1, 2.1 gives 3, -0.5 gives
// 0 and -1.5 gives -1, while 3e9 lies past the int32_t range and raises a runtime error.
TEST(Principal, SmallComputations)
{
    struct {
        double v;
        int32_t up;
    } rounds[] = {{0.0001, 1}, {-0.5, 0}, {7, 7}, {2.1, 3}, {-1.5, -1}};
    for (auto r : rounds) EXPECT_EQ(RoundUp(r.v), r.up) << r.v;
    EXPECT_THROW(RoundUp(3e9), talvex::com::RuntimeError);

    RECT rect;
    // MakeRect takes top, left, height and width, and fills the RECT as left 20, top 10, right 20
    // + 40 = 60 and bottom 10 + 30 = 40.
    MakeRect(rect, 10, 20, 30, 40);
    EXPECT_EQ(rect, (RECT{20, 10, 60, 40}));
    int32_t top, left, height, width;
    // SplitRect hands back the four values in MakeRect's order, so the round trip recovers 10, 20,
    // 30, 40.
    SplitRect(rect, top, left, height, width);
    EXPECT_EQ((std::array{top, left, height, width}), (std::array{10, 20, 30, 40}));

    // GetListField counts comma-separated fields from 1. Any place past the end, zero or a
    // negative place gives an empty string, as does an empty field between commas; a list without
    // commas is its own first field.
    struct {
        const char* list;
        int16_t n;
        const char* field;
    } fields[] = {{"a,b,c", 1, "a"}, {"a,b,c", 3, "c"}, {"a,b,c", 4, ""}, {",x", 1, ""},  {",x", 2, "x"},
                  {"a,,c", 2, ""},   {"abc", 1, "abc"}, {"abc", 2, ""},   {"a,b", 0, ""}, {"a,b", -1, ""}};
    for (auto f : fields) EXPECT_EQ(GetListField(QString::fromUtf8(f.list), f.n), QString::fromUtf8(f.field));

    // Each character not allowed in a file name (colon, star, slashes, question mark, angle
    // brackets, bar, quote) is replaced in place by a space, so the length stays the same.
    QString name = QStringLiteral("rel:01*.qzv");
    RemoveInvalidFileChars(name);
    EXPECT_EQ(name, QStringLiteral("rel 01 .qzv"));
    name = QStringLiteral("a/b\\c?d<e>f|g\"h");
    RemoveInvalidFileChars(name);
    EXPECT_EQ(name, QStringLiteral("a b c d e f g h"));

    // The filter holds description and pattern pairs separated by NULs and ends with two NULs:
    // 9+1+5+1+5+1+3+1+1 = 27 code units. Entry 2 is the second pair joined by its NUL; a third
    // entry or an empty filter gives an empty string.
    const QString filter = QString::fromUtf16(u"Relatório\0*.qzv\0Todos\0*.*\0\0", 27);
    EXPECT_EQ(GetFilterEntry(filter, 2), QString::fromUtf16(u"Todos\0*.*", 9));
    EXPECT_EQ(GetFilterEntry(filter, 3), QString());
    EXPECT_EQ(GetFilterEntry(QString(), 1), QString());
    EXPECT_EQ(TrimAtNull(QString::fromUtf16(u"ab\0cd", 5)), QStringLiteral("ab"));
    EXPECT_EQ(NotNegative(-2.5), 0);
    EXPECT_EQ(NotNegative(2.5), 2.5);
}

TEST(Principal, TemporaryFilesAreNewEmptyAndPrivate)
{
    // Every call creates a new empty file with a distinct name, even for two prefixes that share
    // their first letters, and no group or other read permission is set.
    const QString a = TempFileName(QStringLiteral("qzdata"));
    const QString b = TempFileName(QStringLiteral("qzd"));
    EXPECT_NE(a, b);
    for (const QString& path : {a, b}) {
        const QFileInfo info(path);
        EXPECT_TRUE(info.exists());
        EXPECT_EQ(info.size(), 0);
        EXPECT_TRUE(info.fileName().startsWith(QLatin1String("qzd")));
        EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        QFile::remove(path);
    }
}

TEST(Principal, PortugueseLocale)
{
    struct {
        uint32_t lcid;
        bool portuguese;
    } cases[] = {{1046, true}, {2070, true}, {3082, false}, {1033, false}};
    // IsPortugueseLocale follows the user default LCID set through the platform layer.
    for (auto c : cases) {
        talvex::win::setUserDefaultLCID(c.lcid);
        EXPECT_EQ(IsPortugueseLocale(), c.portuguese) << c.lcid;
    }
    // Restores the LCID the next test expects to find IsPortugueseLocale true under.
    talvex::win::setUserDefaultLCID(1046);
}

TEST(Principal, PortugueseLocaleIsTheOneTheRuntimeRunsUnder)
{
    EXPECT_TRUE(IsPortugueseLocale()) << "the tests pin Brazilian Portuguese, as the program does";
    const std::pair<const char*, bool> systems[] = {
        {"en_US.UTF-8", false}, {"pt_PT.UTF-8", true}, {"pt_BR.UTF-8", true}, {"es_ES.UTF-8", false}, {"C", false}};
    // With no LCID pinned, the answer comes from the locale variables: only the pt_ languages
    // count, and "C" does not.
    for (const auto& [lang, portuguese] : systems) {
        talvex::test::SystemLocale system("", "", lang);
        EXPECT_EQ(IsPortugueseLocale(), portuguese) << "a host that pins none, under LANG=" << lang;
    }
    // When LC_ALL is set it wins over LANG, so en_GB decides here even with LANG at pt_BR.
    talvex::test::SystemLocale system("en_GB.UTF-8", "", "pt_BR.UTF-8");
    EXPECT_FALSE(IsPortugueseLocale()) << "LC_ALL before LANG";
}

TEST(Principal, DeviceRoutines)
{
    talvex::printing::PrinterInfo info;
    // At 600 dpi the unprintable margins of 240 and 360 twips come to 240/1440*600 = 100 and
    // 360/1440*600 = 150 pixels.
    info.dpiX = info.dpiY = 600;
    info.unprintable = QMarginsF(240, 360, 240, 360);  // 100 and 150 pixels
    talvex::printing::Printer printer(info);
    const HDC hdc = printer.infoContext().handle();
    double x = 0, y = 0, w = 0, h = 0;
    GetPrinterOffset(hdc, x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 150);
    GetPrintableWidth(hdc, x, w);
    // The printable width is the full 4961-pixel sheet less both 100-pixel side margins; the
    // height is 7016 less both 150-pixel margins.
    EXPECT_EQ(w, 4961 - 200);
    GetPrintableHeight(hdc, y, h);
    EXPECT_EQ(h, 7016 - 300);

    folhara::test::ImageTarget target(QSize(100, 100));
    const HDC dc = target.hDC();
    talvex::win::SetBkMode(dc, talvex::win::OPAQUE);
    // SetTransparentMode returns the old background mode only when it changes it. Asking for the
    // mode already set returns 0, so the sequence here reads 0, OPAQUE, 0, TRANSPARENT.
    EXPECT_EQ(SetTransparentMode(dc, false), 0);
    EXPECT_EQ(SetTransparentMode(dc, true), talvex::win::OPAQUE);
    EXPECT_EQ(talvex::win::GetBkMode(dc), talvex::win::TRANSPARENT);
    EXPECT_EQ(SetTransparentMode(dc, true), 0);
    EXPECT_EQ(SetTransparentMode(dc, false), talvex::win::TRANSPARENT);

    // SaveDeviceContext returns a nonzero token that RestoreDeviceContext takes back. Restoring it
    // drops both mappings set here and returns the map mode to MM_TEXT.
    const int32_t saved = SaveDeviceContext(dc);
    EXPECT_NE(saved, 0);
    // SetZoomMapping switches to anisotropic mapping with a 50 by 60 viewport over a 1000 by 1200
    // window, so 20 logical units fall on one pixel; SetUnitMapping gives both extents the same
    // size, one unit to one pixel.
    SetZoomMapping(dc, 50, 60, 1000, 1200);
    talvex::win::DeviceContext& ctx = target.deviceContext();
    EXPECT_EQ(ctx.mapMode, talvex::win::MM_ANISOTROPIC);
    EXPECT_EQ(ctx.windowExt, (talvex::win::SIZE{1000, 1200}));
    EXPECT_EQ(ctx.viewportExt, (talvex::win::SIZE{50, 60}));
    SetUnitMapping(dc, 7, 9);
    EXPECT_EQ(ctx.windowExt, (talvex::win::SIZE{7, 9}));
    EXPECT_EQ(ctx.viewportExt, (talvex::win::SIZE{7, 9}));
    EXPECT_NE(RestoreDeviceContext(dc, saved), 0);
    EXPECT_EQ(ctx.mapMode, talvex::win::MM_TEXT);

    // A picture drawn as an object's content fills the rectangle.
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const RECT area{10, 10, 50, 30};
    // DrawOleObject returns 0 when it draws. The point (30, 20) lies inside the rectangle from
    // (10, 10) to (50, 30) and turns blue, and (60, 20) lies outside it and stays white.
    EXPECT_EQ(DrawOleObject(talvex::com::StdPicture::fromImage(blue), dc, area), 0);
    const QImage image = target.image();
    EXPECT_EQ(image.pixelColor(30, 20), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(60, 20), QColor(Qt::white));
}

TEST(Principal, DrawTextRectAlignsAndMeasures)
{
    folhara::test::ImageTarget target(QSize(300, 100));
    target.setFontName(QStringLiteral("Arial"));
    target.setFontSize(12);
    const HDC dc = target.hDC();
    // Returns the first column, scanning left to right, that has a non-white pixel between rows y0
    // and y1, or -1 when the band is blank.
    auto leftmostInk = [&](int y0, int y1) {
        const QImage image = target.image();
        for (int x = 0; x < image.width(); ++x)
            for (int y = y0; y < y1; ++y)
                if (image.pixelColor(x, y) != QColor(Qt::white)) return x;
        return -1;
    };
    RECT r{0, 0, 300, 30};
    // Alignment 5 is not one the routine knows, so the text starts at the left edge; alignment 1
    // pushes a single letter against the right edge.
    DrawTextRect(dc, r, QStringLiteral("A&B"), 5, false, false);  // any other alignment: left
    EXPECT_LT(leftmostInk(0, 30), 10);
    RECT right{0, 40, 300, 70};
    DrawTextRect(dc, right, QStringLiteral("A"), 1, false, false);
    EXPECT_GT(leftmostInk(40, 70), 270);

    RECT calc{0, 0, 40, 10};
    // With both flags set, the 40-pixel-wide rectangle is measured: its bottom grows past 10 to
    // fit the wrapped words, and the returned height equals that new bottom.
    const int32_t one = DrawTextRect(dc, calc, QStringLiteral("palavra outra mais"), 0, true, true);
    EXPECT_GT(calc.bottom, 10);
    EXPECT_EQ(one, calc.bottom);
}

TEST(Principal, SaveDialogThroughTheSeam)
{
    QString seenFilter;
    uint32_t seenFlags = 0;
    QString seenFile;
    // The provider stands in for the platform dialog: it records what ShowSaveDialog passed and
    // answers as a user who chose a file and the second filter.
    talvex::win::seam::setSaveDialogProvider([&](talvex::win::OPENFILENAMEA& ofn) {
        seenFilter = ofn.filter;
        seenFlags = ofn.flags;
        seenFile = ofn.file;
        ofn.file = QStringLiteral("/home/u/rel.qzv");
        ofn.fileTitle = QStringLiteral("rel.qzv");
        ofn.nFilterIndex = 2;
        return true;
    });
    QString file = QStringLiteral("a:b"), title, filter = QStringLiteral("Relatório|*.qzv|Texto:x|*.txt");
    int32_t index = 1, flags = 0x20 | 0x40 | 0x800;
    EXPECT_TRUE(ShowSaveDialog(file, title, true, filter, index, QString(), QStringLiteral("Salvar"),
                               QStringLiteral("qzv"), -1, flags));
    // The proposed "a:b" reaches the dialog with its colon replaced by a space. In the filter,
    // both the bars and the colon become NULs, ending in two NULs (31 code units).
    EXPECT_EQ(seenFile, QStringLiteral("a b"));
    EXPECT_EQ(seenFilter, QString::fromUtf16(u"Relatório\0*.qzv\0Texto\0x\0*.txt\0\0", 31));
    // ShowSaveDialog passes 0x800 through, drops 0x20 and 0x40, and adds 0x4 and 0x2.
    EXPECT_EQ(seenFlags, 0x800u | 0x4u | 0x2u);
    EXPECT_EQ(file, QStringLiteral("/home/u/rel.qzv"));
    EXPECT_EQ(title, QStringLiteral("rel.qzv"));
    EXPECT_EQ(index, 2);
    // On return, the filter holds the entry the user chose (index 2 of the converted list), so the
    // colon split gives "Texto" and "x".
    EXPECT_EQ(filter, QString::fromUtf16(u"Texto\0x", 7));

    // A cancelled dialog returns false and clears every output: file, title, filter, index and
    // flags.
    talvex::win::seam::setSaveDialogProvider([](talvex::win::OPENFILENAMEA&) { return false; });
    file = QStringLiteral("proposto.qzv");
    EXPECT_FALSE(ShowSaveDialog(file, title, false, filter, index, QString(), QString(), QString(), 0, flags));
    EXPECT_TRUE(file.isEmpty());
    EXPECT_TRUE(title.isEmpty());
    EXPECT_TRUE(filter.isEmpty());
    EXPECT_EQ(index, 0);
    EXPECT_EQ(flags, 0);

    // A proposed name of 261 characters raises a runtime error.
    file = QString(261, QLatin1Char('a'));
    EXPECT_THROW(ShowSaveDialog(file, title, false, filter, index, QString(), QString(), QString(), 0, flags),
                 talvex::com::RuntimeError);
    // Clearing the provider leaves later tests with the default dialog.
    talvex::win::seam::setSaveDialogProvider({});
}

TEST(Principal, WorkAreaAndDocuments)
{
    // The -7 starting values show that GetWorkArea overwrote them with a positive size.
    int32_t top = -7, left = -7, width = -7, height = -7;
    EXPECT_TRUE(GetWorkArea(top, left, width, height));
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);

    QString opened, folder;
    talvex::win::seam::setDocumentOpener([&](const QString& file, const QString&, const QString& directory) {
        opened = file;
        folder = directory;
        return true;
    });
    // OpenDocument passes the target to the opener unchanged, with "C:\\" as its directory.
    OpenDocument(0, QStringLiteral("https://example.com/ajuda"));
    EXPECT_EQ(opened, QStringLiteral("https://example.com/ajuda"));
    EXPECT_EQ(folder, QStringLiteral("C:\\"));
    talvex::win::seam::setDocumentOpener({});
}

namespace {
class FrmProbe : public talvex::forms::Form {
public:
    FrmProbe()
        : Form(QStringLiteral(R"({"name": "FrmProbe", "caption": "x", "clientWidth": 1500, "clientHeight": 900,
                                 "controls": []})"))
    {}
};
}  // namespace

TEST(Principal, LoadedFormsAreFoundByIdentity)
{
    // Both forms carry the same name, "FrmProbe", so only identity can tell them apart.
    FrmProbe a, b;
    EXPECT_FALSE(IsFormLoaded(&a));
    a.Load();
    EXPECT_TRUE(IsFormLoaded(&a));
    // IsFormLoaded matches by identity, not by name; null is never loaded, and Unload removes the
    // form again.
    EXPECT_FALSE(IsFormLoaded(&b));  // same name, another form
    EXPECT_FALSE(IsFormLoaded(nullptr));
    a.Unload();
    EXPECT_FALSE(IsFormLoaded(&a));
}
