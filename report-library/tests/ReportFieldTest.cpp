// The field: its identity, the presets of TipoCampo, the height kept to whole text lines of its
// font (1 to 255), saving and loading in key order, and its design box.
#include "controls/ReportField.h"
#include "PixelProbe.h"
#include "SyntheticHost.h"

#include "com/PropertyBag.h"
#include "com/StdFont.h"
#include "testsupport/TestHelpers.h"

#include <gtest/gtest.h>

using namespace folhara;
using folhara::test::SyntheticForm;
using talvex::com::PropertyBag;
using talvex::com::Variant;

namespace {

// Each test gets its own form; field() adds a ReportField at a fixed place and size, loading the
// bag when one is given and starting new otherwise.
class ReportFieldTest : public ::testing::Test {
protected:
    std::shared_ptr<ReportField> field(const QString& name = QStringLiteral("ReportField1"),
                                       const PropertyBag* bag = nullptr)
    {
        return form.add<ReportField>(name, 120, 15, 1800, 195, bag);
    }
    SyntheticForm form{false};
};

}  // namespace

// Names and ids are checked in order, so members reordered with the same ids still fail.
TEST_F(ReportFieldTest, IdentityTable)
{
    struct Id {
        const char16_t* name;
        DispId id;
    } ids[] = {{u"Linhas", 0x68030009},
               {u"Font", -512},
               {u"ForeColor", -513},
               {u"Campo", 0x68030008},
               {u"Formato", 0x68030007},
               {u"TipoCampo", 0x68030006},
               {u"Caption", -518},
               {u"Alignment", 0x68030005},
               {u"WordWrap", 0x68030004},
               {u"Formula", 0x68030003},
               {u"MostrarSeRepetir", 0x68030002},
               {u"UltimoValor", 0x68030001},
               {u"Mostrar", 0x68030000}};
    // The count is asserted first so the indexing below stays in range.
    ASSERT_EQ(reportFieldInterface().members().size(), std::size(ids));
    for (size_t i = 0; i < std::size(ids); ++i) {
        EXPECT_EQ(reportFieldInterface().members()[i].name, QString::fromUtf16(ids[i].name));
        EXPECT_EQ(reportFieldInterface().members()[i].id, ids[i].id);
    }
    EXPECT_EQ(reportFieldClass().progId, QStringLiteral("Folhara.ReportField"));
    // The Booleano preset is a pattern of 18 characters.
    EXPECT_EQ(booleanPattern().size(), 18);
}

TEST_F(ReportFieldTest, TipoCampoPresetsPatternAlignmentAndWrap)
{
    auto f = field();
    // Formato and Alignment start at values no preset uses, so each case shows what TipoCampo
    // overwrites.
    f->setProperty(FieldProp::Formato, QStringLiteral("0.000"));
    f->setProperty(FieldProp::Alignment, 2);
    struct Case {
        int32_t tipo;
        QString formato;
        int32_t alignment;
        bool wordWrap;
    } cases[] = {
        {tipoMoeda, "Standard", 1, false}, {tipoData, "Short Date", 2, false},
        {tipoHora, "hh:nn", 2, false},     {tipoNatural, "0;0", 1, false},
        {tipoInteiro, "0", 1, false},      {tipoDecimal, "Fixed", 1, false},
        {tipoMemo, "", 0, true},           {tipoBooleano, booleanPattern(), 2, false},
        {9, booleanPattern(), 2, false},  // outside the kinds: only word wrap is turned off
        {tipoMemo, "", 0, true},           {-1, "", 0, false},
        {tipoTexto, "", 0, false},
    };
    for (const Case& c : cases) {
        // Cleared per case: every assignment reports Formato, WordWrap and Alignment in that
        // order, even when nothing changes, as in the second tipoMemo case.
        form.hosted("ReportField1").changed.clear();
        // Kinds outside the table (9, -1) keep the Formato and Alignment left by the case before
        // and only turn word wrap off.
        f->setProperty(FieldProp::TipoCampo, c.tipo);
        EXPECT_EQ(f->property(FieldProp::Formato).toString(), c.formato) << c.tipo;
        EXPECT_EQ(f->property(FieldProp::Alignment).toLong(), c.alignment) << c.tipo;
        EXPECT_EQ(f->property(FieldProp::WordWrap).toBool(), c.wordWrap) << c.tipo;
        EXPECT_EQ(f->property(FieldProp::TipoCampo).toLong(), c.tipo);
        EXPECT_EQ(form.hosted("ReportField1").changed, (QStringList{"Formato", "WordWrap", "Alignment"}));
    }
    form.hosted("ReportField1").changed.clear();
    f->setProperty(FieldProp::TipoCampo, tipoMoeda);
    f->setProperty(FieldProp::Formato, QStringLiteral("#,##0"));  // a pattern set afterwards stays
    EXPECT_EQ(f->property(FieldProp::Formato).toString(), QStringLiteral("#,##0"));
    // The three notices are TipoCampo's alone, so the later Formato assignment added none.
    EXPECT_EQ(form.hosted("ReportField1").changed.size(), 3);  // Formato itself tells nobody
}

