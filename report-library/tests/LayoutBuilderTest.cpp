// The layout builder over a synthetic form of plain late-bound controls: which bands fill the
// band and group tables, and the print order of every band's controls (kinds first, then top,
// then left, with pixel positions wrapping at 10000), what never prints, and how failures and
// ties are taken.
#include "controls/LayoutBuilder.h"
#include "SyntheticHost.h"
#include "controls/ListBoxHiden.h"

#include "com/RuntimeError.h"
#include "testsupport/TestHelpers.h"

#include <gtest/gtest.h>

using namespace folhara;
using folhara::test::PlainControl;
using talvex::com::Variant;

namespace {

// A form's controls collection built control by control; positions in twips.
struct Controls {
    // The list position of each control is the Indice that the built tables refer to, and order()
    // reads names back through it.
    std::vector<ObjectRef> list;

    // A band is a ReportSection whose Tipo selects its table entry and whose Ordem, stored as a
    // byte, ranks group bands. Every band has the Name "band", so the ordering tests only read the
    // names of controls.
    ObjectRef band(int32_t tipo, int ordem = 0)
    {
        return add(std::make_shared<PlainControl>(
            QStringLiteral("ReportSection"),
            std::vector<std::pair<QString, Variant>>{{QStringLiteral("Name"), Variant(QStringLiteral("band"))},
                                                     {QStringLiteral("Tipo"), Variant(tipo)},
                                                     {QStringLiteral("Ordem"), Variant::byte(uint8_t(ordem))},
                                                     {QStringLiteral("Top"), Variant(0)}}));
    }
    // The container may be a band, another control, or null for a control placed straight on the
    // form.
    ObjectRef control(const QString& type, const QString& name, const ObjectRef& container, double top, double left)
    {
        return add(std::make_shared<PlainControl>(
            type, std::vector<std::pair<QString, Variant>>{{QStringLiteral("Name"), Variant(name)},
                                                           {QStringLiteral("Container"), Variant(container)},
                                                           {QStringLiteral("Top"), Variant(top)},
                                                           {QStringLiteral("Left"), Variant(left)}}));
    }
    // A Line has no Top or Left, only its two ends, so it is placed from X1 and Y1.
    ObjectRef line(const QString& name, const ObjectRef& container, double x1, double y1, double x2, double y2)
    {
        return add(std::make_shared<PlainControl>(
            QStringLiteral("Line"),
            std::vector<std::pair<QString, Variant>>{{QStringLiteral("Name"), Variant(name)},
                                                     {QStringLiteral("Container"), Variant(container)},
                                                     {QStringLiteral("X1"), Variant(x1)},
                                                     {QStringLiteral("Y1"), Variant(y1)},
                                                     {QStringLiteral("X2"), Variant(x2)},
                                                     {QStringLiteral("Y2"), Variant(y2)}}));
    }
    ObjectRef add(ObjectRef c)
    {
        list.push_back(c);
        return c;
    }
    LayoutTables build(bool withControls = true) const
    {
        LayoutTables t;
        // With withControls false, only the bands are placed and no controls are listed (see
        // BandsAloneAndEmptyForms).
        MontaEstrutura(t, ControlList(list), withControls);
        return t;
    }
    // The names of a band's controls in print order.
    QStringList order(const SecaoInfo& entry) const
    {
        QStringList names;
        // Entry 0 of Controles is a placeholder that every band entry holds, even with no
        // controls, so the names start at 1.
        for (size_t i = 1; i < entry.Controles.size(); ++i)
            names << list[size_t(entry.Controles[i].Indice)]->get(u"Name").toString();
        return names;
    }
};

}  // namespace

