// Library controls on a form: created by prog-id with their property bag, events reaching the
// form's handlers with by-reference arguments, the extender, and the active control as the
// focus watchers see it.
#include "FormsTesting.h"
#include "ProbeControl.h"
#include "forms/Forms.h"
#include "forms/LibraryControl.h"
#include "forms/controls/Intrinsic.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::forms;
using namespace talvex::forms::testing;

namespace {

const char* kHostingFormDesign =
    R"({"name": "FrmHost", "caption": "Host", "clientWidth": 6000, "clientHeight": 3000, "backColor": 8438015,
  "controls": [
    {"type": "TextBox", "name": "txtAntes", "left": 120, "top": 120, "width": 2000, "height": 315, "tabIndex": 0},
    {"type": "TalvexTest.Probe", "name": "prbValor", "left": 120, "top": 600, "width": 2400, "height": 375, "tabIndex": 1,
     "bag": [{"key": "Caption", "type": "String", "value": "Valor"}]},
    {"type": "TalvexTest.Probe", "name": "prbPainel", "left": 3000, "top": 600, "width": 2800, "height": 2000, "tabStop": false},
    {"type": "TextBox", "name": "txtDentro", "container": "prbPainel", "left": 120, "top": 120, "width": 1500, "height": 315, "tabIndex": 2}
  ]})";

