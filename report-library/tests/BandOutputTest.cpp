// The band output of the run: the renderer's items field by field, the style and colour maps,
// the text of fields and labels by source and value type, what a FormatarControle handler can
// change, and pictures saved once per run for the same content.
#include "RunFixture.h"
#include "run/BandRenderer.h"

#include "com/Currency.h"
#include "testsupport/TemporaryFolder.h"
#include "usercontrol/TextBox.h"
#include "usercontrol/UserControl.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace folhara;
using namespace folhara::test;
using talvex::com::Variant;

namespace {

// A solid red picture of w by h pixels; the tests use its content, not its look, to check that
// pictures of the same content share one saved file.
std::shared_ptr<talvex::com::StdPicture> redPicture(int w = 8, int h = 6)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    return talvex::com::StdPicture::fromImage(image);
}

// The paths of the picture items of every stored page.
QStringList picturePaths(FlxFile& store)
{
    // Collects picture names in page order, so a count of paths is a count of picture items across
    // the whole run.
    QStringList paths;
    // Pages are numbered from 1 through LastPage, the same range PrintPage accepts.
    for (int32_t page = 1; page <= store.LastPage(); ++page)
        for (const PageItemRecord& item : store.pageItems(page))
            if (item.kind == ItemKind::Picture) paths << store.ReadString(item.namePosition, item.nameLength);
    return paths;
}

}  // namespace

// EstiloCaneta and CorEfetiva are checked by their tables alone; the band tests below rely on
// these mappings for the stored pen style and colour.
TEST(BandOutput, PenStylesAndColours)
{
    // Border style 0 maps to pen 5, styles 1 to 5 map one lower (0 to 4), and 6 or anything above
    // it, such as 9, maps to pen 6.
    const std::pair<int16_t, int16_t> pens[] = {{0, 5}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 6}, {9, 6}};
    for (const auto& [border, pen] : pens) EXPECT_EQ(EstiloCaneta(border), pen) << border;
    // This high-bit colour becomes 0, another high-bit value passes through unchanged, and a plain
    // RGB value is kept as it is.
    EXPECT_EQ(CorEfetiva(int32_t(0x80000008u)), 0);
    EXPECT_EQ(CorEfetiva(int32_t(0x80000012u)), int32_t(0x80000012u));
    EXPECT_EQ(CorEfetiva(0x00FF00), 0x00FF00);
}