TEST(ListBoxHiden, SortsWithItsTieRule)
{
    // Each case adds one item to a sorted list and checks the items and NewIndex, the 1-based
    // position of the added item. Take {"A","B","C"} plus "B": the new B lands after the old one,
    // at 3. Take {"A","C"} plus "C": it lands at 2, ahead of the equal last item. A single {"A"}
    // plus "A" still goes to 2.
    struct Case {
        QStringList existing;
        QString added;
        QStringList after;
        int16_t newIndex;
    } cases[] = {
        {{}, "B", {"B"}, 1},
        {{"A", "B", "C"}, "B", {"A", "B", "B", "C"}, 3},  // after the equal item
        {{"A", "C"}, "C", {"A", "C", "C"}, 2},            // before an equal last item
        {{"A"}, "A", {"A", "A"}, 2},
        {{"B", "C"}, "A", {"A", "B", "C"}, 1},
        {{"A", "B"}, "D", {"A", "B", "D"}, 3},
        {{"A", "C", "E", "G"}, "F", {"A", "C", "E", "F", "G"}, 4},
    };
    for (const Case& c : cases) {
        ListBoxHiden list;
        list.setLenData(1);
        for (const QString& item : c.existing) list.AddItem(item);
        list.AddItem(c.added);
        QStringList items;
        for (int16_t i = 1; i <= list.Count(); ++i) items << list.Item(i);
        EXPECT_EQ(items, c.after) << c.added.toStdString();
        EXPECT_EQ(list.NewIndex(), c.newIndex) << c.added.toStdString();
    }
}

TEST(ListBoxHiden, ItemDataWidthAndClear)
{
    ListBoxHiden list;
    // Count fails with division by zero until a data width is set.
    EXPECT_EQ(talvex::test::errorOf([&] { list.Count(); }), talvex::com::err::DivisionByZero);
    list.setLenData(3);
    list.AddItem(QStringLiteral("002"));
    list.AddItem(QStringLiteral("001"));
    EXPECT_EQ(list.ItemData(1), 0);  // a new item's data is "00000"
    list.setItemData(1, 32767);
    list.setItemData(2, 7);
    EXPECT_EQ(list.ItemData(1), 32767);
    EXPECT_EQ(list.ItemData(2), 7);
    list.setItemData(2, 123456);  // only five characters are written
    EXPECT_EQ(list.ItemData(2), 12345);
    // Only two items exist, so index 3 is out of range.
    EXPECT_EQ(talvex::test::errorOf([&] { list.Item(3); }), talvex::com::err::SubscriptOutOfRange);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // Clear empties the items and resets NewIndex to 1, but the data width set earlier stays.
    EXPECT_EQ(list.NewIndex(), 1);
    EXPECT_EQ(list.LenData(), 3);
}

// Print order goes by kind first: Image, then PictureBox, then any unlisted kind, then Shape, then
// Line, then Label, then ReportField. Within a kind, controls go by top, then left. That is why
// fieldLow, at top 300, comes after fieldRight, at left 600.
TEST(LayoutBuilder, PrintOrderIsKindThenTopThenLeft)
{
    Controls f;
    const ObjectRef detail = f.band(secDetalhe);
    f.control("ReportField", "fieldLow", detail, 300, 0);
    f.control("Label", "labelHigh", detail, 0, 0);
    f.control("ReportField", "fieldRight", detail, 0, 600);
    f.control("ReportField", "fieldLeft", detail, 0, 300);
    f.control("Image", "image", detail, 900, 900);
    f.control("PictureBox", "picture", detail, 0, 0);
    f.control("CommandButton", "button", detail, 0, 0);  // any other kind: the generic path
    f.control("Shape", "shape", detail, 0, 0);
    f.line("lineRising", detail, 0, 600, 3000, 0);          // sorts by its first end, lower than the label
    f.control("Label", "labelNegative", detail, -45, -15);  // taken as 0, 0
    const LayoutTables t = f.build();
    EXPECT_EQ(f.order(t.Secoes[secDetalhe]),
              (QStringList{"image", "picture", "button", "shape", "lineRising", "labelHigh", "labelNegative",
                           "fieldLeft", "fieldRight", "fieldLow"}));
    // The ties of equal keys follow the sorted list: labelNegative equals labelHigh and is last.
}

