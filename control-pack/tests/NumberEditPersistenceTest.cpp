// Who the number box is and what it keeps: the identity table (ids, names, order of the
// interface, events), dispatch by id and by name, the property-bag keys in the order they are
// written, loading with keys in any letter case and keys missing, and a round trip.
#include "NumberBoxHost.h"

#include "testsupport/TestHelpers.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::pack;
using talvex::pack::test::NumberBoxHost;
using com::Variant;

// Member names are gathered in interface order, while ids go into a set, which keeps only distinct
// values.
TEST(NumberEditIdentity, InterfaceInOrderWithItsIds)
{
    QStringList names;
    QSet<com::DispId> ids;
    for (const com::MemberInfo& m : numberEditInterface().members()) {
        names << m.name;
        ids.insert(m.id);
    }
    EXPECT_EQ(names, (QStringList{"Border3D",      "Shadow",       "ShadowColor", "BackColor",    "ForeColor",
                                  "NegativeColor", "Text",         "Value",       "IntMaxLength", "DecMaxLength",
                                  "Font",          "Enabled",      "Selection3D", "AutoSelect",   "AllowNegative",
                                  "ThSeparator",   "NumberFormat", "hDC",         "hwnd",         "SelectAll",
                                  "dcDataValue",   "XFocus"}));
    // If two members shared an id, the set would hold fewer entries than there are names. This
    // equality therefore shows that every member id is distinct.
    EXPECT_EQ(ids.size(), names.size());
    // Pairs a member name with the id that idOf must return. Only the listed members have their
    // exact ids checked; the rest are checked only for being distinct.
    struct Id {
        const char16_t* name;
        com::DispId id;
    } fixed[] = {{u"Border3D", 0x68030013},     {u"NegativeColor", 0x6803000E}, {u"Text", 0x6803000D},
                 {u"Value", 0x6803000C},        {u"Font", 0x68030009},          {u"Enabled", 0x68030008},
                 {u"NumberFormat", 0x68030003}, {u"hwnd", 0x68030001},          {u"dcDataValue", 0x68030000},
                 {u"SelectAll", 0x60030025},    {u"XFocus", 0x60030032}};
    // The streamed name tells which member's id differed.
    for (const Id& f : fixed)
        EXPECT_EQ(numberEditInterface().idOf(f.name), f.id) << QString::fromUtf16(f.name).toStdString();

    // The class must have a non-null clsid that differs from the dispatch interface id, and the
    // dispatch and event interfaces must have different ids.
    const com::ClassInfo& c = numberEditClass();
    EXPECT_EQ(c.progId, QStringLiteral("TovanControlsLight.TovanNumberEdit"));
    EXPECT_FALSE(c.clsid.isNull());
    EXPECT_NE(c.clsid, c.dispatch->iid());
    EXPECT_NE(c.dispatch->iid(), c.events->iid());
    EXPECT_EQ(c.events->name(), QStringLiteral("__TovanNumberEdit"));
    // find returns null for an unknown name, so the ASSERT ends the test before keyPress is
    // dereferenced.
    const com::MemberInfo* keyPress = c.events->find(u"KeyPress");
    ASSERT_NE(keyPress, nullptr);
    EXPECT_EQ(keyPress->id, 4);
    EXPECT_FALSE(keyPress->params.at(0).byRef);  // the host cannot change the key
    // Changed has id 3 on the event interface, one below KeyPress at 4.
    EXPECT_EQ(c.events->idOf(u"Changed"), 3);
}

