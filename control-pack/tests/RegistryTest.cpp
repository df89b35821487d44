// The library as a host sees it: registered through its own DllRegisterServer into the test's
// private registry, its classes created by prog-id and class id, and used through dispatch
// only (Enabled by its member id, XFocus by name); the drawn controls and the copier likewise.
#include "com/ClassRegistry.h"
#include "com/RuntimeError.h"
#include "usercontrol/UserControl.h"
#include "usercontrol/testing/StandaloneSite.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "testsupport/TestLibraries.h"

using namespace talvex;

namespace {

// Registers the pack from PACK_LIBRARY_PATH; each test calls this before creating any class.
void registerLibrary() { test::registerLibrary(PACK_LIBRARY_PATH); }

// Creates a class by prog-id or class id through the registry. If the object is a UserControl, it
// is hosted, given initNew, placed at (10,10) at 80 × 24, and its form is shown and activated.
// Otherwise control stays null, and nothing is hosted or terminated.
struct Hosted {
    explicit Hosted(const QString& id)
    {
        object = com::ClassRegistry::instance().create(id);
        control = dynamic_cast<uc::UserControl*>(object.get());
        if (!control) return;
        site.host(*control);
        control->initNew();
        control->widget()->setGeometry(10, 10, 80, 24);
        form.resize(200, 80);
        form.show();
        form.activateWindow();
        (void)QTest::qWaitForWindowActive(&form);
    }
    ~Hosted()
    {
        if (control) control->terminate();
    }
    QWidget form;
    uc::StandaloneSite site{&form};
    com::ObjectRef object;
    uc::UserControl* control = nullptr;
};

}  // namespace

// Each of the eight classes is created twice, once by prog-id and once by class id, and each time
// must give a UserControl whose type info carries the dispatch interface name.
TEST(PackRegistry, CreatesEveryClassByProgIdAndClassId)
{
    registerLibrary();
    struct Case {
        const char* progId;
        const char* clsid;
        const char* dispatch;
    } cases[] = {
        {"TovanControlsLight.TovanActiveCommand", "{7546F55E-AE1B-11D2-87F5-444553540000}", "_TovanActiveCommand"},
        {"TovanControlsLight.TovanTBButton", "{7546F564-AE1B-11D2-87F5-444553540000}", "_TovanTBButton"},
        {"TovanControlsLight.TovanPanel3D", "{7546F56A-AE1B-11D2-87F5-444553540000}", "_TovanPanel3D"},
        {"TovanControlsLight.TovanNumberEdit", "{36F17671-031D-401E-AE24-5CABF4C804E0}", "_TovanNumberEdit"},
        {"TovanControlsLight.TovanTBBar", "{7546F55A-AE1B-11D2-87F5-444553540000}", "_TovanTBBar"},
        {"TovanControlsLight.TovanTBSeparator", "{579FEDB1-DB93-4345-83E6-714B17B0FDAB}", "_TovanTBSeparator"},
        {"TovanControlsLight.TovanLine3D", "{C6232692-2FEC-4DF4-A364-3DE9EC8876B2}", "_TovanLine3D"},
        {"TovanControlsLight.TovanCopyFile", "{EB9DED0D-D26E-4D91-A0A5-90E694A65D68}", "_TovanCopyFile"},
    };
    for (const Case& c : cases) {
        for (const char* id : {c.progId, c.clsid}) {
            // h is destroyed at the end of each pass, so the control is terminated before the next
            // one is created.
            Hosted h(QString::fromLatin1(id));
            ASSERT_NE(h.control, nullptr) << id;
            EXPECT_EQ(h.object->typeInfo().name(), QString::fromLatin1(c.dispatch)) << id;
        }
    }
}

TEST(PackRegistry, CommandButtonThroughDispatchOnly)
{
    registerLibrary();
    Hosted h(QStringLiteral("TovanControlsLight.TovanActiveCommand"));
    ASSERT_NE(h.control, nullptr);
    // On the command button, 0x68030017 is Caption: set by id, it reads back by name.
    h.object->put(0x68030017, QStringLiteral("&Gravar"));
    EXPECT_EQ(h.object->get(u"Caption").toString(), QStringLiteral("&Gravar"));
    EXPECT_EQ(h.object->get(0x68030004).toLong(), h.control->hWnd());  // hwnd

    // A method called by name through dispatch moves the Qt focus to the widget.
    h.object->call(u"XFocus");
    EXPECT_TRUE(h.control->widget()->hasFocus());

    h.object->put(0x68030016, false);  // Enabled
    EXPECT_FALSE(h.object->get(u"Enabled").toBool());
    EXPECT_FALSE(h.control->widget()->isEnabled());
    // The focus cannot go to a disabled button: the error reaches the caller.
    try {
        h.object->call(u"XFocus");
        FAIL() << "no error";
    } catch (const com::RuntimeError& e) {
        EXPECT_EQ(e.number(), com::err::InvalidCall);
    }
    h.object->put(0x68030016, true);
    EXPECT_TRUE(h.control->widget()->isEnabled());

    // The toolbar button has no XFocus, and its Enabled has an id of its own.
    Hosted t(QStringLiteral("TovanControlsLight.TovanTBButton"));
    // The same id, 0x68030017, is Enabled on this class, so ids have to be read per class.
    t.object->put(0x68030017, false);
    EXPECT_FALSE(t.control->widget()->isEnabled());
    EXPECT_THROW(t.object->call(u"XFocus"), com::RuntimeError);
}

TEST(PackRegistry, DrawnControlsThroughDispatchOnly)
{
    registerLibrary();
    Hosted bar(QStringLiteral("TovanControlsLight.TovanTBBar"));
    ASSERT_NE(bar.control, nullptr);
    // The bar's height follows at once, giving 41 pixels.
    bar.object->put(0x68030000, com::Variant::integer(2));  // AutoHeight: 32-pixel buttons
    EXPECT_EQ(bar.control->widget()->height(), 41);
    EXPECT_TRUE(bar.object->get(0x68030002).toBool());  // ShowLeftLines

    Hosted separator(QStringLiteral("TovanControlsLight.TovanTBSeparator"));
    // The same value set by name gives the separator 2 × 37, the size the separator tests expect
    // for BarTo32x32.
    separator.object->put(u"AutoHeight", com::Variant::integer(2));
    EXPECT_EQ(separator.control->widget()->size(), QSize(2, 37));

    Hosted line(QStringLiteral("TovanControlsLight.TovanLine3D"));
    line.object->put(0x68030000, com::Variant::integer(0));  // LineOrientation: vertical
    EXPECT_EQ(line.control->widget()->width(), 2);

    // The copier: both paths by name, the copy by name, its outcome as an event.
    QTemporaryDir dir;
    // A 3000-byte source in a temporary directory; the target does not exist yet.
    const QString source = dir.filePath(QStringLiteral("a.bin")), target = dir.filePath(QStringLiteral("b.bin"));
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(3000, 'x'));
    f.close();
    Hosted copier(QStringLiteral("TovanControlsLight.TovanCopyFile"));
    QList<com::DispId> events;
    // The listener is set before the copy starts, and the list already holds id 1 when
    // BeginCopyFile returns, so the copy and its event both finish inside the call.
    copier.site.onEvent([&](com::DispId id, std::span<com::Variant>) { events << id; });
    copier.object->put(u"SourceFile", source);
    copier.object->put(u"NewFile", target);
    copier.object->call(u"BeginCopyFile");
    EXPECT_EQ(events, QList<com::DispId>{1});  // Done
    EXPECT_EQ(QFileInfo(target).size(), 3000);
}
