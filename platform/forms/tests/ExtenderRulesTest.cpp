// One extender for the program's forms and the test site: one table of rules run against a
// library control on a form and the same control on the test site, and the design-mode hosts.
#include "FormsTesting.h"
#include "ProbeControl.h"
#include "forms/LibraryControl.h"
#include "usercontrol/Extender.h"
#include "usercontrol/testing/StandaloneSite.h"

#include "com/RuntimeError.h"

#include <functional>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::forms;
using namespace talvex::forms::testing;

namespace {

// The design gives prbValor the tag "marca" that the Tag row expects, and makes prbLista a control
// array member with index 3, which is read after the table to show Index answering inside an
// array.
const char* kRulesFormDesign = R"({"name": "FrmRegras", "clientWidth": 6000, "clientHeight": 3000, "controls": [
  {"type": "TalvexTest.Probe", "name": "prbValor", "left": 150, "top": 300, "width": 2400, "height": 375, "tag": "marca"},
  {"type": "TalvexTest.Probe", "name": "prbLista", "index": 3, "left": 150, "top": 900, "width": 2400, "height": 375}]})";

// What a rule does with an extender, written down as text: the value read, or "error N".
using Rule = std::function<QString(const com::ObjectRef& extender)>;

// The result is turned into text for comparison: an object gives its type name, or "Nothing" for
// an empty reference; a Boolean gives "True" or "False"; anything else gives its string. A
// com::RuntimeError becomes "error N", so a refused assignment compares like a value. Other
// exceptions are not caught and fail the test.
QString outcome(const std::function<com::Variant()>& step)
{
    try {
        const com::Variant v = step();
        if (v.isObject()) return v.toObject() ? v.toObject()->typeInfo().name() : QStringLiteral("Nothing");
        if (v.type() == com::VarType::Boolean) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return v.toString();
    } catch (const com::RuntimeError& e) {
        return QStringLiteral("error %1").arg(e.number());
    }
}

// In each row, what names the case in the trace, rule runs against one extender, and expected is
// the text that both hosts must give.
struct RuleRow {
    const char* what;
    Rule rule;
    const char* expected;
};

const std::vector<RuleRow>& rules()
{
    // The table is built once. Rows that only assign use the comma operator to return an empty
    // Variant, so their "error N" text can only come from a thrown error.
    static const std::vector<RuleRow> table = {
        {"the type name is the control's class name", [](auto& x) { return x->typeInfo().name(); }, "Probe"},
        {"Name reads the control's name", [](auto& x) { return outcome([&] { return x->get(u"Name"); }); }, "prbValor"},
        {"assigning Name is refused",
         [](auto& x) { return outcome([&] { return x->put(u"Name", QStringLiteral("outro")), com::Variant(); }); },
         "error 382"},
        {"Index outside a control array", [](auto& x) { return outcome([&] { return x->get(u"Index"); }); },
         "error 343"},
        {"assigning Index is refused",
         [](auto& x) { return outcome([&] { return x->put(u"Index", 2), com::Variant(); }); }, "error 382"},
        {"the extender's Tag hides the control's", [](auto& x) { return outcome([&] { return x->get(u"Tag"); }); },
         "marca"},
        {"the control's own Tag through Object",
         [](auto& x) { return outcome([&] { return x->get(u"Object").toObject()->get(u"Tag"); }); }, "the probe's own"},
        {"members of the extender have the extender's ids",
         [](auto& x) { return QString::number(x->typeInfo().idOf(u"Tag")); }, "2113929230"},  // ExtenderMember::Tag
        {"members of the control keep the control's ids",
         [](auto& x) { return QString::number(x->typeInfo().idOf(u"Caption")); }, "1"},
        {"the control's members answer through the extender",
         [](auto& x) { return outcome([&] { return x->get(u"Caption"); }); }, "Probe"},
        {"Object is the control", [](auto& x) { return outcome([&] { return x->get(u"Object"); }); }, "Probe"},
        {"Parent is the form", [](auto& x) { return outcome([&] { return x->get(u"Parent"); }); }, "Form"},
        {"the form's Controls holds the control",
         [](auto& x) {
             // Item 0 of the parent's Controls is compared by reference with the extender the rule
             // was given, so the row passes only when the collection hands back that very object.
             const com::ObjectRef controls = x->get(u"Parent").toObject()->get(u"Controls").toObject();
             com::Variant first(0);
             const com::ObjectRef item =
                 controls->invoke(u"Item", com::PropertyGet, std::span<com::Variant>(&first, 1)).toObject();
             return QString(item == x ? "found" : "missing");
         },
         "found"},
        {"Left written and read in twips",
         [](auto& x) { return outcome([&] { return x->put(u"Left", 300), x->get(u"Left"); }); }, "300"},
        {"Visible written and read",
         [](auto& x) { return outcome([&] { return x->put(u"Visible", false), x->get(u"Visible"); }); }, "False"},
        {"Align written and read",
         [](auto& x) { return outcome([&] { return x->put(u"Align", 2), x->get(u"Align"); }); }, "2"},
        {"Align outside 0 to 4", [](auto& x) { return outcome([&] { return x->put(u"Align", 7), com::Variant(); }); },
         "error 380"},
        {"a member neither has", [](auto& x) { return outcome([&] { return x->get(u"Inexistente"); }); }, "error 438"},
    };
    return table;
}

