// The library as the program uses it: registered into the class registry by its own entry
// point, created by prog-id and reached only through dispatch.
#include "com/ClassRegistry.h"
#include "com/RuntimeError.h"

#include "Printers.h"
#include <QFileInfo>

#include <gtest/gtest.h>

#include "testsupport/TestLibraries.h"

#include <set>

using namespace talvex::com;

namespace {

// Valor's dispatch id, so the property is reached by number as well as by name.
constexpr DispId kValor = 0x68030008;

// Registers the library through its own entry point and then creates the control by prog-id. Each
// test calls this, so registering is repeated within the same process.
ObjectRef createRegistered()
{
    talvex::test::registerLibrary(KAVENUM_PATH);
    return ClassRegistry::instance().create(QStringLiteral("KavenumLib.Kavenum"));
}

}  // namespace

TEST(KavenumRegistry, RegistersItselfWithItsIdentity)
{
    ObjectRef box = createRegistered();
    ASSERT_TRUE(box);
    // Every registry entry is searched instead of stopping at the first, so a second entry with
    // the same prog-id is checked too.
    bool found = false;
    for (const RegistryEntry& e : ClassRegistry::instance().entries()) {
        if (e.progId != u"KavenumLib.Kavenum") continue;
        found = true;
        EXPECT_EQ(e.clsid, QUuid(QStringLiteral("{238A42D2-1BE6-47A6-9CFE-68699A39E3AC}")));
        // The registry records the canonical path of the library file.
        EXPECT_EQ(e.libraryPath, QFileInfo(QStringLiteral(KAVENUM_PATH)).canonicalFilePath());
    }
    EXPECT_TRUE(found);
    const ClassInfo& info =
        ClassRegistry::instance()
            .factory(*ClassRegistry::instance().clsidFromProgId(QStringLiteral("KavenumLib.Kavenum")))
            .classInfo();
    // ASSERT stops the test before the name checks below use a missing interface.
    ASSERT_TRUE(info.dispatch && info.events);
    EXPECT_EQ(info.dispatch->name(), QStringLiteral("_Kavenum"));
    EXPECT_EQ(info.events->name(), QStringLiteral("__Kavenum"));
    EXPECT_FALSE(info.dispatch->iid().isNull());
    EXPECT_NE(info.dispatch->iid(), info.events->iid());
    EXPECT_NE(info.dispatch->iid(), info.clsid);

    std::set<DispId> ids;
    // Each dispatch id must be unique. insert returns false in its second member for a repeat, and
    // the failure names the member. There are 17 ids in all.
    for (const MemberInfo& m : info.dispatch->members()) EXPECT_TRUE(ids.insert(m.id).second) << m.name.toStdString();
    EXPECT_EQ(ids.size(), 17u);
    std::vector<DispId> events;
    for (const MemberInfo& m : info.events->members()) {
        events.push_back(m.id);
        // Every event parameter is passed by reference.
        for (const ParamInfo& p : m.params) EXPECT_TRUE(p.byRef) << m.name.toStdString();
    }
    // Event ids run from 1 to 8 in declaration order.
    EXPECT_EQ(events, (std::vector<DispId>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(KavenumRegistry, ValorAndExtensoNThroughDispatch)
{
    ObjectRef box = createRegistered();
    ASSERT_TRUE(box);
    box->put(kValor, Variant(Currency::fromDouble(1234.5)));
    const Variant valor = box->get(kValor);
    EXPECT_EQ(valor.type(), VarType::Currency);
    EXPECT_EQ(valor.toCurrency(), Currency::fromDouble(1234.5));
    // Names resolve regardless of case: "mascara" reaches Mascara, and "extenson" further down
    // reaches ExtensoN.
    EXPECT_EQ(box->get(QStringView(u"mascara")).toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(box->get(QStringView(u"Extenso")).toString(),
              QStringLiteral("um mil duzentos e trinta e quatro reais e cinquenta centavos "));

    std::vector<Variant> args{Variant(2.0)};
    EXPECT_EQ(box->call(QStringView(u"ExtensoN"), args).toString(), QStringLiteral("dois reais "));
    // A magnitude of 1000000000 is out of range, so ExtensoN returns Empty.
    args = {Variant(-1000000000.0)};
    EXPECT_TRUE(box->call(QStringView(u"extenson"), args).isEmpty());
    EXPECT_EQ(args[0].toDouble(), -1000000000.0);  // the by-reference argument is left alone

    // Setting Inteiro_Plur on the box changes the words that later ExtensoN calls use.
    box->put(QStringView(u"Inteiro_Plur"), Variant(u"dólares"));
    args = {Variant(2.0)};
    EXPECT_EQ(box->call(QStringView(u"ExtensoN"), args).toString(), QStringLiteral("dois dólares "));

    // StrTran with an empty replacement removes every ".", so "1.234.567" becomes "1234567".
    args = {Variant(u"1.234.567"), Variant(u"."), Variant(u"")};
    EXPECT_EQ(box->call(QStringView(u"StrTran"), args).toString(), QStringLiteral("1234567"));
    args = {Variant(u"."), Variant(u"12.5")};
    // AT returns a 16-bit Integer counted from 1: the "." in "12.5" is at position 3.
    const Variant position = box->call(QStringView(u"AT"), args);
    EXPECT_EQ(position.type(), VarType::Integer);
    EXPECT_EQ(position.toInteger(), 3);
}

TEST(KavenumRegistry, BadAssignmentsFailWithTheRuntimeErrors)
{
    ObjectRef box = createRegistered();
    ASSERT_TRUE(box);
    box->put(kValor, Variant(Currency::fromDouble(3.5)));
    // Returns the runtime error number, or 0 when the call does not throw.
    const auto errorOf = [](auto&& f) {
        try {
            f();
        } catch (const RuntimeError& e) {
            return e.number();
        }
        return 0;
    };
    // The refused CasasDec leaves the count at 2 and Valor unchanged.
    EXPECT_EQ(errorOf([&] { box->put(QStringView(u"CasasDec"), Variant::integer(-1)); }), err::InvalidCall);
    EXPECT_EQ(box->get(QStringView(u"CasasDec")).toInteger(), 2);
    EXPECT_EQ(box->get(kValor).toCurrency(), Currency::fromDouble(3.5));
    EXPECT_EQ(errorOf([&] { box->put(kValor, Variant(u"abc")); }), err::TypeMismatch);
    // Appearance refuses assignment with NotSupported.
    EXPECT_EQ(errorOf([&] { box->put(QStringView(u"Appearance"), Variant::integer(0)); }), err::NotSupported);
    std::vector<Variant> args{Variant(u"abc")};
    // ExtensoN refuses text that holds no number with TypeMismatch.
    EXPECT_EQ(errorOf([&] { box->call(QStringView(u"ExtensoN"), args); }), err::TypeMismatch);
}
