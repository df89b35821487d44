// A library's private controls: its own forms place them by class name, beside controls the
// class registry serves, while any other form that names them fails to load (429), as they are
// in no registry.
#include "FormsTesting.h"
#include "ProbeControl.h"
#include "forms/LibraryControl.h"
#include "forms/PrivateControls.h"

#include "com/PropertyBag.h"
#include "com/ServerModule.h"
#include "testsupport/TestHelpers.h"

#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::forms;
using namespace talvex::forms::testing;

namespace {

// A progress gauge of the kind a library keeps to itself: Max from its bag.
class Gauge : public uc::UserControl {
public:
    // Read and written only through DispId 1; ReadProperties fills it from the bag, which is 40 in
    // this test's design.
    int max = 0;
    const com::TypeInfo& typeInfo() const override { return info(); }
    // Only DispId 1 (Max) is served and any other id raises. A put takes the new value from the
    // last argument and returns an empty Variant, and a get returns the current max as a 32-bit
    // integer.
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override
    {
        if (id != 1) com::raiseNotSupported();
        if (kind & com::PropertyPut) max = args.back().toLong();
        return kind & com::PropertyPut ? com::Variant() : com::Variant(int32_t(max));
    }
    void UserControl_ReadProperties(const com::PropertyBag& bag) override
    {
        // Falls back to 100 when the bag has no Max entry; the design stores 40, which the test
        // expects to read back.
        max = bag.read(QStringLiteral("Max"), 100).toLong();
    }
    static const com::TypeInfo& info()
    {
        static const com::TypeInfo type(
            QStringLiteral("Gauge"), QUuid(),
            {{1, QStringLiteral("Max"), com::PropertyGet | com::PropertyPut, {}, com::VarType::Long}});
        return type;
    }
    static com::ClassFactory& factory()
    {
        // No event type info is given (nullptr), so this class raises no events.
        static const com::ClassInfo cls{QUuid("{8d6f3a10-5b7e-4c1d-9a0e-3c2b1a0f9e01}"),
                                        QStringLiteral("TalvexTest.Gauge"), &info(), nullptr};
        static com::SimpleFactory<Gauge> f(cls);
        return f;
    }
};

// The one list the library's forms share; it holds the Gauge factory, which is a function-local
// static and so outlives every form that uses the list.
const PrivateControls& libraryControls()
{
    static const PrivateControls list{&Gauge::factory()};
    return list;
}

// The gauge is named "talvextest.gauge" while its ProgID is "TalvexTest.Gauge". The first
// assertion holds only if the form matches class names without regard to case. The probe in the
// same design still comes from the class registry.
const char* kPrivateControlFormDesign =
    R"({"name": "frm_Progresso", "caption": "", "clientWidth": 4000, "clientHeight": 1500,
  "controls": [
    {"type": "talvextest.gauge", "name": "pnl_Odometro", "left": 75, "top": 1125, "width": 2610, "height": 300,
     "bag": [{"key": "Max", "type": "Long", "value": 40}]},
    {"type": "TalvexTest.Probe", "name": "prbAviso", "left": 75, "top": 60, "width": 2000, "height": 375}
  ]})";

class LibraryForm : public ScriptedForm {
public:
    LibraryForm() : ScriptedForm(QString::fromUtf8(kPrivateControlFormDesign))
    {
        // Set in the constructor, before any Load or show, so the list is in place when the
        // design's controls are created; the stranger form below never gets it.
        usePrivateControls(libraryControls());
    }
};

}  // namespace

TEST(PrivateControls, ALibraryFormPlacesItsOwnControlsByClassNameAndOthersCannot)
{
    // The probe must be in the registry before the form loads. Because registerClass adds it only
    // once, calling it from several tests is harmless.
    ProbeControl::registerClass();
    LibraryForm form;
    showActive(form);
    auto& gauge = form.control<LibraryControl>(u"pnl_Odometro");
    // The object must be a Gauge, which only the private list's factory can make, since no
    // registry holds the class.
    ASSERT_NE(dynamic_cast<Gauge*>(gauge.object().get()), nullptr) << "made by the form's own list";
    EXPECT_EQ(gauge.property(u"Max").toLong(), 40) << "its bag was read";
    EXPECT_EQ(gauge.widget()->parentWidget()->window(), form.window());
    EXPECT_TRUE(gauge.widget()->isVisible());
    EXPECT_NE(dynamic_cast<ProbeControl*>(form.control(u"prbAviso").object().get()), nullptr)
        << "the registry still serves the other controls";
    // The library form is unloaded before the stranger loads the same design.
    form.Unload();

    // The class is in no registry: a form without the list cannot place it.
    ScriptedForm stranger{QString::fromUtf8(kPrivateControlFormDesign)};
    QString text;
    // errorOf runs the load, returns the raised error code and fills text with its message.
    EXPECT_EQ(test::errorOf([&] { stranger.Load(); }, &text), com::err::CantCreateObject);
    // Compared without regard to case, since the message may carry the class name as the design
    // spells it or as the ProgID does.
    EXPECT_TRUE(text.contains(QStringLiteral("TalvexTest.Gauge"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_FALSE(stranger.isLoaded());
    // Asking the registry directly fails the same way, which shows the private list added nothing
    // to it.
    EXPECT_EQ(test::errorOf([] { com::ClassRegistry::instance().create(QStringLiteral("TalvexTest.Gauge")); }),
              com::err::CantCreateObject);
}