// One header band holds one item of each kind plus a hidden line, and a single record gives a
// single page to inspect.
TEST(BandOutput, EveryKindAtTheBandsPlace)
{
    RunHost host;
    const ObjectRef header = host.band("Cabecalho", secCabecalho, 600);
    host.band("Detalhe", secDetalhe, 255);
    host.label("Rotulo", header, 100, 50, "Cheques");
    host.form.addPlain("Line", "Linha",
                       {{"X1", 120},
                        {"Y1", 500},
                        {"X2", 11000},
                        {"Y2", 510},
                        {"Visible", true},
                        {"BorderStyle", 2},
                        {"BorderWidth", 3},
                        {"DrawMode", 13},
                        {"BorderColor", int32_t(0x80000008u)}},
                       header);
    // Visible false, so it must leave no item; the count of three below depends on this.
    host.form.addPlain("Line", "Oculta",
                       {{"X1", 0},
                        {"Y1", 0},
                        {"X2", 10},
                        {"Y2", 10},
                        {"Visible", false},
                        {"BorderStyle", 1},
                        {"BorderWidth", 1},
                        {"DrawMode", 13},
                        {"BorderColor", 0}},
                       header);
    // Border style 0 should be stored as pen 5 by the EstiloCaneta table, which the drawStyle
    // check below expects.
    host.form.addPlain("Shape", "Caixa",
                       {{"Left", 60},
                        {"Top", 40},
                        {"Width", 3000},
                        {"Height", 400},
                        {"Visible", true},
                        {"BorderStyle", 0},
                        {"BorderWidth", 1},
                        {"DrawMode", 13},
                        {"BorderColor", 0xFF},
                        {"Shape", 4},
                        {"FillColor", 0xC0C0C0},
                        {"FillStyle", 0}},
                       header);
    // One record: enough for the header and a single page.
    host.report->setProperty(MainProp::NumeroRegistros, Variant(int32_t(1)));
    host.run();
    ASSERT_EQ(host.pages.size(), 1u);
    const auto& items = host.pages[0].items;
    // Three items, not four, because the hidden line writes nothing.
    ASSERT_EQ(items.size(), 3u) << "a hidden line writes nothing";
    // Print order within a band: shapes, lines, labels.
    const PageItemRecord& shape = items[0];
    EXPECT_EQ(shape.kind, ItemKind::Shape);
    // The stored position is the control's own. PrintPage adds MLeft and MTop only at replay.
    EXPECT_EQ(std::tuple(shape.left, shape.top, shape.width, shape.height), std::tuple(60, 40, 3000, 400));
    EXPECT_EQ(shape.drawStyle, 5) << "transparent border: null pen";
    EXPECT_EQ(std::tuple(int(shape.shapeKind), shape.fillColor, shape.color), std::tuple(4, 0xC0C0C0, 0xFF));
    const PageItemRecord& line = items[1];
    EXPECT_EQ(line.kind, ItemKind::Line);
    // A line keeps X2 and Y2 in width and height. PrintPage's Line case draws to item.width +
    // MLeft and item.height + MTop, so these are an end point, not an extent.
    EXPECT_EQ(std::tuple(line.left, line.top, line.width, line.height), std::tuple(120, 500, 11000, 510));
    // Border style 2 becomes pen 1, and the high-bit border colour becomes 0, as in
    // PenStylesAndColours.
    EXPECT_EQ(std::tuple(int(line.drawStyle), int(line.drawWidth), int(line.drawMode), line.color),
              std::tuple(1, 3, 13, 0));
    const PageItemRecord& text = items[2];
    EXPECT_EQ(text.kind, ItemKind::Text);
    EXPECT_EQ(std::tuple(text.left, text.top, text.width, text.height), std::tuple(100, 50, 1200, 195));
    EXPECT_EQ(host.pages[0].texts, QStringList{"Cheques"});
    EXPECT_EQ(text.color, 0) << "window text is stored as black";
    EXPECT_EQ(int(text.alignment), 2);
    EXPECT_TRUE(text.autoSize) << "a label carries its AutoSize";
}

// The same label, fed each value type in turn, must print the text shown for that type; each case
// runs in a fresh host.
TEST(BandOutput, LabelTextFollowsTheTypeOfItsValue)
{
    struct Case {
        const char* what;
        Variant value;
        QString text;
    } cases[] = {
        {"whole number", Variant(int32_t(1234)), "1234"},
        {"double", Variant(1234.5), "1234,50"},
        {"currency", Variant(talvex::com::Currency::fromDouble(1234.5)), "1.234,50"},
        {"text", Variant("abc"), "abc"},
        {"Null", Variant::null(), ""},
        {"Empty", Variant(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunHost host;
        const ObjectRef detail = host.band("Detalhe", secDetalhe, 255);
        // The "@valor" source makes the run ask onFormulaCampo for the value instead of printing
        // the caption.
        host.label("Valor", detail, 0, 0, "caption", "@valor");
        host.report->setProperty(MainProp::NumeroRegistros, Variant(int32_t(1)));
        QStringList asked;
        host.onFormulaCampo = [&](const QString& campo, Variant& valor) {
            asked << campo;
            valor = c.value;
        };
        host.run();
        ASSERT_EQ(host.pages.size(), 1u);
        EXPECT_EQ(host.pages[0].texts, QStringList{c.text});
        // The handler is asked exactly once, with the name stripped of its @.
        EXPECT_EQ(asked, QStringList{"valor"}) << "the @ is not part of the name";
    }
}

// Two records give two detail bands, then the total band prints after the data has run out.
TEST(BandOutput, FieldSourcesBeforeAndAfterTheData)
{
    RunHost host;
    const ObjectRef detail = host.band("Detalhe", secDetalhe, 255);
    const ObjectRef total = host.band("Total", secTotal, 300);
    // With Formato "000", record numbers 1 and 2 print as 001 and 002.
    host.field("Dado", detail, 0, 0, {{"Campo", QStringLiteral("numero")}, {"Formato", QStringLiteral("000")}});
    host.field("Falta", detail, 2000, 0, {{"Campo", QStringLiteral("naoexiste")}});
    host.field("Soma", total, 0, 0, {{"Campo", QStringLiteral("Total")}, {"Formula", true}});
    host.field("DadoNoTotal", total, 2000, 0, {{"Campo", QStringLiteral("numero")}});
    host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(numberedRecords(2))));
    host.onFormulaCampo = [](const QString& campo, Variant& valor) {
        // Only the formula name gets a value; any other name leaves valor as it was.
        if (campo == u"Total") valor = Variant(int32_t(3));
    };
    host.run();
    ASSERT_EQ(host.pages.size(), 1u);
    // A column the recordset lacks prints ""; past the last record a formula is still asked
    // and a data field prints "".
    EXPECT_EQ(host.pages[0].texts, (QStringList{"001", "", "002", "", "3", ""}));
    // A missing column or reading past the end prints "" and raises no error.
    EXPECT_TRUE(host.errors.empty());
}

