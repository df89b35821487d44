// The report control's property page driven as a designer does: the printer list, the
// selection read from the first selected report control, apply, and "Organizar Seções".
#include "TestPrinters.h"
#include "controls/Config.h"

#include "com/RuntimeError.h"
#include "usercontrol/testing/StandaloneSite.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace folhara;
using talvex::com::Variant;

namespace {

// A report control as the page sees it: NomeImpressora and MostraSecoes by name.
class FakeReport : public talvex::com::Object {
public:
    // Answers the page's calls by number: 1 reads or writes NomeImpressora, and 2 is MostraSecoes,
    // which only counts.
    explicit FakeReport(QString printer = {}) : printer(std::move(printer)) {}
    const talvex::com::TypeInfo& typeInfo() const override
    {
        static const talvex::com::TypeInfo info(
            QStringLiteral("_ReportMain"), QUuid(),
            {{1,
              QStringLiteral("NomeImpressora"),
              talvex::com::PropertyGet | talvex::com::PropertyPut,
              {},
              talvex::com::VarType::String},
             {2, QStringLiteral("MostraSecoes"), talvex::com::Method, {}, talvex::com::VarType::Empty}});
        return info;
    }
    Variant invoke(talvex::com::DispId id, talvex::com::InvokeKind kind, std::span<Variant> args) override
    {
        if (id == 2) {
            ++arranged;
            return {};
        }
        // A write stores the last argument and appends it to writes, so the tests can tell no
        // write from a write of an empty name.
        if (kind & talvex::com::PropertyPut) {
            printer = args.back().toString();
            writes << printer;
            return {};
        }
        return Variant(printer);
    }
    QString printer;
    QStringList writes;
    int arranged = 0;
};

class ConfigPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three printers are configured with the first as current; Balcao and Deposito are built
        // with extra arguments to testPrinter.
        talvex::printing::Printers::configure({test::testPrinter(QStringLiteral("Escritorio")),
                                               test::testPrinter(QStringLiteral("Balcao"), 1, 3),
                                               test::testPrinter(QStringLiteral("Deposito"), 9, 0)},
                                              0);
        // The page is hosted before initNew fills its list, and the form is shown so the keyboard
        // tests can give the combo focus.
        site.host(*page);
        page->initNew();
        form.show();
    }
    void TearDown() override { page->terminate(); }

    QStringList listed() const
    {
        QStringList items;
        for (int i = 0; i < page->cmbImpressoras()->count(); ++i) items << page->cmbImpressoras()->itemText(i);
        return items;
    }
    QString shown() const { return page->cmbImpressoras()->currentText(); }
    // The designer picks an item with the keyboard.
    void pickWithKeys(int downs)
    {
        page->cmbImpressoras()->setFocus();
        for (int i = 0; i < downs; ++i) QTest::keyClick(page->cmbImpressoras(), Qt::Key_Down);
    }

    QWidget form;
    talvex::uc::StandaloneSite site{&form};
    std::shared_ptr<Config> page = std::make_shared<Config>();
};

}  // namespace

TEST_F(ConfigPageTest, ListsDefaultThenEveryInstalledPrinterWithItsIndex)
{
    // Item data holds the printer's index in the installed list, or -1 for "[Default]".
    EXPECT_EQ(listed(), (QStringList{"[Default]", "Escritorio", "Balcao", "Deposito"}));
    EXPECT_EQ(page->cmbImpressoras()->itemData(0).toInt(), -1);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(page->cmbImpressoras()->itemData(i).toInt(), i - 1);
    EXPECT_EQ(page->caption(), QStringLiteral("Configuração"));
    EXPECT_EQ(page->lblInfo()->text(), QStringLiteral("Folhara v1.0.0\n"));
    EXPECT_EQ(page->cmdConfig()->text(), QStringLiteral("Organizar Seções"));
    EXPECT_EQ(page->cmdConfig()->toolTip(), QStringLiteral("Organiza as seções do relatório."));
    // The button's twips divided by 15 give its pixels: 2550/15 = 170, 3000/15 = 200.
    EXPECT_EQ(page->cmdConfig()->geometry(), QRect(170, 200, 139, 29));  // 2550, 3000, 2085, 435 twips
}

