// What the clerk can reach in the preview: at every zoom, scrolled to every corner of the page,
// the widget Qt finds at the centre of each toolbar control, each shown scroll bar and the
// corner box is that control (the page frame slides beneath them, never over them), and each
// corner of the page itself comes into the view between the toolbar and the bars.
#include "PreviewFixture.h"

#include "forms/controls/Intrinsic.h"
#include "forms/controls/ScrollBar.h"

#include <QImage>
#include <QScreen>
#include <QWidget>

using namespace folhara;
namespace forms = talvex::forms;
using folhara::test::PreviewFixture;

namespace {

struct Named {
    const char16_t* name;
    int index = -1;
};
const Named kAboveTheFrame[] = {
    {u"cmd_Imprimir"},   {u"cmb_Zoom"},       {u"cmd_Salvar"},     {u"cmd_Cancela"}, {u"lbl_Pagina"},
    {u"txt_PageSel", 0}, {u"lbl_Ate"},        {u"txt_PageSel", 1}, {u"lbl_Copias"},  {u"txt_Copias"},
    {u"pnl_Odometro"},   {u"cmd_Primeira"},   {u"cmd_Volta"},      {u"lbl_Page"},    {u"cmd_Continua"},
    {u"cmd_Ultima"},     {u"lbl_Impressora"}, {u"cmb_Printers"},   {u"vsc_Move"},    {u"hsc_Move"},
    {u"pic_Canto"},
};

bool isOrHolds(const QWidget* control, const QWidget* found)
{
    return found && (found == control || control->isAncestorOf(found));
}

struct StackingTest : PreviewFixture {
    forms::Control& control(const Named& n)
    {
        return n.index < 0 ? form().control(QStringView(n.name)) : form().control(QStringView(n.name), n.index);
    }
    // The widget the window finds at a point of `w` (its own coordinates).
    QWidget* foundAt(const QWidget* w, QPoint p)
    {
        QWidget* top = form().window();
        return top->childAt(w->mapTo(top, p));
    }
    void scrollTo(const char16_t* bar, bool toEnd)
    {
        auto& b = form().control<forms::ScrollBar>(QStringView(bar));
        b.setValue(toEnd ? b.Max() : 0);
        forms::testing::settle();
    }
};

}  // namespace

TEST_F(StackingTest, ToolbarBarsAndCornerStayOnTopOfThePageAtEveryZoomAndCorner)
{
    prepare();
    forms::testing::showActive(form());
    // A window smaller than the sheet at 100%, so the larger zooms need both bars.
    form().Move(0, 0, 800 * 15, 560 * 15);
    forms::testing::settle();
    auto& zoom = form().control<forms::ComboBox>(u"cmb_Zoom");
    const QWidget* page = form().control(u"pic_Visualizar").widget();
    const QWidget* hsc = form().control(u"hsc_Move").widget();
    const QWidget* vsc = form().control(u"vsc_Move").widget();
    const QWidget* bar = form().control(u"pnl_Barra").widget();
    for (int entry = 0; entry <= 6; ++entry) {
        zoom.setListIndex(entry);
        forms::testing::settle();
        for (bool right : {false, true}) {
            for (bool bottom : {false, true}) {
                scrollTo(u"hsc_Move", right);
                scrollTo(u"vsc_Move", bottom);
                const std::string where = "zoom entry " + std::to_string(entry) + (bottom ? " bottom" : " top")
                                          + (right ? " right" : " left");
                for (const Named& n : kAboveTheFrame) {
                    const QWidget* w = control(n).widget();
                    if (!w->isVisible()) continue;
                    EXPECT_TRUE(isOrHolds(w, foundAt(w, w->rect().center())))
                        << QString::fromUtf16(n.name).toStdString() << " is covered at " << where;
                }
                // The page's corner at this scroll position shows inside the view: below the
                // toolbar, left of and above the bars, and it is the page Qt finds there.
                const QPoint corner(right ? page->width() - 1 : 0, bottom ? page->height() - 1 : 0);
                const QPoint inWindow = page->mapTo(form().window(), corner);
                EXPECT_GE(inWindow.y(), bar->geometry().bottom()) << where;
                if (hsc->isVisible()) {
                    EXPECT_LT(inWindow.y(), hsc->geometry().top()) << where;
                }
                if (vsc->isVisible()) {
                    EXPECT_LT(inWindow.x(), vsc->geometry().left()) << where;
                }
                EXPECT_TRUE(isOrHolds(page, foundAt(page, corner))) << "the page's corner at " << where;
            }
        }
    }
    // The larger zooms did need both bars in this window.
    zoom.setListIndex(5);
    forms::testing::settle();
    EXPECT_TRUE(hsc->isVisible() && vsc->isVisible());
}

// A page turned beneath the scroll bars, as the window shows it (its backing store, not a fresh
// rendering): the new page everywhere around the bars, and the bars whole on top of it.
TEST_F(StackingTest, APageTurnedBeneathTheBarsShowsAroundThemAndLeavesThemWhole)
{
    PreviewCore& core = prepare();
    forms::testing::showActive(form());
    form().Move(0, 0, 800 * 15, 560 * 15);
    forms::testing::settle();
    form().control<forms::ComboBox>(u"cmb_Zoom").setListIndex(5);
    forms::testing::settle();
    QWidget* window = form().window();
    QWidget* page = form().control(u"pic_Visualizar").widget();
    QWidget* hsc = form().control(u"hsc_Move").widget();
    QWidget* vsc = form().control(u"vsc_Move").widget();
    ASSERT_TRUE(hsc->isVisible() && vsc->isVisible());

    core.nextPage();
    page->repaint();
    forms::testing::settle();
    const QImage screen = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const auto shownAt = [&](const QWidget* w) {
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        return screen.copy(r);
    };
    for (QWidget* bar : {hsc, vsc})
        EXPECT_EQ(shownAt(bar), bar->grab().toImage().convertToFormat(QImage::Format_RGB32)) << "a bar is not whole";
    // The part of the page between the toolbar and the bars.
    const QRect view = QRect(page->mapTo(window, QPoint(0, 0)), page->size())
                           .intersected(QRect(QPoint(0, form().control(u"pnl_Barra").widget()->geometry().bottom() + 1),
                                              QPoint(vsc->geometry().left() - 1, hsc->geometry().top() - 1)));
    ASSERT_FALSE(view.isEmpty());
    const QImage pageNow = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(screen.copy(view), pageNow.copy(view.translated(-page->mapTo(window, QPoint(0, 0)))))
        << "the window does not show the turned page around the bars";
}