// The handler runs even for a field hidden by Mostrar false, and a change it makes counts for the
// band it is formatting.
TEST(BandOutput, FormatarControleSeesTheTextAndMayShowAHiddenField)
{
    RunHost host;
    const ObjectRef detail = host.band("Detalhe", secDetalhe, 255);
    host.field("Oculto", detail, 0, 0, {{"Caption", QStringLiteral("oi")}, {"Mostrar", false}});
    host.report->setProperty(MainProp::NumeroRegistros, Variant(int32_t(2)));
    QStringList seen;
    int calls = 0;
    host.onFormatarControle = [&](ObjectRef& controle, const QString& valor) {
        seen << valor;
        // Shows the field only on the second record, so exactly one "oi" is printed, from that
        // record.
        if (++calls == 2) controle->put(u"Mostrar", true);
    };
    host.run();
    EXPECT_EQ(seen, (QStringList{"oi", "oi"}));
    ASSERT_EQ(host.pages.size(), 1u);
    EXPECT_EQ(host.pages[0].texts, QStringList{"oi"}) << "printed once the handler showed it";
}

// A header image on every page and a hidden, stretched picture box in each of 60 records must map
// to just two files. They are readable while the store lives and gone after it.
TEST(BandOutput, PicturesAreSavedOncePerRunForTheSameContent)
{
    RunHost host;
    const ObjectRef header = host.band("Cabecalho", secCabecalho, 600);
    const ObjectRef detail = host.band("Detalhe", secDetalhe, 600);
    auto logo = redPicture();
    host.form.addPlain("Image", "Logo",
                       {{"Left", 0},
                        {"Top", 0},
                        {"Width", 1500},
                        {"Height", 600},
                        {"Visible", true},
                        {"Stretch", false},
                        {"Picture", Variant(ObjectRef(logo))}},
                       header);
    auto boxPicture = redPicture(4, 4);
    host.form.addPlain("PictureBox", "Caixa",
                       {{"Left", 0},
                        {"Top", 0},
                        {"Width", 300},
                        {"Height", 300},
                        {"Visible", false},
                        {"Tag", QStringLiteral("Stretch")},
                        {"Picture", Variant(ObjectRef(boxPicture))},
                        {"Image", Variant(ObjectRef(boxPicture))}},
                       detail);
    // Sixty 600-twip detail bands do not fit on one page, so the header image repeats.
    host.report->setProperty(MainProp::NumeroRegistros, Variant(int32_t(60)));  // a few pages
    QStringList paths;
    bool readable = true;
    // atWait sees the store while it still exists, which is when the picture files must be
    // readable.
    host.atWait = [&](FlxFile& store) {
        paths = picturePaths(store);
        for (const QString& path : paths) readable = readable && !QImage(path).isNull();
    };
    host.run();
    ASSERT_GT(host.pages.size(), 1u);
    // One header picture per page plus one picture-box item per record.
    ASSERT_EQ(int(paths.size()), int(host.pages.size()) + 60);
    QSet<QString> distinct(paths.begin(), paths.end());
    EXPECT_EQ(distinct.size(), 2) << "one file for the image, one for the picture box's drawing";
    EXPECT_TRUE(readable) << "every file is a picture while the store holds it";
    // The picture box, hidden as it is, is written stretched.
    const auto& firstDetail = host.pages[0].items[1];
    EXPECT_EQ(firstDetail.kind, ItemKind::Picture);
    EXPECT_TRUE(firstDetail.stretch);
    // The files belong to the store and go with it.
    for (const QString& path : distinct) EXPECT_FALSE(QFile::exists(path));
}