TEST(LayoutBuilder, PixelPositionsWrapAtTenThousand)
{
    Controls f;
    const ObjectRef detail = f.band(secDetalhe);
    // 10001 pixels is 150015 twips. It wraps to 1, so it sorts between at0px and at5px.
    f.control("Label", "at10001px", detail, 10001 * 15, 0);  // sorts as pixel 1
    f.control("Label", "at5px", detail, 5 * 15, 0);
    f.control("Label", "at0px", detail, 0, 0);
    EXPECT_EQ(f.order(f.build().Secoes[secDetalhe]), (QStringList{"at0px", "at10001px", "at5px"}));
}

// These controls never print: the Frame and everything inside it, the contents of a PictureBox
// (the picture box itself does print), controls on the form itself, every listed kind, and
// anything in a secNone band. A control whose Container or Top cannot be read is skipped, and the
// build still finishes.
TEST(LayoutBuilder, WhatNeverPrints)
{
    Controls f;
    const ObjectRef detail = f.band(secDetalhe);
    const ObjectRef none = f.band(secNone);
    const ObjectRef frame = f.control("Frame", "frame", detail, 0, 0);
    const ObjectRef pictureInBand = f.control("PictureBox", "pictureInBand", detail, 0, 0);
    f.control("Label", "inNoneBand", none, 0, 0);
    f.control("Label", "inFrame", frame, 0, 0);
    f.control("Label", "inPicture", pictureInBand, 0, 0);
    f.control("Label", "onForm", nullptr, 0, 0);
    for (const char* type : {"TextBox", "ListBox", "ComboBox", "HScrollBar", "VScrollBar", "Timer", "DriveListBox",
                             "DirListBox", "FileListBox", "OLE", "ReportMain"})
        f.control(QString::fromLatin1(type), QString::fromLatin1(type), detail, 0, 0);
    // failOn makes reading that property fail, which tests that a failed read drops only that
    // control.
    auto broken = std::static_pointer_cast<PlainControl>(f.control("Label", "noContainer", detail, 0, 0));
    broken->failOn(QStringLiteral("Container"));
    auto noTop = std::static_pointer_cast<PlainControl>(f.control("Label", "noTop", detail, 0, 0));
    noTop->failOn(QStringLiteral("Top"));
    const LayoutTables t = f.build();
    EXPECT_EQ(f.order(t.Secoes[secDetalhe]), QStringList{"pictureInBand"});
    // A secNone band is not recorded in its band entry either.
    EXPECT_FALSE(t.Secoes[secNone].hasBand());
    EXPECT_TRUE(t.Secoes[secNone].Controles.empty());
}

TEST(LayoutBuilder, GroupTablesPairHeadersAscendingAndFootersDescending)
{
    Controls f;
    // The bands are added out of Ordem order, so the tables must sort them. Headers go by Ordem
    // ascending, footers by Ordem descending.
    const ObjectRef h2 = f.band(secCabecalhoGrupo, 2), f3 = f.band(secRodapeGrupo, 3);
    const ObjectRef h1 = f.band(secCabecalhoGrupo, 1), f1 = f.band(secRodapeGrupo, 1);
    const ObjectRef h3 = f.band(secCabecalhoGrupo, 3), f2 = f.band(secRodapeGrupo, 2);
    f.control("Label", "inH2", h2, 0, 0);
    f.control("Label", "inF1", f1, 0, 0);
    const LayoutTables t = f.build();
    ASSERT_EQ(t.CabecalhosGrupo.size(), 3u);
    ASSERT_EQ(t.RodapesGrupo.size(), 3u);
    const ObjectRef headers[] = {h1, h2, h3}, footers[] = {f3, f2, f1};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(t.CabecalhosGrupo[i].Secao, headers[i]);
        EXPECT_EQ(t.CabecalhosGrupo[i].Ordem, i + 1);
        EXPECT_EQ(t.RodapesGrupo[i].Secao, footers[i]);
        EXPECT_EQ(t.RodapesGrupo[i].Ordem, 3 - i);
    }
    EXPECT_EQ(f.order(t.CabecalhosGrupo[1]), QStringList{"inH2"});
    EXPECT_EQ(f.order(t.RodapesGrupo[2]), QStringList{"inF1"});
    // Entries 3 and 5 of the band table hold the last group bands met, without controls.
    EXPECT_EQ(t.Secoes[secCabecalhoGrupo].Secao, h3);
    EXPECT_EQ(t.Secoes[secRodapeGrupo].Secao, f2);
    // The size is 1 because the entry holds only its placeholder. The group bands' controls go to
    // the group tables instead.
    EXPECT_EQ(t.Secoes[secCabecalhoGrupo].Controles.size(), 1u);
}

