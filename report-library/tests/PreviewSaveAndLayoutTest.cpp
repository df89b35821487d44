// The preview's Save dialog and its page layout, in the real window: the dialog belongs to the
// preview (centred on it, modal) with the focus moved to the zoom list first, and a cancel
// changes nothing; the page picture is hidden whenever it or its frame is resized, so a half
// laid out page never shows; a run that prepares the shown window for another sheet gets the
// page, its frame and its frame line laid out for that sheet.
#include "PreviewFixture.h"

#include "forms/controls/Intrinsic.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

using namespace folhara;
namespace forms = talvex::forms;
using folhara::test::PreviewFixture;

namespace {

// Records, for every move or resize of the watched widgets, whether the page picture was
// hidden at that moment.
class LayoutWatch : public QObject {
public:
    LayoutWatch(QWidget* page, QWidget* frame) : page_(page)
    {
        page->installEventFilter(this);
        frame->installEventFilter(this);
    }
    int changes = 0;
    int changesWhileShown = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
            ++changes;
            // A change made while the page was hidden reaches it only as it is shown again,
            // before it counts as visible.
            if (page_->isVisible()) ++changesWhileShown;
        }
        return false;
    }

private:
    QWidget* page_;
};

}  // namespace

TEST_F(PreviewFixture, SaveDialogBelongsToThePreviewAndACancelLeavesTheFocusInTheZoomList)
{
    PreviewCore& core = prepare();
    forms::testing::showActive(form());
    QWidget* window = form().window();
    QWidget* dialogParent = nullptr;
    bool dialogModal = false;
    QPoint dialogCentre;
    forms::Control* focusAtDialog = nullptr;
    forms::Control* focusAfter = nullptr;
    bool saveStillEnabled = false;
    QTimer user;  // the user looks at the screen every few milliseconds
    user.setInterval(5);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        user.stop();
        dialogParent = dialog->parentWidget();
        dialogModal = dialog->isModal();
        dialogCentre = dialog->geometry().center();
        focusAtDialog = form().ActiveControl();
        dialog->reject();
    });
    // Save once every page exists (the run waits), cancel the dialog, then end the wait.
    QTimer::singleShot(0, [&] {
        user.start();
        click(u"cmd_Salvar");
        focusAfter = forms::Control::of(window->focusWidget());
        saveStillEnabled = form().control(u"cmd_Salvar").Enabled();
        click(u"cmd_Cancela");
    });
    core.WaitForUser();

    ASSERT_EQ(dialogParent, window) << "the dialog is owned by the preview";
    EXPECT_TRUE(dialogModal);
    EXPECT_LE((dialogCentre - window->geometry().center()).manhattanLength(), 4) << "centred on the preview";
    forms::Control* zoom = &form().control(u"cmb_Zoom");
    EXPECT_EQ(focusAtDialog, zoom) << "the focus left the Save button before the dialog";
    EXPECT_EQ(focusAfter, zoom);
    EXPECT_EQ(form().ActiveControl(), zoom);
    // The cancel changed nothing: Save stays possible, no request but the final Cancel.
    EXPECT_TRUE(saveStillEnabled);
    EXPECT_FALSE(core.PrintRequested());
    EXPECT_FALSE(store.SaveToFile);
    EXPECT_TRUE(core.StopRequested());
}

TEST_F(PreviewFixture, PagePictureIsHiddenWhileItAndItsFrameAreResized)
{
    PreviewCore& core = prepare();
    forms::testing::showActive(form());
    auto& page = form().control(u"pic_Visualizar");
    LayoutWatch watch(page.widget(), form().control(u"pic_Fundo").widget());
    auto& zoom = form().control<forms::ComboBox>(u"cmb_Zoom");
    for (int entry : {0, 5, 6, 1, 2}) {
        zoom.setListIndex(entry);
        forms::testing::settle();
        EXPECT_TRUE(page.Visible() && !page.widget()->isHidden()) << "shown again after the layout, entry " << entry;
    }
    form().Move(form().Left(), form().Top(), form().Width() - 900, form().Height() - 600);
    forms::testing::settle();
    EXPECT_GT(watch.changes, 5);
    EXPECT_EQ(watch.changesWhileShown, 0);
    EXPECT_TRUE(core.pagePictureShown());
    // Scrolling only moves the frame; the page stays on screen.
    auto& vsc = form().control<forms::ScrollBar>(u"vsc_Move");
    ASSERT_TRUE(vsc.Visible());
    vsc.setValue(vsc.Max());
    forms::testing::settle();
    EXPECT_FALSE(page.widget()->isHidden());
}

TEST_F(PreviewFixture, ShownWindowPreparedForAnotherSheetLaysThatSheetOut)
{
    PreviewCore& core = prepare();
    forms::testing::showActive(form());
    form().control<forms::ComboBox>(u"cmb_Zoom").setListIndex(2);  // 100%
    forms::testing::settle();
    auto& page = form().control(u"pic_Visualizar");
    ASSERT_EQ(page.widget()->size(), QSize(794, 1123));
    // The run restarts for a landscape sheet: the picture is hidden until it is laid out again.
    PreviewWindow& run = core;
    run.sizePageToSheet(1123 * 15, 794 * 15);
    EXPECT_TRUE(page.widget()->isHidden());
    run.PrepareRun(300, 300, 300, 300, 0, 0, 1);
    forms::testing::settle();
    EXPECT_FALSE(page.widget()->isHidden());
    EXPECT_EQ(page.widget()->size(), QSize(1123, 794));
    EXPECT_EQ(form().control(u"pic_Fundo").Width() / 15, 1123 + 2 * 12);
    EXPECT_EQ(form().control(u"pic_Fundo").Height() / 15, 794 + 2 * 12);
    EXPECT_EQ(form().control(u"shp_Visualizar").Width() / 15, 1123 + 2) << "the frame line around the new sheet";
    // The new sheet's right band (20 pixels) is hatched, at the new width.
    const QImage shown = form().control<forms::PictureBox>(u"pic_Visualizar").Image();
    int hatched = 0;
    for (int y = 300; y < 400; ++y)
        for (int x = 1105; x < 1123; ++x) hatched += (shown.pixel(x, y) | 0xFF000000u) == 0xFFE0E0FFu;
    EXPECT_GT(hatched, 100);
}