namespace {

// A foreign control that paints itself through FolharaPaint, recording how it was asked.
class SelfPaintingControl : public talvex::com::Object {
public:
    // The band kept here is returned as Container, which places the control in that band.
    explicit SelfPaintingControl(ObjectRef band) : band_(std::move(band)) {}
    const talvex::com::TypeInfo& typeInfo() const override
    {
        using talvex::com::VarType;
        // Dispatch ids 1 to 6 are the ones invoke switches on. FolharaPaint is the only method.
        static const talvex::com::TypeInfo info(
            QStringLiteral("Grafico"), QUuid(),
            {{1, QStringLiteral("Left"), talvex::com::PropertyGet, {}, VarType::Variant},
             {2, QStringLiteral("Top"), talvex::com::PropertyGet, {}, VarType::Variant},
             {3, QStringLiteral("Width"), talvex::com::PropertyGet, {}, VarType::Variant},
             {4, QStringLiteral("Height"), talvex::com::PropertyGet, {}, VarType::Variant},
             {5, QStringLiteral("Container"), talvex::com::PropertyGet, {}, VarType::Object},
             {6, QStringLiteral("FolharaPaint"), talvex::com::Method, {}, VarType::Empty}});
        return info;
    }
    // Properties answer fixed twip values (300, 30, 1500, 150). Any id past 5, in practice
    // FolharaPaint, is recorded as a call.
    Variant invoke(talvex::com::DispId id, talvex::com::InvokeKind, std::span<Variant> args) override
    {
        switch (id) {
        case 1: return Variant(300);
        case 2: return Variant(30);
        case 3: return Variant(1500);
        case 4: return Variant(150);
        case 5: return Variant(band_);
        default:
            // Records arguments 1 to 4, the origin and the extent. Argument 0 is not kept.
            calls.push_back({args[1].toInteger(), args[2].toInteger(), args[3].toLong(), args[4].toLong()});
            return {};
        }
    }
    std::vector<std::array<int32_t, 4>> calls;

private:
    ObjectRef band_;
};

}  // namespace

// A hidden CheckBox and a control painting itself through FolharaPaint are both written as
// stretched pictures for each of 3 records.
TEST(BandOutput, ForeignControlsPaintThemselvesOrAreDrawnAsObjects)
{
    RunHost host;
    const ObjectRef detail = host.band("Detalhe", secDetalhe, 300);
    auto painter = std::make_shared<SelfPaintingControl>(detail);
    host.form.addPlain("CheckBox", "Marca",
                       {{"Left", 2000}, {"Top", 0}, {"Width", 300}, {"Height", 300}, {"Visible", false}}, detail);
    host.form.addObject("Grafico", painter);
    host.report->setProperty(MainProp::NumeroRegistros, Variant(int32_t(3)));
    QStringList paths;
    host.atWait = [&](FlxFile& store) { paths = picturePaths(store); };
    host.run();
    EXPECT_TRUE(host.errors.empty());
    ASSERT_EQ(host.pages.size(), 1u);
    // Two pictures per record times 3 records gives 6, so hidden does not suppress these.
    ASSERT_EQ(paths.size(), 6) << "both are written every record, the hidden one too";
    for (const PageItemRecord& item : host.pages[0].items) EXPECT_TRUE(item.stretch);
    // Asked with the origin and its extent in screen pixels (1500 x 150 twips).
    ASSERT_EQ(painter->calls.size(), 3u);
    // At 15 twips per screen pixel, 1500 by 150 twips gives 100 by 10, with the origin at 0,0.
    EXPECT_EQ(painter->calls[0], (std::array<int32_t, 4>{0, 0, 100, 10}));
    // All three records' drawings of each control are identical, so each is saved once: two files
    // for six items.
    EXPECT_EQ(QSet<QString>(paths.begin(), paths.end()).size(), 2) << "the same drawing is saved once per run";
}