TEST_F(ConfigPageTest, WithoutPrintersTheListHoldsDefaultAlone)
{
    // With no printers and current -1, only the default entry is listed.
    talvex::printing::Printers::configure({}, -1);
    auto bare = std::make_shared<Config>();
    QWidget other;
    talvex::uc::StandaloneSite otherSite(&other);
    otherSite.host(*bare);
    bare->initNew();
    ASSERT_EQ(bare->cmbImpressoras()->count(), 1);
    EXPECT_EQ(bare->cmbImpressoras()->itemText(0), QStringLiteral("[Default]"));
    bare->terminate();
}

TEST_F(ConfigPageTest, SelectionShowsTheFirstSelectedControlsPrinterExactly)
{
    struct Case {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"", "[Default]"},
        {"Balcao", "Balcao"},
        {"balcao", "[Default]"},  // letter case differs: not the same printer
        {"Removida", "[Default]"},
    };
    // The stored name must match a listed printer exactly, letter case included; any other name
    // shows "[Default]", and apply writes nothing while the page is unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto report = std::make_shared<FakeReport>(QString::fromUtf8(c.stored));
        page->setSelectedControls({report});
        EXPECT_EQ(shown(), QString::fromUtf8(c.shown));
        EXPECT_FALSE(page->Changed()) << "the page's own selection does not mark it changed";
        page->apply();
        EXPECT_TRUE(report->writes.isEmpty()) << "nothing is applied without a change";
        EXPECT_EQ(report->printer, QString::fromUtf8(c.stored));
    }
}

TEST_F(ConfigPageTest, ApplyWritesTheDeviceNameOrEmptyForDefault)
{
    auto report = std::make_shared<FakeReport>(QStringLiteral("Escritorio"));
    page->setSelectedControls({report});
    pickWithKeys(1);  // Escritorio -> Balcao
    EXPECT_EQ(shown(), QStringLiteral("Balcao"));
    EXPECT_TRUE(page->Changed());
    page->apply();
    EXPECT_EQ(report->writes, QStringList{"Balcao"});
    EXPECT_FALSE(page->Changed());

    page->setSelectedControls({report});
    page->cmbImpressoras()->setFocus();
    // Home picks "[Default]", which apply writes as an empty name.
    QTest::keyClick(page->cmbImpressoras(), Qt::Key_Home);
    EXPECT_EQ(shown(), QStringLiteral("[Default]"));
    page->apply();
    EXPECT_EQ(report->writes, (QStringList{"Balcao", ""}));
}

TEST_F(ConfigPageTest, OnlyTheFirstSelectedControlIsReadChangedAndArranged)
{
    auto first = std::make_shared<FakeReport>(QStringLiteral("Deposito"));
    auto second = std::make_shared<FakeReport>(QStringLiteral("Balcao"));
    page->setSelectedControls({first, second});
    EXPECT_EQ(shown(), QStringLiteral("Deposito"));
    // Deposito is the last item, so Down leaves it chosen and Up then picks Balcao; only the first
    // selected control is written.
    pickWithKeys(1);
    EXPECT_EQ(shown(), QStringLiteral("Deposito")) << "the last item stays chosen";
    page->cmbImpressoras()->setFocus();
    QTest::keyClick(page->cmbImpressoras(), Qt::Key_Up);
    page->apply();
    EXPECT_EQ(first->writes, QStringList{"Balcao"});
    EXPECT_TRUE(second->writes.isEmpty());

    // "Organizar Seções" arranges at once, without apply.
    QTest::mouseClick(page->cmdConfig(), Qt::LeftButton);
    EXPECT_EQ(first->arranged, 1);
    EXPECT_EQ(second->arranged, 0);
}