TEST(OneExtender, TheSameRulesOnAProgramFormAndOnTheTestSite)
{
    ProbeControl::registerClass();
    // Load is called without showing the form, which is enough to create the probes and their
    // extenders.
    ScriptedForm form{QString::fromUtf8(kRulesFormDesign)};
    form.Load();

    // The site gets the same name and tag as prbValor, so every expected text in the table holds
    // for both hosts; the probe is hosted before initNew.
    uc::StandaloneSite site;
    site.name = QStringLiteral("prbValor");
    site.tag = QStringLiteral("marca");
    const auto probe = std::make_shared<ProbeControl>();
    site.host(*probe);
    probe->initNew();

    // Each row runs on the form's extender first and then on the site's, and the trailing label
    // tells which host failed.
    for (const RuleRow& row : rules()) {
        SCOPED_TRACE(row.what);
        // Each host gets its extender afresh: some rules change what later ones read.
        EXPECT_EQ(row.rule(form.control<LibraryControl>(u"prbValor").extenderObject()), row.expected) << "program form";
        EXPECT_EQ(row.rule(site.extender()), row.expected) << "test site";
    }
    // The table expects error 343 from prbValor, which is outside an array; here an array member
    // and a site given index 3 both answer 3.
    EXPECT_EQ(form.control<LibraryControl>(u"prbLista").extenderObject()->get(u"Index").toInteger(), 3);
    site.index = com::Variant::integer(3);
    EXPECT_EQ(site.extender()->get(u"Index").toInteger(), 3);
    form.Unload();
}

TEST(OneExtender, AnExtenderOutlivingItsControlAnswersNothing)
{
    ProbeControl::registerClass();
    ScriptedForm form{QString::fromUtf8(kRulesFormDesign)};
    form.Load();
    // The extender is taken while its control exists and is kept past Unload, which destroys the
    // control.
    const com::ObjectRef extender = form.control<LibraryControl>(u"prbValor").extenderObject();
    form.Unload();
    try {
        // Reading any member must raise ObjectNotSet; if the call returns normally, execution
        // reaches ADD_FAILURE and the test fails.
        extender->get(u"Name");
        ADD_FAILURE() << "the control is gone";
    } catch (const com::RuntimeError& e) {
        EXPECT_EQ(e.number(), com::err::ObjectNotSet);
    }
}

TEST(DesignModeHost, AFormOpenedForDesignReportsUserModeFalseAndRunsNoHandler)
{
    ProbeControl::registerClass();
    ScriptedForm form{QString::fromUtf8(kRulesFormDesign)};
    int clicks = 0;
    form.handle("prbValor", "Click", [&](std::span<com::Variant>) { ++clicks; });
    // Design mode is set before Load, so the probes are created under a design-mode host.
    form.setDesignMode(true);
    form.Load();
    auto* probe = dynamic_cast<ProbeControl*>(form.control(u"prbValor").object().get());
    ASSERT_NE(probe, nullptr);
    EXPECT_FALSE(probe->Ambient().UserMode());
    const com::ObjectRef controls = probe->Extender()->get(u"Parent").toObject()->get(u"Controls").toObject();
    // The parent's Controls counts both probes in the design, so a form in design mode still lists
    // its controls.
    EXPECT_EQ(controls->get(u"Count").toLong(), 2);
    // The probe's click is fired directly; the handler would bump clicks, and it stays at 0
    // because no handler runs in design mode.
    probe->UserControl_Click();
    EXPECT_EQ(clicks, 0);
    form.Unload();

    // The same design loaded without design mode reports UserMode true, which shows that the false
    // above comes from design mode.
    ScriptedForm running{QString::fromUtf8(kRulesFormDesign)};
    running.Load();
    EXPECT_TRUE(dynamic_cast<ProbeControl*>(running.control(u"prbValor").object().get())->Ambient().UserMode());
    running.Unload();
}

TEST(DesignModeHost, TestSitesOnOneFormShareItsControls)
{
    QWidget formWidget;
    // Two sites built on the same widget share one parent, so its Controls counts 2, and item 0 is
    // the extender of a, the probe hosted first.
    uc::StandaloneSite first(&formWidget), second(&formWidget);
    first.userMode = second.userMode = false;
    const auto a = std::make_shared<ProbeControl>();
    const auto b = std::make_shared<ProbeControl>();
    first.host(*a);
    second.host(*b);
    EXPECT_FALSE(b->Ambient().UserMode());
    const com::ObjectRef controls = b->Extender()->get(u"Parent").toObject()->get(u"Controls").toObject();
    EXPECT_EQ(controls->get(u"Count").toLong(), 2);
    com::Variant zero(0);
    EXPECT_EQ(controls->invoke(u"Item", com::PropertyGet, std::span<com::Variant>(&zero, 1)).toObject(), a->Extender());
}

}  // namespace
