// The member-table engine read the way dispatch, persistence and a property browser read it:
// rows found by id, by name in any case and by the class's enumeration; the type information
// with kinds, arguments and descriptions; the saved keys in a class's own order; defaults as
// Variants of their row's type; and a late-bound call refused where the row says so.
#include "com/MemberTable.h"

#include "com/Currency.h"

#include "testsupport/TestHelpers.h"

#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::com;

namespace {

enum class Prop : int { Colour, Count, Label, Secret, Size };

using V = TableValue;

// clang-format off
constexpr MemberRow kRows[] = {
    {Prop::Colour, u"Colour", 0x68030004, kGetPut,         VarType::Long,    u"Colour", V::colour(0x8000000F), u"The face."},
    {Prop::Count,  u"Count",  0x68030003, kGetPut,         VarType::Integer, u"Count",  V::integer(3)},
    {u"Reset", 0x60030001, kMethod, VarType::Empty, {byVal(u"Hard", VarType::Boolean), byRef(u"Done", VarType::Long)}},
    {Prop::Label,  u"Label",  0x68030002, kGetPut,         VarType::String,  u"Caption", V::text(u"new")},
    {Prop::Secret, u"Secret", 0x68030001, PropertyPut,     VarType::String},
    {Prop::Size,   u"Size",   0x68030000, kGet,            VarType::Single,  nullptr,   V::single(2.5f)},
};
// clang-format on

static_assert(idsAreUnique(kRows));
constexpr MemberTable<Prop> kTable{kRows};
static_assert(kTable.idOf(Prop::Count) == 0x68030003);
static_assert(kTable.memberOf(0x68030002) == Prop::Label);
static_assert(!kTable.memberOf(0x60030001));  // the method is named by its id alone

// A control that keeps the table's values, as a control's property() and setProperty() do.
struct Holder {
    std::map<Prop, Variant> values;
    Variant property(Prop p) const { return values.count(p) ? values.at(p) : Variant(); }
    void setProperty(Prop p, const Variant& v) { values[p] = v; }
};

}  // namespace

TEST(MemberTable, RowsAreFoundByIdByNameAndByMember)
{
    EXPECT_EQ(kTable.find(0x68030004)->nameText(), QStringLiteral("Colour"));
    EXPECT_EQ(kTable.find(u"label"), &kTable.row(Prop::Label));
    EXPECT_EQ(kTable.find(u"RESET")->id, 0x60030001);
    EXPECT_EQ(kTable.find(0x12345), nullptr);
    EXPECT_EQ(kTable.find(u"Missing"), nullptr);
    EXPECT_EQ(kTable.name(Prop::Size), QStringLiteral("Size"));
}

TEST(MemberTable, DefaultsAreVariantsOfTheirRowsType)
{
    struct Case {
        TableValue value;
        Variant expected;
    } cases[] = {
        {V::colour(0x8000000F), Variant(static_cast<int32_t>(0x8000000F))},
        {V::longValue(-7), Variant(-7)},
        {V::integer(3), Variant::integer(3)},
        {V::byte(200), Variant::byte(200)},
        {V::boolean(true), Variant(true)},
        {V::single(2.5f), Variant::single(2.5f)},
        {V::dbl(0.25), Variant(0.25)},
        {V::currency(12345), Variant(Currency::fromRaw(12345))},
        {V::text(u"real"), Variant(QStringLiteral("real"))},
        {V::null(), Variant::null()},
        {V(), Variant()},
    };
    for (const Case& c : cases) {
        const Variant v = c.value;
        EXPECT_EQ(v.type(), c.expected.type()) << v.toString().toStdString();
        if (v.type() != VarType::Empty && v.type() != VarType::Null) {
            EXPECT_EQ(v.toString(), c.expected.toString());
        }
    }
    EXPECT_TRUE(V().isEmpty());
    EXPECT_FALSE(V::text(u"").isEmpty());
}

TEST(MemberTable, TypeInformationCarriesKindsArgumentsAndDescriptions)
{
    const TypeInfo info = typeInfoOf(QStringLiteral("_Sample"), u"{5B0C7E99-3F4A-4D8B-9E61-2A7D4C1F0B31}", kRows);
    ASSERT_EQ(info.members().size(), std::size(kRows));
    EXPECT_EQ(info.members()[2].name, QStringLiteral("Reset"));  // in table order
    const MemberInfo* colour = info.find(u"colour");
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->kinds, kGetPut);
    EXPECT_EQ(colour->result, VarType::Long);
    EXPECT_EQ(colour->description, QStringLiteral("The face."));
    EXPECT_EQ(info.find(u"Count")->description, QString());
    const MemberInfo* reset = info.find(0x60030001);
    ASSERT_EQ(reset->params.size(), 2u);
    EXPECT_EQ(reset->params[0].name, QStringLiteral("Hard"));
    EXPECT_FALSE(reset->params[0].byRef);
    EXPECT_TRUE(reset->params[1].byRef);
    EXPECT_EQ(reset->params[1].type, VarType::Long);
}

TEST(MemberTable, KeysComeInTheClassesOwnOrder)
{
    constexpr Prop order[] = {Prop::Label, Prop::Colour, Prop::Count};
    EXPECT_EQ(kTable.bagKeys(order), (QStringList{"Caption", "Colour", "Count"}));
}

TEST(MemberTable, ALateBoundCallGoesWhereTheRowAllows)
{
    Holder h;
    Variant arg(QStringLiteral("x"));
    Variant none;
    EXPECT_TRUE(invokeProperty(kTable, h, 0x68030002, PropertyPut, std::span(&arg, 1)).isEmpty());
    EXPECT_EQ(invokeProperty(kTable, h, 0x68030002, PropertyGet, {}).toString(), QStringLiteral("x"));
    struct Refused {
        DispId id;
        InvokeKind kind;
        int args;
        int32_t error;
    } refused[] = {
        {0x12345, PropertyGet, 0, err::NotSupported},           // no such member
        {0x60030001, Method, 0, err::NotSupported},             // a method is the class's own
        {0x68030001, PropertyGet, 0, err::NotSupported},        // put only
        {0x68030000, PropertyPut, 1, err::NotSupported},        // read only
        {0x68030002, PropertyGet, 1, err::WrongArgumentCount},  // a get takes no argument
        {0x68030002, PropertyPut, 0, err::WrongArgumentCount},  // a put takes one
    };
    for (const Refused& r : refused) {
        std::vector<Variant> args(static_cast<size_t>(r.args), none);
        EXPECT_EQ(talvex::test::errorOf([&] { invokeProperty(kTable, h, r.id, r.kind, std::span(args)); }), r.error)
            << std::hex << r.id;
    }
    EXPECT_EQ(h.values.size(), 1u);
}