TEST_F(ReportFieldTest, HeightIsWholeLinesOfItsFont)
{
    auto f = field();
    const int32_t line = f->AlturaLinhas(1);
    ASSERT_GT(line, 0);
    EXPECT_EQ(line % 15, 0);  // whole pixels
    EXPECT_EQ(f->Height(), line);
    // Zero lines are raised to one.
    f->setProperty(FieldProp::Linhas, Variant::byte(0));
    EXPECT_EQ(f->property(FieldProp::Linhas).toByte(), 1);
    f->setProperty(FieldProp::Linhas, Variant::byte(3));
    EXPECT_EQ(f->Height(), 3 * line);

    struct Drag {
        double lines;  // the height the designer drags to, in lines
        int snapped;
    } drags[] = {{2.6, 2}, {0.5, 1}, {300, 255}, {7, 7}};
    const talvex::com::ObjectRef extender = form.extenderOf("ReportField1");
    for (const Drag& d : drags) {
        extender->put(u"Height", Variant(d.lines * line));
        EXPECT_EQ(f->property(FieldProp::Linhas).toByte(), d.snapped) << d.lines;
        EXPECT_EQ(f->Height(), d.snapped * line) << d.lines;
    }
    // A width below the field's smallest is raised to it; 10 gives 30.
    extender->put(u"Width", 10);
    EXPECT_EQ(f->Width(), 30);
}

TEST_F(ReportFieldTest, AnotherFontKeepsTheHeightAndCountsItsLines)
{
    auto f = field();
    f->setProperty(FieldProp::Linhas, Variant::byte(2));
    const int32_t twoSmallLines = f->Height();
    auto big = talvex::com::StdFont::create(QStringLiteral("MS Sans Serif"), 8.25);
    // Doubling the font size keeps the old height and makes Linhas the old height divided by the
    // new line height, rounded down; the height is then snapped again to whole big lines.
    big->size = f->Font()->size * 2;
    f->putRef(talvex::com::dispid::Font, Variant(talvex::com::ObjectRef(big)));
    const int32_t bigLine = f->AlturaLinhas(1);
    EXPECT_EQ(f->property(FieldProp::Linhas).toByte(), twoSmallLines / bigLine);
    EXPECT_EQ(f->Height(), f->property(FieldProp::Linhas).toByte() * bigLine);
    // Only Font is reported, though Linhas and Height changed with it.
    EXPECT_EQ(form.hosted("ReportField1").changed, QStringList{"Font"});
}

