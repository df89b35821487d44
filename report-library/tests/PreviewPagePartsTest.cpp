// The preview draws its page only where the window can show it, and the rest as the clerk
// scrolls to it: at every fixed zoom, on a turned page and back, and at each scroll position,
// what the window shows of the page is exactly the page drawn whole by a preview with no window.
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

// Two pages of texts, rules, boxes and shapes spread over the whole sheet, several of them
// reaching across where a window's edge falls at one zoom or another.
void fillPage(FlxFile& store, int page)
{
    using namespace folhara::test;
    for (int row = 0; row < 36; ++row) {
        const int y = 450 + row * 450 + page * 30;
        store.InsertText(textItem(400, y, QStringLiteral("Cheque %1 da página %2").arg(row).arg(page),
                                  QStringLiteral("Arial"), 8 + row % 5, 3200, 300, row % 3));
        store.InsertText(textItem(4000 + row * 120, y, QStringLiteral("R$ %1,%2").arg(row * 1234).arg(row % 100),
                                  QStringLiteral("Times New Roman"), 10, 2600, 300, 1));
        store.InsertLine(lineItem(300, y + 330, 11600, y + 330, row % 3, 1 + row % 4));
    }
    for (int k = 0; k < 8; ++k) {
        store.InsertLine(lineItem(600 + k * 1400, 400, 600 + k * 1400, 16500, 0, 1 + k % 3));
        store.InsertShape(shapeItem(500 + k * 1300, 2000 + k * 1700, 2500, 1500, k % 6, k % 2 ? 1 : k % 8,
                                    0x3060C0 * (k + 1) & 0xFFFFFF, 0, 0, 1 + k % 3));
    }
}

struct PagePartsTest : PreviewFixture {
    void SetUp() override
    {
        for (int page = 1; page <= 2; ++page) {
            fillPage(store, page);
            store.NewPage(page + 1);
        }
    }
    void scroll(double hPart, double vPart)
    {
        for (auto [name, part] : {std::pair{u"hsc_Move", hPart}, std::pair{u"vsc_Move", vPart}}) {
            auto& bar = form().control<forms::ScrollBar>(QStringView(name));
            bar.setValue(int(bar.Max() * part));
        }
        forms::testing::settle();
    }
};

}  // namespace

TEST_F(PagePartsTest, TheWindowShowsThePageAsDrawnWholeWhereverItIsScrolled)
{
    PreviewCore& core = prepare();
    forms::testing::showActive(form());
    form().Move(0, 0, 800 * 15, 560 * 15);
    forms::testing::settle();
    PreviewCore whole;  // no window: it draws every page whole on a surface of its own
    whole.sizePageToSheet(794 * 15, 1123 * 15);
    whole.PrepareRun(300, 300, 300, 300, 0, 0, 1);
    whole.SetPageStore(&store);
    whole.layoutPage(QSize(1000, 700), 50, 16, 16);
    whole.UpdatePageDisplay();

    QWidget* window = form().window();
    const QWidget* page = form().control(u"pic_Visualizar").widget();
    const QWidget* hsc = form().control(u"hsc_Move").widget();
    const QWidget* vsc = form().control(u"vsc_Move").widget();
    const int toolbarBottom = form().control(u"pnl_Barra").widget()->geometry().bottom();
    const std::pair<double, double> positions[] = {{0, 0}, {0.5, 0.3}, {1, 1}, {0.2, 0.8}, {0, 0}};
    for (int entry = 0; entry < preview::kZoomFit; ++entry) {
        form().control<forms::ComboBox>(u"cmb_Zoom").setListIndex(entry);
        forms::testing::settle();
        whole.selectZoom(entry);
        for (bool turned : {true, false}) {
            // Turned with the page scrolled away from its corner, so the turn draws a part.
            scroll(0.6, 0.6);
            if (turned) {
                core.nextPage();
                whole.nextPage();
            } else {
                core.firstPage();
                whole.firstPage();
            }
            forms::testing::settle();
            const QImage expected = whole.pageSurface().image().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(expected.size(), page->contentsRect().size()) << "zoom entry " << entry;
            for (auto [h, v] : positions) {
                scroll(h, v);
                const std::string where = "zoom entry " + std::to_string(entry) + " page "
                                          + std::to_string(core.currentPage()) + " scrolled to " + std::to_string(h)
                                          + ", " + std::to_string(v);
                const QImage screen =
                    window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
                // The page's pixels between the toolbar and the bars.
                const QPoint origin = page->mapTo(window, page->contentsRect().topLeft());
                QRect view = QRect(origin, expected.size())
                                 .intersected(QRect(QPoint(0, toolbarBottom + 1), screen.rect().bottomRight()));
                if (hsc->isVisible()) view.setBottom(std::min(view.bottom(), hsc->geometry().top() - 1));
                if (vsc->isVisible()) view.setRight(std::min(view.right(), vsc->geometry().left() - 1));
                ASSERT_FALSE(view.isEmpty()) << where;
                EXPECT_EQ(screen.copy(view), expected.copy(view.translated(-origin))) << where;
            }
        }
    }
}
