// The program's proxies against the libraries they stand for: every table names its class by
// the ids the library registers, and every member by an id the library's type information
// gives the same name and at least the same ways of calling; a proxy calls by those ids and
// refuses an object of another class.
#include "ChequeFormsFixture.h"

#include "proxies/ActiveCommandProxy.h"
#include "proxies/KavenumProxy.h"
#include "proxies/Panel3DProxy.h"
#include "proxies/ReportProxy.h"
#include "proxies/TBButtonProxy.h"

#include "com/ClassRegistry.h"
#include "com/RuntimeError.h"

#include "testsupport/TestHelpers.h"

#include <gtest/gtest.h>

#include <set>

using namespace talvex;
using talvex::test::errorOf;
using namespace cheques::proxies;

namespace {

// The six classes that have proxies; each one's table is checked against its library by the first
// test.
const ClassContract* const kProxied[] = {&kavenum::kClass, &tbbutton::kClass,   &activecommand::kClass,
                                         &panel3d::kClass, &reportmain::kClass, &reportfield::kClass};

// Resolves a table's progId to the class information the registry holds; an unregistered progId
// raises CantCreateObject instead of returning.
const com::ClassInfo& registered(const ClassContract& c)
{
    auto& registry = com::ClassRegistry::instance();
    const auto clsid = registry.clsidFromProgId(QString::fromUtf16(c.progId));
    if (!clsid) com::raise(com::err::CantCreateObject);
    return registry.factory(*clsid).classInfo();
}

}  // namespace

TEST(ProxyContract, EveryTableAgreesWithTheLibraryItNames)
{
    // Registers the libraries first; otherwise no progId resolves and every table fails.
    cheques::testing::registerLibraries();
    for (const ClassContract* c : kProxied) {
        const QString progId = QString::fromUtf16(c->progId);
        SCOPED_TRACE(progId.toStdString());
        const com::ClassInfo& info = registered(*c);
        EXPECT_EQ(info.clsid, QUuid(QString::fromUtf16(c->clsid)));
        ASSERT_NE(info.dispatch, nullptr);
        EXPECT_EQ(info.dispatch->name(), QString::fromUtf16(c->dispatchName));
        EXPECT_EQ(info.dispatch->iid(), QUuid(QString::fromUtf16(c->dispatchIid)));
        std::set<int> members;
        for (const MemberContract& m : c->members) {
            const QString name = QString::fromUtf16(m.name);
            // The set's insert returns false for a member seen before, so a proxy member listed in
            // two rows is reported.
            EXPECT_TRUE(members.insert(m.member).second) << name.toStdString() << " has two rows";
            // Each row is looked up by its id, and the library must declare a member there with
            // the same name.
            const com::MemberInfo* declared = info.dispatch->find(m.id);
            ASSERT_NE(declared, nullptr) << name.toStdString() << " has no member at its id";
            EXPECT_EQ(declared->name, name);
            // The declared kinds must include every kind the row uses; extra kinds are allowed. A
            // row using get and put passes against a declared get, put and method, but fails
            // against get alone.
            EXPECT_EQ(declared->kinds & m.kinds, m.kinds) << name.toStdString();
        }
    }
}

TEST(ProxyContract, TheReportEventsTheProgramListensToHaveTheirNamesAtTheirIds)
{
    cheques::testing::registerLibraries();
    // Events are looked up in the class's separate event table, not among the dispatch members.
    const com::ClassInfo& info = registered(reportmain::kClass);
    ASSERT_NE(info.events, nullptr);
    for (const reportmain::EventContract& e : reportmain::kEvents) {
        const com::MemberInfo* declared = info.events->find(e.id);
        ASSERT_NE(declared, nullptr) << QString::fromUtf16(e.name).toStdString();
        EXPECT_EQ(declared->name, QString::fromUtf16(e.name));
    }
}

TEST(ProxyContract, AProxyCallsItsControlByIdAndRefusesAnotherClass)
{
    cheques::testing::registerLibraries();
    auto& registry = com::ClassRegistry::instance();
    // A bare object made through the registry, with no form around it.
    const com::ObjectRef box = registry.create(QStringLiteral("KavenumLib.Kavenum"));
    const KavenumProxy valor(box);
    valor.setValor(com::Currency::fromDouble(1234.5));
    // Reading back through the object's generic get by name shows that the proxy's setter reached
    // the object itself.
    EXPECT_EQ(box->get(u"Valor").toCurrency(), com::Currency::fromDouble(1234.5));
    valor.setCasasDec(3);
    EXPECT_EQ(box->get(u"CasasDec").toInteger(), 3);
    EXPECT_EQ(valor.Valor(), com::Currency::fromDouble(1234.5));
    // With CasasDec at 3, the mask shows 1234.5 as "1.234,500": a dot between thousands, a comma
    // before three decimals.
    EXPECT_EQ(valor.Mascara(), QStringLiteral("1.234,500"));
    EXPECT_EQ(valor.ExtensoN(2.0).toString(), QStringLiteral("dois reais "));

    const com::ObjectRef button = registry.create(QStringLiteral("TovanControlsLight.TovanTBButton"));
    const TBButtonProxy navegacao(button);
    navegacao.setAutoSize(false);
    EXPECT_FALSE(button->get(u"AutoSize").toBool());
    navegacao.setCaption(QStringLiteral("&Próximo"));
    EXPECT_EQ(navegacao.Caption(), QStringLiteral("&Próximo"));

    // A typed view of another class is a type mismatch, even between the two buttons.
    EXPECT_EQ(errorOf([&] { ActiveCommandProxy{button}; }), com::err::TypeMismatch);
    EXPECT_EQ(errorOf([&] { Panel3DProxy{box}; }), com::err::TypeMismatch);
    // An empty reference is refused as ObjectNotSet, not as a type mismatch.
    EXPECT_EQ(errorOf([&] { KavenumProxy{com::ObjectRef()}; }), com::err::ObjectNotSet);
    const com::ObjectRef field = registry.create(QStringLiteral("Folhara.ReportField"));
    EXPECT_EQ(errorOf([&] { ReportMainProxy{field}; }), com::err::TypeMismatch);
    // The matching proxy accepts the field object, and its setter reaches the object.
    ReportFieldProxy(field).setCaption(QStringLiteral("Relatório de Cheques"));
    EXPECT_EQ(field->get(u"Caption").toString(), QStringLiteral("Relatório de Cheques"));
}
