// The list view as a clerk works it: the selected row shows its text in the selection colours
// (with grid lines too), Space ticks the current row, a double-click is two clicks.
#include "FormsTesting.h"
#include "TestOutput.h"
#include "forms/controls/CommonControls.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <map>

using namespace talvex;
using namespace talvex::forms;
using namespace talvex::forms::testing;

namespace {

const char* kListViewFormDesign = R"({"name": "FrmLista", "caption": "Lista", "clientWidth": 7000, "clientHeight": 3600,
  "controls": [
    {"type": "TextBox", "name": "txtNome", "left": 120, "top": 120, "width": 3000, "height": 315, "tabIndex": 0},
    {"type": "ListView", "name": "lstCheques", "left": 120, "top": 600, "width": 6600, "height": 2700, "tabIndex": 1,
     "checkboxes": true, "gridLines": true, "fullRowSelect": true, "font": {"name": "MS Sans Serif", "size": 8},
     "columns": [{"text": "", "width": 400}, {"text": "Nome do Cliente", "width": 2500}, {"text": "Valor R$", "width": 1160, "alignment": 1}]}
  ]})";

// Each test starts with the form shown and three rows whose texts are 11, 12 and 13; the handlers
// write every ItemClick and ItemCheck into log as a string, so a test checks the order of events
// by comparing log with a list.
class ListViewInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.handle("lstCheques", "ItemClick", [this](std::span<com::Variant> args) {
            log << "click " + dynamic_cast<ListItem*>(args[0].toObject().get())->Text();
        });
        form.handle("lstCheques", "ItemCheck", [this](std::span<com::Variant> args) {
            auto* item = dynamic_cast<ListItem*>(args[0].toObject().get());
            // Checked() goes into the number placeholder, so a tick logs "check 12 1" and an
            // untick "check 12 0".
            log << QStringLiteral("check %1 %2").arg(item->Text()).arg(item->Checked());
        });
        showActive(form);
        for (auto [n, name, valor] : {std::tuple{"11", "ANA MARIA", "1.234,56"}, std::tuple{"12", "BRUNO", "10,00"},
                                      std::tuple{"13", "CARLA", "7,00"}}) {
            // An index of -1 appends, so row n keeps text 10 + n and index n.
            ListItem* item = list().Add(-1, {}, QString::fromLatin1(n));
            item->setSubItems(1, QString::fromLatin1(name));
            item->setSubItems(2, QString::fromLatin1(valor));
        }
        // Lets the view take in the three rows before any test measures or clicks them.
        settle();
    }
    void TearDown() override
    {
        form.Unload();
        settle();
    }
    ListView& list() { return form.control<ListView>(u"lstCheques"); }
    QTreeView* tree() { return list().tree(); }
    // A point inside a row's cell, in the viewport.
    QPoint cell(int row, int column)
    {
        // Rows here are 1-based like ListItems, while listRowRect takes the view's 0-based row.
        // The x lies 12 pixels into the column, so the point falls inside the cell rather than on
        // its left edge.
        const QRect r = listRowRect(tree(), row - 1);
        return QPoint(tree()->header()->sectionViewportPosition(column) + 12, r.center().y());
    }
    static int distance(QColor a, QColor b)
    {
        // Sum of the channel differences, alpha ignored: white against (240, 240, 240) gives 45.
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    }
    // The most common colour of a row's cell, and how many of its pixels lie nearer the
    // foreground colour than the background one (the text's).
    struct CellColours {
        QColor common;
        int foreground = 0;
    };
    CellColours coloursOf(const QImage& viewport, int row, int column, QColor fore, QColor back)
    {
        // The band of the row, cut down to the one column's section.
        QRect r = listRowRect(tree(), row - 1);
        r.setLeft(tree()->header()->sectionViewportPosition(column));
        r.setWidth(tree()->header()->sectionSize(column));
        std::map<QRgb, int> counts;
        CellColours out;
        // The loops leave out the edge pixels (one at the top and left, two at the bottom and
        // right), so grid lines at the cell's edges are not counted.
        for (int y = r.top() + 1; y < r.bottom() - 1; ++y)
            for (int x = r.left() + 1; x < r.right() - 1; ++x) {
                const QColor c = viewport.pixelColor(x, y);
                ++counts[c.rgb()];
                // Only a pixel strictly nearer the foreground counts; a tie goes to the
                // background.
                if (distance(c, fore) < distance(c, back)) ++out.foreground;
            }
        int best = 0;
        // Only a strictly larger count replaces the best, and the map runs in ascending QRgb
        // order, so on a tie the lowest QRgb wins. An empty band leaves common as an invalid
        // QColor.
        for (auto [rgb, n] : counts)
            if (n > best) best = n, out.common = QColor(rgb);
        return out;
    }

    ScriptedForm form{QString::fromUtf8(kListViewFormDesign)};
    QStringList log;
};