TEST(FormsHosting, LibraryControlsLoadTheirBagRaiseEventsAndAnswerThroughTheExtender)
{
    ProbeControl::registerClass();
    ScriptedForm form{QString::fromUtf8(kHostingFormDesign)};
    QStringList log;
    form.handle("prbValor", "KeyPress", [&](std::span<com::Variant> a) {
        log << QStringLiteral("press %1").arg(a[0].toInteger());
        if (a[0].toInteger() == 'x') a[0] = com::Variant::integer(0);
    });
    form.handle("prbValor", "GotFocus", [&](std::span<com::Variant>) { log << "got"; });
    form.handle("txtAntes", "LostFocus", [&](std::span<com::Variant>) { log << "antes lost"; });
    showActive(form);

    auto& host = form.control<LibraryControl>(u"prbValor");
    const com::ObjectRef keep = host.object();  // the test looks at it after the unload
    auto* probe = dynamic_cast<ProbeControl*>(keep.get());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(host.typeName(), "TalvexTest.Probe");
    EXPECT_EQ(probe->caption, "Valor");                                                   // from the bag
    EXPECT_EQ(form.control(u"prbPainel").object()->get(u"Caption").toString(), "Probe");  // initialised
    EXPECT_EQ(host.property(u"caption").toString(), "Valor");
    EXPECT_EQ(host.widget()->geometry(), QRect(8, 40, 160, 25));

    // A control held by a library container sits inside it.
    EXPECT_EQ(form.control(u"txtDentro").widget()->parentWidget(), form.control(u"prbPainel").widget());

    // Keys typed into the control reach the form's handler, which may swallow them.
    EXPECT_EQ(form.ActiveControl()->Name(), "txtAntes");
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(form.ActiveControl(), &host);
    typeText("axb");
    EXPECT_EQ(probe->text, "ab");
    EXPECT_EQ(log, (QStringList{"antes lost", "got", "press 97", "press 120", "press 98"}));

    // The extender: the control as the form sees it, its own members passed through.
    com::ObjectRef ext = host.extenderObject();
    EXPECT_EQ(ext->get(u"Name").toString(), "prbValor");
    EXPECT_EQ(ext->get(u"Left").toLong(), 120);
    EXPECT_EQ(ext->get(u"Caption").toString(), "Valor");
    ext->put(u"Visible", false);
    EXPECT_FALSE(host.Visible());
    ext->put(u"Visible", true);
    host.SetFocus();
    com::ObjectRef parent = ext->get(u"Parent").toObject();
    EXPECT_EQ(parent->get(u"Name").toString(), "FrmHost");

    // The focus watchers' view: the form's window and its active control, late-bound.
    EXPECT_NE(host.formWindow(), 0);
    com::ObjectRef active = host.formActiveControl();
    ASSERT_NE(active, nullptr);
    active->call(u"XFocus");
    EXPECT_EQ(probe->xfocusCalls, 1);

    // Ambient properties come from the form; the access key reaches the control.
    EXPECT_EQ(probe->ambientBack, 8438015u);
    pressKey(Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(probe->accessKeys, 1);

    // Unloading terminates the hosted controls.
    form.Unload();
    settle();
    EXPECT_TRUE(probe->isTerminated());
}

TEST(FormsHosting, AnEventRaisedWithoutAHandlerReachesOneAddedLaterAndOnlyForItsControl)
{
    ProbeControl::registerClass();
    ScriptedForm form{QString::fromUtf8(kHostingFormDesign)};
    form.Load();
    auto& valor = dynamic_cast<ProbeControl&>(*form.control(u"prbValor").object());
    auto& painel = dynamic_cast<ProbeControl&>(*form.control(u"prbPainel").object());
    QStringList log;
    valor.raiseEvent(com::dispid::Click);
    form.handle("prbValor", "Click", [&](std::span<com::Variant>) { log << "valor"; });
    valor.raiseEvent(com::dispid::Click);
    painel.raiseEvent(com::dispid::Click);
    valor.raiseEvent(com::dispid::Click);
    EXPECT_EQ(log, (QStringList{"valor", "valor"}));
    form.Unload();
}

TEST(FormsHosting, AnUnknownProgIdFailsTheLoadWithError429)
{
    ScriptedForm form{QStringLiteral(R"({"name": "FrmX", "controls": [{"type": "Nada.Existe", "name": "x"}]})")};
    try {
        form.Load();
        FAIL() << "loaded";
    } catch (const com::RuntimeError& e) {
        EXPECT_EQ(e.number(), com::err::CantCreateObject);
    }
    EXPECT_FALSE(form.isLoaded());
    Forms::collectGarbage();
}

TEST(FormsHosting, NoFocusEventIsRaisedOnceTheFormsUnloadHasRun)
{
    ProbeControl::registerClass();
    ScriptedForm form{QString::fromUtf8(kHostingFormDesign)};
    QStringList log;
    form.handle("Form", "Unload", [&](std::span<com::Variant>) { log << "unload"; });
    for (const char* name : {"txtAntes", "prbValor", "txtDentro"})
        for (const char* event : {"GotFocus", "LostFocus"})
            form.handle(
                QString::fromLatin1(name), QString::fromLatin1(event),
                [&log, name, event](std::span<com::Variant>) { log << QStringLiteral("%1.%2").arg(name, event); });
    showActive(form);
    form.control(u"prbValor").SetFocus();
    settle();
    log.clear();
    // The controls go while the focus sits in one of them.
    form.Unload();
    settle();
    EXPECT_EQ(log, QStringList{"unload"});
}

TEST(FormsHosting, AControlLoadedDisabledByItsOwnEnabledIsNoTabStopUntilEnabled)
{
    ProbeControl::registerClass();
    ScriptedForm form{QStringLiteral(
        R"({"name": "FrmDesligado", "caption": "Desligado", "clientWidth": 6000, "clientHeight": 2000, "controls": [
    {"type": "TextBox", "name": "txtAntes", "left": 120, "top": 120, "width": 2000, "height": 315, "tabIndex": 0},
    {"type": "TalvexTest.Probe", "name": "prbValor", "left": 120, "top": 600, "width": 2400, "height": 375, "tabIndex": 1,
     "bag": [{"key": "Enabled", "type": "Boolean", "value": false}]},
    {"type": "TextBox", "name": "txtDepois", "left": 120, "top": 1200, "width": 2000, "height": 315, "tabIndex": 2}
  ]})")};
    showActive(form);
    auto& valor = form.control(u"prbValor");
    EXPECT_FALSE(valor.Enabled());
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(form.ActiveControl()->Name(), "txtDepois");
    // Switched on through its own member, as the program's proxies do, it takes the focus again.
    valor.object()->put(u"Enabled", true);
    EXPECT_TRUE(valor.Enabled());
    form.control(u"txtAntes").SetFocus();
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(form.ActiveControl()->Name(), "prbValor");
    form.Unload();
}

}  // namespace