TEST(LayoutBuilder, TiesAndRepeatedBands)
{
    Controls f;
    // Two group headers of equal Ordem: both in the table, every control with the first.
    const ObjectRef a = f.band(secCabecalhoGrupo, 1), b = f.band(secCabecalhoGrupo, 1);
    f.control("Label", "inB", b, 0, 0);
    f.control("Label", "inA", a, 15, 0);
    // Two title bands: the later one holds the entry and the controls of both.
    const ObjectRef title1 = f.band(secTitulo), title2 = f.band(secTitulo);
    f.control("Label", "inTitle1", title1, 0, 0);
    f.control("Label", "inTitle2", title2, 15, 0);
    const LayoutTables t = f.build();
    ASSERT_EQ(t.CabecalhosGrupo.size(), 2u);
    EXPECT_EQ(t.CabecalhosGrupo[0].Secao, a);
    EXPECT_EQ(t.CabecalhosGrupo[1].Secao, b);
    EXPECT_EQ(f.order(t.CabecalhosGrupo[0]), (QStringList{"inB", "inA"}));
    EXPECT_EQ(t.CabecalhosGrupo[1].controlCount(), 0u);
    EXPECT_EQ(t.Secoes[secTitulo].Secao, title2);
    EXPECT_EQ(f.order(t.Secoes[secTitulo]), (QStringList{"inTitle1", "inTitle2"}));
    EXPECT_EQ(t.RodapesGrupo.size(), 1u);  // no footer: one empty entry
    EXPECT_FALSE(t.RodapesGrupo[0].hasBand());
    EXPECT_FALSE(t.Secoes[secRodapeGrupo].hasBand());
}

TEST(LayoutBuilder, BandsAloneAndEmptyForms)
{
    Controls f;
    const ObjectRef detail = f.band(secDetalhe);
    f.control("Label", "label", detail, 0, 0);
    const LayoutTables bandsOnly = f.build(false);
    EXPECT_EQ(bandsOnly.Secoes[secDetalhe].Secao, detail);
    EXPECT_EQ(bandsOnly.Secoes[secDetalhe].Controles.size(), 1u);  // the placeholder alone

    const LayoutTables empty = Controls{}.build();
    for (const SecaoInfo& s : empty.Secoes) EXPECT_FALSE(s.hasBand());
    // With no bands at all, each group table still holds one empty entry.
    EXPECT_EQ(empty.CabecalhosGrupo.size(), 1u);
    EXPECT_EQ(empty.RodapesGrupo.size(), 1u);
}

TEST(LayoutBuilder, BandTypeOutsideTheEnumerationEndsTheBuild)
{
    Controls f;
    f.band(secDetalhe);
    // A Tipo outside the band enumeration indexes past the band table and ends the build with a
    // subscript error.
    f.band(9);
    LayoutTables t;
    EXPECT_EQ(talvex::test::errorOf([&] { MontaEstrutura(t, ControlList(f.list), true); }),
              talvex::com::err::SubscriptOutOfRange);
    EXPECT_TRUE(t.Secoes[secDetalhe].hasBand());  // built up to the failure
}