namespace {

// A library control as a money box is: a face it draws at its size (dark on its right half)
// and an inner text box showing an amount over its left half.
class AmountBox : public talvex::uc::UserControl {
public:
    // An empty member list, since the test reaches this control only through its drawing.
    const talvex::com::TypeInfo& typeInfo() const override
    {
        static const talvex::com::TypeInfo info(QStringLiteral("_AmountBox"), QUuid(), {});
        return info;
    }
    // Any dispatched call raises NotSupported, so the run cannot read this control's properties
    // through invoke.
    Variant invoke(talvex::com::DispId, talvex::com::InvokeKind, std::span<Variant>) override
    {
        talvex::com::raise(talvex::com::err::NotSupported);
    }
    // The inner text box is made at initialize, before Resize moves it.
    void UserControl_Initialize() override
    {
        text1_ = std::make_unique<talvex::uc::TextBox>(widget());
        text1_->setText(QStringLiteral("1.234,56"));
    }
    // Each resize puts the text box over the left half and clears, then fills the right half as a
    // box in colour 0.
    void UserControl_Resize() override
    {
        text1_->Move(0, 0, Width() / 2, Height());
        Cls();
        Line(ScaleWidth() / 2, 0, ScaleWidth(), ScaleHeight(), 0, talvex::uc::LineKind::BoxFilled);
    }

private:
    std::unique_ptr<talvex::uc::TextBox> text1_;
};

// Counts pixels with a gray value under 96. The bounds are inclusive, as QRect's bottom and right
// are.
int darkPixels(const QImage& image, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) dark += qGray(image.pixel(x, y)) < 96;
    return dark;
}

}  // namespace

// The form is hidden before the control is added, so the printed picture must come from rendering
// the control at its size, not from a screen grab.
TEST(BandOutput, ALibraryControlPrintsAsItLooksAtItsSizeOnAFormNeverShown)
{
    RunHost host;
    host.form.window().hide();
    const ObjectRef detail = host.band("Detalhe", secDetalhe, 600);
    host.form.add<AmountBox>(QStringLiteral("Valor"), 0, 0, 2400, 300, nullptr, detail);
    host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(numberedRecords(1))));
    QImage printed;
    host.atWait = [&](FlxFile& store) {
        const QStringList paths = picturePaths(store);
        ASSERT_EQ(paths.size(), 1);
        printed = QImage(paths.front());
    };
    host.run();
    ASSERT_FALSE(printed.isNull());
    // At 600 dpi, 2400 twips is 2400/1440 inch times 600, which is 1000 dots; 300 twips gives 125
    // dots.
    EXPECT_EQ(printed.size(), QSize(1000, 125)) << "2400 x 300 twips in the 600-dpi printer's dots";
    const int w = printed.width(), h = printed.height();
    // The sampled area is x 625 to 874 and y 31 to 92 (250 by 62 pixels). The threshold is
    // 125000/16*9/10 = 7030 dark pixels, about 45% of that area.
    EXPECT_GT(darkPixels(printed, QRect(w * 5 / 8, h / 4, w / 4, h / 2)), w * h / 16 * 9 / 10)
        << "the face drawn at the control's size";
    // Inset by 4 pixels on the left half; more than 50 dark pixels shows the amount text was
    // drawn.
    EXPECT_GT(darkPixels(printed, QRect(4, 4, w / 2 - 8, h - 8)), 50) << "the amount in the inner text box";
}

TEST(BandOutput, ATemporaryFolderWithACommaKeepsTheImages)
{
    QTemporaryDir parent;
    // A folder name with a comma and accented letters; the saved pictures must still be found
    // under it.
    const QString folder = parent.filePath(QStringLiteral("relatórios, cópias"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Held in an optional so it can be reset right after the run, before the checks.
    std::optional<talvex::test::TemporaryFolderSetTo> temporaryFolder(folder);
    RunHost host;
    const ObjectRef detail = host.band("Detalhe", secDetalhe, 600);
    auto logo = redPicture();
    host.form.addPlain("Image", "Logo",
                       {{"Left", 0},
                        {"Top", 0},
                        {"Width", 1200},
                        {"Height", 600},
                        {"Visible", true},
                        {"Stretch", false},
                        {"Picture", Variant(ObjectRef(logo))}},
                       detail);
    host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(numberedRecords(2))));
    QStringList paths;
    host.atWait = [&](FlxFile& store) {
        paths = picturePaths(store);
        for (const QString& path : paths) EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    };
    host.run();
    temporaryFolder.reset();
    // Two records give one picture item each.
    ASSERT_EQ(paths.size(), 2) << "one picture item per record";
    EXPECT_EQ(paths[0], paths[1]) << "saved once";
    // The saved file lies in the temporary folder set above, comma and all.
    EXPECT_TRUE(paths[0].startsWith(folder)) << paths[0].toStdString();
}