TEST_F(ReportFieldTest, SavesEveryKeyInOrderAndLoadsThemBack)
{
    auto fresh = field();
    EXPECT_TRUE(fresh->property(FieldProp::UltimoValor).isNull());
    EXPECT_EQ(fresh->property(FieldProp::Caption).toString(), QStringLiteral("ReportField1"));
    EXPECT_EQ(fresh->Width(), 480);
    // ForeColor 0 still saves nothing, so 0 is its default and only values away from the defaults
    // are written.
    fresh->setProperty(FieldProp::ForeColor, 0);
    PropertyBag defaults;
    fresh->save(defaults);
    EXPECT_TRUE(defaults.isEmpty()) << defaults.keys().join(u',').toStdString();

    auto f = field(QStringLiteral("CampoCab"));
    f->setProperty(FieldProp::Campo, QStringLiteral("valor"));
    f->setProperty(FieldProp::TipoCampo, tipoMoeda);
    f->setProperty(FieldProp::Caption, QStringLiteral("Valor"));
    f->setProperty(FieldProp::Formula, true);
    f->setProperty(FieldProp::WordWrap, true);
    f->setProperty(FieldProp::MostrarSeRepetir, false);
    f->setProperty(FieldProp::Mostrar, false);
    f->setProperty(FieldProp::Linhas, Variant::byte(2));
    f->setProperty(FieldProp::ForeColor, 0xFF);
    f->setProperty(FieldProp::UltimoValor, 12);
    auto bold = talvex::com::StdFont::create(QStringLiteral("MS Sans Serif"), 8.25, true);
    f->putRef(talvex::com::dispid::Font, Variant(talvex::com::ObjectRef(bold)));
    PropertyBag bag;
    f->save(bag);
    // The key order is the save code's own, not the order of assignment: Linhas was set last and
    // comes first, and UltimoValor is absent.
    EXPECT_EQ(bag.keys(), (QStringList{"Linhas", "Campo", "Formato", "Caption", "TipoCampo", "Formula", "Alignment",
                                       "WordWrap", "MostrarSeRepetir", "Mostrar", "Font", "ForeColor"}));

    // The form keeps the field's size beside its bag.
    auto loaded = form.add<ReportField>(QStringLiteral("CampoCab"), 120, 15, 1800, f->Height(), &bag);
    PropertyBag again;
    loaded->save(again);
    EXPECT_EQ(again.keys(), bag.keys());
    // The font is compared by sameAs because the loaded field holds a font object of its own;
    // every other key is compared by value.
    for (const QString& key : bag.keys())
        EXPECT_TRUE(key == QStringLiteral("Font") ? talvex::com::fontOf(again.read(key))->sameAs(*bold)
                                                  : talvex::com::equals(again.read(key), bag.read(key)))
            << key.toStdString();
    EXPECT_TRUE(loaded->property(FieldProp::UltimoValor).isNull());  // never kept
    EXPECT_NE(loaded->Font(), bold);                                 // a font of its own
}

TEST_F(ReportFieldTest, LoadingStoresAsIsWithoutTheAssignmentsRules)
{
    PropertyBag bag;
    // A loaded Linhas of 0 is kept as is, where an assignment would raise it to 1.
    bag.write(QStringLiteral("Linhas"), Variant::byte(0));
    bag.write(QStringLiteral("TipoCampo"), Variant(int32_t(tipoMoeda)));  // no preset on loading
    // A value that cannot become the property's type is skipped, leaving Alignment at 0.
    bag.write(QStringLiteral("Alignment"), QStringLiteral("right"));      // fails: skipped
    bag.write(QStringLiteral("Campo"), QStringLiteral("numero"));
    auto f = form.add<ReportField>(QStringLiteral("Stored"), 0, 0, 900, 600, &bag);
    EXPECT_EQ(f->property(FieldProp::Linhas).toByte(), 0);
    EXPECT_EQ(f->Height(), 600);  // kept until Linhas is assigned
    EXPECT_EQ(f->property(FieldProp::Formato).toString(), QString());
    EXPECT_EQ(f->property(FieldProp::Alignment).toLong(), 0);
    EXPECT_EQ(f->property(FieldProp::Campo).toString(), QStringLiteral("numero"));
}

TEST_F(ReportFieldTest, DesignBoxRedForAFormula)
{
    auto f = field();
    // The left and right columns of the middle row lie on the design box's border, grey until
    // Formula is set.
    const int middle = f->pixelSize().height() / 2;
    EXPECT_EQ(test::colourAt(*f, 0, middle), 0xC0C0C0u);
    EXPECT_EQ(test::colourAt(*f, f->pixelSize().width() - 1, middle), 0xC0C0C0u);
    f->setProperty(FieldProp::Formula, true);
    EXPECT_EQ(test::colourAt(*f, 0, middle), 0x0000FFu);
    // The middle of the top row changes as well, so the whole border takes the formula colour.
    EXPECT_EQ(test::colourAt(*f, f->pixelSize().width() / 2, 0), 0x0000FFu);
}
