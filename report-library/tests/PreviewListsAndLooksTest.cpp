// The preview's toolbar as the clerk meets it: Esc on an open zoom or printer list closes that
// list and leaves the preview running; the navigation and Save buttons look disabled (their
// pictures greyed, the coloured arrows gone) exactly while they take no click.
#include "PreviewFixture.h"

#include "forms/Forms.h"
#include "forms/controls/Intrinsic.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTimer>

using namespace folhara;
namespace forms = talvex::forms;
using folhara::test::PreviewFixture;

namespace {

bool popupShown(QComboBox* box) { return box->view() && box->view()->isVisible(); }

// Pixels of a button's face in a strong colour (the arrows' and the disk's navy, the cross's
// dark red): a greyed picture has none.
int colouredPixels(QWidget* button)
{
    const QImage face = button->grab().toImage();
    int n = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) {
            const QColor c = face.pixelColor(x, y);
            n += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60;
        }
    return n;
}

}  // namespace

TEST_F(PreviewFixture, EscOnAnOpenListClosesTheListOnly)
{
    PreviewCore& core = prepare();
    forms::testing::showActive(form());
    for (const char16_t* name : {u"cmb_Zoom", u"cmb_Printers"}) {
        auto* box = qobject_cast<QComboBox*>(form().control(QStringView(name)).widget());
        ASSERT_TRUE(box);
        ASSERT_GT(box->count(), 0) << QString::fromUtf16(name).toStdString();
        const int chosen = box->currentIndex();
        QTest::mouseClick(box, Qt::LeftButton);  // the list drops down
        forms::testing::settle();
        ASSERT_TRUE(popupShown(box)) << QString::fromUtf16(name).toStdString();
        forms::testing::pressKey(Qt::Key_Escape);
        EXPECT_FALSE(popupShown(box)) << QString::fromUtf16(name).toStdString() << ": the list closed";
        EXPECT_EQ(box->currentIndex(), chosen) << QString::fromUtf16(name).toStdString();
        EXPECT_FALSE(core.StopRequested()) << QString::fromUtf16(name).toStdString() << ": the preview goes on";
        EXPECT_FALSE(core.waitReleased());
        EXPECT_TRUE(forms::Forms::isLoaded<frm_Visualizar>());
    }
    // With every list closed, Esc is the preview's Cancel again.
    form().control(u"cmb_Zoom").SetFocus();
    forms::testing::pressKey(Qt::Key_Escape);
    EXPECT_TRUE(core.StopRequested());
}

TEST_F(PreviewFixture, DisabledButtonsLookDisabledInEachState)
{
    PreviewCore& core = prepare();
    forms::testing::showActive(form());
    auto looks = [&](const char16_t* name) { return colouredPixels(form().control(QStringView(name)).widget()) > 0; };
    struct State {
        const char* what;
        bool first, previous, next, last, save;
    };
    auto check = [&](const State& s) {
        forms::testing::settle();
        for (auto [name, on] :
             {std::pair{u"cmd_Primeira", s.first}, std::pair{u"cmd_Volta", s.previous},
              std::pair{u"cmd_Continua", s.next}, std::pair{u"cmd_Ultima", s.last}, std::pair{u"cmd_Salvar", s.save}}) {
            const std::string control = QString::fromUtf16(name).toStdString();
            EXPECT_EQ(form().control(QStringView(name)).Enabled(), on) << control << " " << s.what;
            EXPECT_EQ(looks(name), on) << control << (on ? " looks disabled " : " looks enabled ") << s.what;
        }
        EXPECT_TRUE(looks(u"cmd_Imprimir") && looks(u"cmd_Cancela")) << s.what;
    };
    // Pages still building, page 1 on screen: back and Save are out of reach.
    check({"on page 1 while pages build", false, false, true, true, false});
    click(u"cmd_Continua");
    check({"on page 2 while pages build", true, true, true, true, false});
    click(u"cmd_Ultima");
    check({"on the last page while pages build", true, true, false, false, false});
    // Every page built: the run waits and Save is reachable.
    QTimer::singleShot(0, [&] {
        check({"on the last page, every page built", true, true, false, false, true});
        click(u"cmd_Primeira");
        check({"on page 1, every page built", false, false, true, true, true});
        core.RequestStop();
    });
    core.WaitForUser();
}
