// The library as a host sees it: registered through its own DllRegisterServer into the test's
// private registry, its report controls created by prog-id and class id and set through
// dispatch only.
#include "com/ClassRegistry.h"
#include "com/RuntimeError.h"
#include "usercontrol/PropertyPageDialog.h"
#include "usercontrol/UserControl.h"
#include "usercontrol/testing/StandaloneSite.h"

#include <QTabWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include "testsupport/TestLibraries.h"

using namespace talvex;

TEST(FolharaRegistry, CreatesTheReportControlsByProgIdAndClassId)
{
    // Each test registers the built library itself before creating anything through the registry.
    test::registerLibrary(FOLHARA_LIBRARY_PATH);
    struct Case {
        const char* progId;
        const char* clsid;
        const char* dispatch;
    } cases[] = {
        {"Folhara.ReportMain", "{5B0C7E21-3F4A-4D8B-9E61-2A7D4C1F0B31}", "_ReportMain"},
        {"Folhara.ReportSection", "{5B0C7E31-3F4A-4D8B-9E61-2A7D4C1F0B31}", "_ReportSection"},
        {"Folhara.ReportField", "{5B0C7E41-3F4A-4D8B-9E61-2A7D4C1F0B31}", "_ReportField"},
        {"Folhara.Config", "{5B0C7E51-3F4A-4D8B-9E61-2A7D4C1F0B31}", "_Config"},
    };
    for (const Case& c : cases) {
        // The prog-id and the class id of each case must both give a user control whose type name
        // is the case's dispatch name.
        for (const char* id : {c.progId, c.clsid}) {
            const com::ObjectRef object = com::ClassRegistry::instance().create(QString::fromLatin1(id));
            // A null result means the object made is not a user control; ASSERT_NE ends the test
            // there.
            auto* control = dynamic_cast<uc::UserControl*>(object.get());
            ASSERT_NE(control, nullptr) << id;
            EXPECT_EQ(object->typeInfo().name(), QString::fromLatin1(c.dispatch)) << id;
        }
    }
}

TEST(FolharaRegistry, AFieldThroughDispatchOnly)
{
    test::registerLibrary(FOLHARA_LIBRARY_PATH);
    QWidget form;
    uc::StandaloneSite site(&form);
    const com::ObjectRef object = com::ClassRegistry::instance().create(QStringLiteral("Folhara.ReportField"));
    auto* field = dynamic_cast<uc::UserControl*>(object.get());
    ASSERT_NE(field, nullptr);
    // The display name is set before host and initNew, and the field's Caption starts as that
    // name, as the check below shows.
    site.displayName = QStringLiteral("CampoCab");
    site.host(*field);
    field->initNew();
    EXPECT_EQ(object->get(-518).toString(), QStringLiteral("CampoCab"));  // Caption
    // Setting TipoCampo by id alone changes Formato and Alignment, read back by name.
    object->put(0x68030006, 1);                                           // TipoCampo: money
    EXPECT_EQ(object->get(u"Formato").toString(), QStringLiteral("Standard"));
    EXPECT_EQ(object->get(u"Alignment").toLong(), 1);
    EXPECT_TRUE(object->get(0x68030001).isNull());  // UltimoValor
    // Terminated while its site and form still exist, before the locals are destroyed.
    field->terminate();
}

TEST(FolharaRegistry, AHostsPropertyPageDialogOpensTheReportControlsConfigPage)
{
    test::registerLibrary(FOLHARA_LIBRARY_PATH);
    QWidget form;
    uc::StandaloneSite site(&form);
    const com::ObjectRef object = com::ClassRegistry::instance().create(QStringLiteral("Folhara.ReportMain"));
    auto* report = dynamic_cast<uc::UserControl*>(object.get());
    ASSERT_NE(report, nullptr);
    site.host(*report);
    report->initNew();
    // The report control names its one property page by prog-id.
    EXPECT_EQ(report->PropertyPages(), QStringList{QStringLiteral("Folhara.Config")});

    // Selected on its form, the report control is its extender.
    const std::vector<com::ObjectRef> selected{site.extender()};
    // The page list is worked out from the selected extender, giving one page whose type is
    // _Config.
    const auto pages = uc::PropertyPageDialog::pagesFor(selected);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->typeInfo().name(), QStringLiteral("_Config"));
    // The title passed here is the dialog's; the tab's text comes from the page itself.
    uc::PropertyPageDialog dialog(pages, selected, QStringLiteral("Relatorio"));
    ASSERT_EQ(dialog.tabs()->count(), 1);
    EXPECT_EQ(dialog.tabs()->tabText(0), QStringLiteral("Configuração"));
    report->terminate();
}