// The same box is reached by numeric id and by name, and name lookup ignores letter case: "text"
// reaches Text.
TEST(NumberEditIdentity, DispatchByIdAndByName)
{
    NumberBoxHost h;
    com::Object& o = *h.box;
    // DecMaxLength is set before the text, so "3.5" is shown with two decimals.
    o.put(0x6803000A, Variant::integer(2));  // DecMaxLength
    o.put(u"text", QStringLiteral("3.5"));
    // Reading Text by id gives "3,50": the value written as "3.5" is padded to two decimals and
    // shown with a comma separator in the default format.
    EXPECT_EQ(o.get(0x6803000D).toString(), QStringLiteral("3,50"));
    EXPECT_FLOAT_EQ(o.get(u"Value").toSingle(), 3.5f);
    // hwnd must equal the box's own window handle; hDC only has to be nonzero.
    EXPECT_EQ(o.get(u"hwnd").toLong(), h.box->hWnd());
    EXPECT_NE(o.get(u"hDC").toLong(), 0);
    // hwnd is read-only through dispatch, so a put fails with NotSupported.
    EXPECT_EQ(talvex::test::errorOf([&] { o.put(u"hwnd", 5); }), com::err::NotSupported);
    // Assigning an empty object reference to Font fails with ObjectRequired.
    EXPECT_EQ(talvex::test::errorOf([&] { o.putRef(0x68030009 /* Font */, Variant(com::ObjectRef())); }),
              com::err::ObjectRequired);
    auto font = com::StdFont::create(QStringLiteral("Arial"), 12);
    o.putRef(0x68030009 /* Font */, Variant(com::ObjectRef(font)));
    // The shared pointers compare equal, so the box keeps the very font object it was given.
    EXPECT_EQ(h.box->Font(), font);
    o.call(u"SelectAll");
    EXPECT_TRUE(h.box->core().selected());
    // The list is cleared so that only the two puts below are seen; each put reports its property
    // name once, in call order.
    h.site.changedProperties.clear();
    o.put(u"ForeColor", 255);
    o.put(u"Selection3D", true);
    EXPECT_EQ(h.site.changedProperties, (QStringList{"ForeColor", "Selection3D"}));
}

// The saved key order differs from the interface order: dcDataValue comes first, Font follows
// Enabled, and DecMaxLength precedes IntMaxLength. Value, hDC, hwnd, SelectAll and XFocus are not
// saved.
TEST(NumberEditPersistence, SavesEveryKeyInOrder)
{
    NumberBoxHost h;
    h.set(NumberProp::DecMaxLength, Variant::integer(2));
    h.set(NumberProp::Text, QStringLiteral("-7.5"));
    com::PropertyBag bag;
    h.box->save(bag);
    EXPECT_EQ(bag.keys(),
              (QStringList{"dcDataValue", "Border3D", "Shadow", "ShadowColor", "BackColor", "ForeColor",
                           "NegativeColor", "Text", "Enabled", "Font", "Selection3D", "AutoSelect", "DecMaxLength",
                           "IntMaxLength", "AllowNegative", "ThSeparator", "NumberFormat"}));
    // Both dcDataValue and Text hold the formatted text. "-7.5" is padded to DecMaxLength 2 and
    // shown as "-7,50".
    EXPECT_EQ(bag.read(u"dcDataValue").toString(), QStringLiteral("-7,50"));
    EXPECT_EQ(bag.read(u"Text").toString(), QStringLiteral("-7,50"));
    // BackColor, NegativeColor and IntMaxLength were never set, so these are the values of a new
    // box.
    EXPECT_EQ(bag.read(u"BackColor").toLong(), int32_t(0x80000005));
    EXPECT_EQ(bag.read(u"NegativeColor").toLong(), 255);
    EXPECT_EQ(bag.read(u"IntMaxLength").toLong(), 5);
    // NumberFormat is stored with Integer variant type, not as a wider integer.
    EXPECT_EQ(bag.read(u"NumberFormat").type(), com::VarType::Integer);
    EXPECT_TRUE(bag.read(u"Font").isObject());
}