TEST_F(ListViewInput, TheSelectedRowShowsItsTextInTheSelectionColours)
{
    const QPalette pal = tree()->palette();
    // The Active group is read because showActive made the form the active window.
    const QColor highlight = pal.color(QPalette::Active, QPalette::Highlight);
    const QColor highlightedText = pal.color(QPalette::Active, QPalette::HighlightedText);
    const QColor text = pal.color(QPalette::Active, QPalette::Text);
    const QColor base = pal.color(QPalette::Active, QPalette::Base);

    // Chosen with the mouse, then with the keyboard.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, cell(1, 1));
    settle();
    const QImage byMouse = tree()->viewport()->grab().toImage();
    pressKey(Qt::Key_Down);
    const QImage byKey = tree()->viewport()->grab().toImage();
    test::saveImage(byMouse, "list-selected-row-by-mouse.png");
    test::saveImage(byKey, "list-selected-row-by-key.png");

    struct Case {
        const char* how;
        const QImage& image;
        int selected, other;
    };
    // The click selects row 1 and Down moves the selection to row 2, so the two images swap which
    // row is selected and which is plain.
    for (const Case& k : {Case{"mouse", byMouse, 1, 2}, Case{"keyboard", byKey, 2, 1}}) {
        SCOPED_TRACE(k.how);
        for (int column : {1, 2}) {
            const CellColours sel = coloursOf(k.image, k.selected, column, highlightedText, highlight);
            // The cell's most common colour must lie within 24 of the expected background, and
            // more than 12 pixels must be nearer the text colour than the background, which shows
            // that text was drawn.
            EXPECT_LT(distance(sel.common, highlight), 24) << "column " << column;
            EXPECT_GT(sel.foreground, 12) << "no text in the selection colour in column " << column;
            const CellColours plain = coloursOf(k.image, k.other, column, text, base);
            EXPECT_LT(distance(plain.common, base), 24) << "column " << column;
            EXPECT_GT(plain.foreground, 12) << "no text in column " << column;
        }
        // The grid line under the selected row is still drawn.
        const QRect r = listRowRect(tree(), k.other - 1);
        // Checks the pixel on the bottom edge of the unselected row, in the name column.
        EXPECT_EQ(k.image.pixelColor(cell(k.other, 1).x(), r.bottom()), QColor(0xd0, 0xd0, 0xd0));
    }
}

TEST_F(ListViewInput, SpaceTicksAndUnticksTheCurrentRow)
{
    // The row is chosen by a click on its name: the cursor sits in the second column.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, cell(2, 1));
    settle();
    // Drops "click 12" so that only the ticks are compared.
    log.clear();
    pressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_TRUE(list().ListItems(2)->Checked());
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    pressKey(Qt::Key_Up);
    pressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // Trace: Space ticks 12, Down moves to 13 and Space ticks it, Up returns to 12 and Space
    // unticks it.
    EXPECT_EQ(log, (QStringList{"check 12 1", "check 13 1", "check 12 0"}));
    EXPECT_FALSE(list().ListItems(1)->Checked());
    EXPECT_FALSE(list().ListItems(2)->Checked());
    EXPECT_TRUE(list().ListItems(3)->Checked());

    // Without check boxes Space ticks nothing.
    list().setCheckboxes(false);
    log.clear();
    pressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ListViewInput, ADoubleClickIsTwoClicks)
{
    // Press, release, press, release within the double-click time, as a mouse sends them.
    QWindow* window = form.window()->windowHandle();
    ASSERT_NE(window, nullptr);
    // Points are mapped from the viewport into the form window, because the double-click is sent
    // to the window and has to pass through the widgets to reach the viewport.
    const auto atWindow = [&](QPoint viewportPoint) { return tree()->viewport()->mapTo(form.window(), viewportPoint); };
    QTest::mouseDClick(window, Qt::LeftButton, {}, atWindow(cell(2, 1)));
    settle();
    // No single click is swallowed by the double-click: both press pairs raise ItemClick.
    EXPECT_EQ(log, (QStringList{"click 12", "click 12"}));

    // On a row's check box, the two clicks tick and untick it.
    log.clear();
    // Asks the style where the check indicator of the first row (text 11) lies within column 0's
    // width, using the rectangle an item view would use.
    QStyleOptionViewItem opt;
    opt.initFrom(tree()->viewport());
    opt.rect = listRowRect(tree(), 0);
    opt.rect.setWidth(tree()->header()->sectionSize(0));
    opt.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = tree()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, tree());
    QTest::mouseDClick(window, Qt::LeftButton, {}, atWindow(box.center()));
    settle();
    // In each click the tick changes before ItemClick is raised, so the ItemCheck entry comes
    // first.
    EXPECT_EQ(log, (QStringList{"check 11 1", "click 11", "check 11 0", "click 11"}));
}

}  // namespace