// The box is hosted directly on a standalone site so that its state after load is that of a new
// box plus whatever the bag holds.
TEST(NumberEditPersistence, LoadsKeysInAnyCaseAndKeepsNewValuesForMissingOnes)
{
    QWidget form;
    uc::StandaloneSite site(&form);
    auto box = std::make_shared<TovanNumberEdit>();
    site.host(*box);
    com::PropertyBag bag;
    // Every key except dcDataValue is written in lower case; load must still match them.
    bag.write(QStringLiteral("text"), QStringLiteral("1234.5"));
    bag.write(QStringLiteral("decmaxlength"), Variant::integer(2));
    bag.write(QStringLiteral("numberformat"), Variant::integer(USFormat));
    bag.write(QStringLiteral("enabled"), false);
    bag.write(QStringLiteral("dcDataValue"), QStringLiteral("999"));  // never read back
    box->load(bag);
    // "1234.5" comes back padded to two decimals with a "." in the raw text. Because numberformat
    // is USFormat, the shown look adds the grouping comma: "1,234.50".
    EXPECT_EQ(box->core().rawText(), QStringLiteral("1234.50"));
    EXPECT_EQ(box->look().text, QStringLiteral("1,234.50"));
    EXPECT_FALSE(box->widget()->isEnabled());
    // Loading raises no property-change notices on the site.
    EXPECT_TRUE(site.changedProperties.isEmpty());
    // Keys the bag lacks keep the values of a new box.
    EXPECT_EQ(box->property(NumberProp::IntMaxLength).toLong(), 5);
    EXPECT_TRUE(box->property(NumberProp::AllowNegative).toBool());
    EXPECT_TRUE(box->property(NumberProp::Border3D).toBool());
    EXPECT_EQ(box->property(NumberProp::BackColor).toLong(), int32_t(0x80000005));
    EXPECT_TRUE(box->property(NumberProp::AutoSelect).toBool());
    // This box is not owned by a NumberBoxHost, so terminate is called explicitly, as it is for
    // the copy in RoundTrip.
    box->terminate();
}

// Every listed property is set on one box, saved, then loaded into a new box, and each one must
// compare equal.
TEST(NumberEditPersistence, RoundTrip)
{
    NumberBoxHost h;
    const std::vector<std::pair<NumberProp, Variant>> values = {
        {NumberProp::Border3D, false},
        {NumberProp::Shadow, true},
        {NumberProp::ShadowColor, int32_t(0x808080)},
        {NumberProp::BackColor, int32_t(0xE0FFFF)},
        {NumberProp::ForeColor, int32_t(0x800000)},
        {NumberProp::NegativeColor, int32_t(0x0000C0)},
        {NumberProp::Selection3D, true},
        {NumberProp::AutoSelect, false},
        {NumberProp::IntMaxLength, Variant::integer(9)},
        {NumberProp::DecMaxLength, Variant::integer(3)},
        {NumberProp::AllowNegative, false},
        {NumberProp::ThSeparator, false},
        {NumberProp::NumberFormat, Variant::integer(USFormat)},
        {NumberProp::Text, QStringLiteral("42.125")},
    };
    // Text comes last, after DecMaxLength 3 and NumberFormat, so "42.125" is taken with those
    // settings in force and its three decimals fit.
    for (const auto& [p, v] : values) h.set(p, v);
    com::PropertyBag bag;
    h.box->save(bag);

    QWidget form;
    uc::StandaloneSite site(&form);
    auto copy = std::make_shared<TovanNumberEdit>();
    site.host(*copy);
    copy->load(bag);
    // com::equals compares the two variants; on failure the message names the property through
    // numberProperty.
    for (const auto& [p, v] : values)
        EXPECT_TRUE(com::equals(copy->property(p), h.box->property(p)))
            << QString::fromUtf16(numberProperty(p).name).toStdString();
    // The raw text keeps all three decimals and the "." separator.
    EXPECT_EQ(copy->core().rawText(), QStringLiteral("42.125"));
    // Font was never set, so this checks that the default font's name survives the save and load.
    EXPECT_EQ(copy->Font()->name, h.box->Font()->name);
    copy->terminate();
}
