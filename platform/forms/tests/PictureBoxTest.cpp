// The picture box as a drawing surface: what is drawn stays when the box is covered and
// uncovered; with AutoRedraw False the box raises Paint on its background whenever it is drawn
// afresh, with AutoRedraw True it keeps its drawing as its image; a background made from the
// box's own image stays under later drawing; a page drawn through the drawing members matches
// the same page drawn on an image; ScaleMode, hDC and BorderStyle as the report windows use them.
#include "FormsTesting.h"
#include "forms/controls/Intrinsic.h"

#include "printing/PageCanvas.h"
#include "printing/SurfaceTarget.h"
#include "testsupport/TestHelpers.h"
#include "win/DeviceContext.h"

#include <QEvent>
#include <QPainter>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::forms;
using namespace talvex::forms::testing;

namespace {

const char* kPictureFormDesign =
    R"({"name": "FrmPagina", "caption": "Página", "clientWidth": 6000, "clientHeight": 4500,
  "controls": [
    {"type": "PictureBox", "name": "pic_Visualizar", "left": 180, "top": 180, "width": 3000, "height": 2250,
     "backColor": 16777215, "borderStyle": 0},
    {"type": "PictureBox", "name": "pic_Canto", "left": 3600, "top": 180, "width": 240, "height": 240,
     "borderStyle": 0, "autoRedraw": true, "scaleMode": 3},
    {"type": "Label", "name": "lbl_Page", "caption": "3/12", "borderStyle": 1, "alignment": 2,
     "backColor": 16777215, "left": 3600, "top": 900, "width": 1080, "height": 270}
  ]})";

const QRgb kRed = qRgb(255, 0, 0), kWhite = qRgb(255, 255, 255), kBlue = qRgb(0, 0, 255);

class PictureBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.handle("pic_Visualizar", "Paint", [this](std::span<com::Variant>) {
            ++paints;
            if (onPaint) onPaint(page());
        });
    }
    void TearDown() override
    {
        form.Unload();
        settle();
    }
    PictureBox& page() { return form.control<PictureBox>(u"pic_Visualizar"); }
    // What the screen shows of the box.
    QImage shown(PictureBox& box) { return box.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    ScriptedForm form{QString::fromUtf8(kPictureFormDesign)};
    int paints = 0;
    std::function<void(PictureBox&)> onPaint;
};

// Draws a small page through the drawing members: a red line, a blue filled box, a hatched box.
void drawPage(printing::DrawTarget& t)
{
    t.setForeColor(0x0000FF);  // red
    t.setDrawWidth(1);
    t.line(150, 150, 2850, 150);
    t.setForeColor(0xFF0000);  // blue
    t.setFillStyle(0);
    t.setFillColor(0xFF0000);
    t.box(300, 450, 1200, 1200);
    t.setForeColor(0);
    t.setFillStyle(5);  // downward diagonal
    t.setFillColor(0x00808080);
    t.box(1500, 450, 2700, 1800);
}

}  // namespace

TEST_F(PictureBoxes, DrawingStaysWhenCoveredAndPaintRedrawsOnTheBackground)
{
    showActive(form);
    settle();
    EXPECT_GE(paints, 1) << "shown: Paint";
    PictureBox& box = page();
    EXPECT_EQ(box.surface().pixelSize(), QSize(200, 150));

    // Drawn outside Paint, covered by another window and uncovered: still there.
    box.surface().Line(300, 300, 1500, 1200, 0x0000FF, uc::LineKind::BoxFilled);
    QWidget cover(form.window());
    cover.setAutoFillBackground(true);
    cover.setGeometry(box.widget()->geometry());
    cover.show();
    cover.raise();
    settle();
    cover.hide();
    settle();
    EXPECT_EQ(shown(box).pixel(40, 40), kRed);
    EXPECT_EQ(box.Image().pixel(40, 40), kRed);

    // Refresh draws afresh: the background, then Paint, which draws what the box is to show.
    paints = 0;
    onPaint = [](PictureBox& b) { b.surface().Line(0, 0, b.surface().ScaleWidth(), 0, 0xFF0000); };
    box.Refresh();
    settle();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(shown(box).pixel(40, 40), kWhite) << "the drawing made outside Paint is gone";
    EXPECT_EQ(shown(box).pixel(40, 0), kBlue);

    // A resize draws afresh too, and the surface follows the box.
    paints = 0;
    box.Move(180, 180, 4500, 3000);
    settle();
    EXPECT_EQ(box.surface().pixelSize(), QSize(300, 200));
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(shown(box).pixel(250, 0), kBlue);
}

// A page replayed in Paint, text by text and rule by rule, is brought on screen by the paint that
// raised it: its drawing asks for no further paint of the box.
TEST_F(PictureBoxes, APageDrawnInPaintIsShownByThePaintThatAskedForIt)
{
    showActive(form);
    settle();
    PictureBox& box = page();
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    box.widget()->installEventFilter(&counter);
    onPaint = [](PictureBox& b) {
        for (int i = 0; i < 40; ++i) {
            win::RECT r{2, i * 3, 60, i * 3 + 14};
            win::DrawTextA(b.hDC(), QStringLiteral("linha %1").arg(i), -1, r, win::DT_NOPREFIX);
            b.surface().Line(1500, i * 45, 3000, i * 45, 0x0000FF);
        }
    };
    paints = 0;
    box.Refresh();
    settle();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(shown(box).pixel(150, 6), kRed) << "the page is on screen";
    box.widget()->removeEventFilter(&counter);
}

TEST_F(PictureBoxes, AutoRedrawKeepsTheImageAndTheImageBecomesTheBackground)
{
    showActive(form);
    PictureBox& box = page();
    // Drawn with AutoRedraw on, then made the background: later Paints draw over it.
    box.setAutoRedraw(true);
    box.Cls();
    box.surface().Line(0, 750, 3000, 1500, 0x0000FF, uc::LineKind::BoxFilled);
    paints = 0;
    box.Refresh();
    settle();
    EXPECT_EQ(paints, 0) << "no Paint while the box keeps its own image";
    box.setPicture(box.Image());
    box.setAutoRedraw(false);
    onPaint = [](PictureBox& b) { b.surface().Line(0, 0, 1500, 2250, 0xFF0000, uc::LineKind::BoxFilled); };
    box.Refresh();
    settle();
    const QImage screen = shown(box);
    EXPECT_EQ(screen.pixel(50, 10), kBlue) << "Paint's drawing";
    EXPECT_EQ(screen.pixel(150, 75), kRed) << "the background picture";
    EXPECT_EQ(screen.pixel(150, 10), kWhite) << "BackColor beside it";
    EXPECT_TRUE(box.property(u"Picture").isObject());

    // A box that keeps its image (the corner grip) draws in pixels and raises no Paint.
    auto& canto = form.control<PictureBox>(u"pic_Canto");
    EXPECT_TRUE(canto.AutoRedraw());
    EXPECT_EQ(canto.surface().ScaleMode(), uc::vbPixels);
    EXPECT_DOUBLE_EQ(canto.property(u"ScaleWidth").toDouble(), 16.0);
    canto.surface().Line(0, 16, 16, 0, 0x0000FF);
    canto.Refresh();
    settle();
    EXPECT_EQ(shown(canto).pixel(8, 8), kRed);
}

TEST_F(PictureBoxes, APageDrawnOnTheBoxMatchesTheSamePageDrawnOnAnImage)
{
    showActive(form);
    PictureBox& box = page();
    box.setAutoRedraw(true);
    box.Cls();
    printing::SurfaceTarget onBox(box.surface());
    drawPage(onBox);
    settle();

    QImage paper(200, 150, QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
        QPainter painter(&paper);
        printing::PageCanvas onImage(&painter, 96, 96, QStringLiteral("PictureBox"));
        drawPage(onImage);
    }
    const QImage screen = shown(box);
    ASSERT_EQ(screen.size(), paper.size());
    // Lines and fills land on the same pixels.
    for (const QPoint p : {QPoint(10, 10), QPoint(100, 10), QPoint(189, 10), QPoint(20, 30), QPoint(50, 50),
                           QPoint(79, 79), QPoint(100, 30), QPoint(179, 119), QPoint(100, 119), QPoint(5, 140)})
        EXPECT_EQ(screen.pixel(p), paper.pixel(p)) << p.x() << "," << p.y();
    int differ = 0;
    for (int y = 0; y < paper.height(); ++y)
        for (int x = 0; x < paper.width(); ++x) differ += screen.pixel(x, y) != paper.pixel(x, y);
    EXPECT_LT(differ, paper.width() * paper.height() / 50) << "beyond single pixels at the ends of the hatch";
}

TEST_F(PictureBoxes, HdcScaleModeBorderAndTheLabelsBorder)
{
    showActive(form);
    PictureBox& box = page();
    const win::HDC dc = box.hDC();
    ASSERT_NE(dc, 0);
    EXPECT_EQ(box.property(u"hDC").toLong(), int32_t(dc));
    // The system drawing calls draw on the box.
    win::RECT r{10, 10, 60, 40};
    win::SetBkMode(dc, win::OPAQUE);
    win::SetBkColor(dc, 0x0000FF);
    win::DrawTextA(dc, QStringLiteral("   "), -1, r, 0);
    box.surface().surfaceChanged();
    settle();
    EXPECT_EQ(shown(box).pixel(12, 12), kRed);

    EXPECT_DOUBLE_EQ(box.property(u"ScaleWidth").toDouble(), 3000.0) << "twips by default";
    box.setProperty(u"ScaleMode", com::Variant::integer(3));
    EXPECT_DOUBLE_EQ(box.property(u"ScaleWidth").toDouble(), 200.0);
    EXPECT_EQ(test::errorOf([&] { box.setBorderStyle(2); }), com::err::InvalidPropertyValue);
    EXPECT_EQ(box.BorderStyle(), 0);

    // A bordered box draws inside its border.
    box.setBorderStyle(1);
    settle();
    EXPECT_LT(box.surface().pixelSize().width(), 200);

    // The label's single border: a dark line on its edge, the caption's background inside.
    auto& label = form.control<Label>(u"lbl_Page");
    EXPECT_EQ(label.property(u"BorderStyle").toInteger(), 1);
    QImage shot = label.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_LT(qGray(shot.pixel(0, shot.height() / 2)), 128);
    EXPECT_LT(qGray(shot.pixel(shot.width() / 2, shot.height() - 1)), 128);
    EXPECT_EQ(shot.pixel(3, 3), kWhite);
    label.setProperty(u"BorderStyle", com::Variant::integer(0));
    shot = label.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot.pixel(0, shot.height() / 2), kWhite);
}

TEST_F(PictureBoxes, LateBoundCodeReachesTheDrawingMembersOfABoxNotShownYet)
{
    // A report prints picture boxes its form never shows: the surface has the box's size at once.
    const com::ObjectRef face = page().face();
    EXPECT_DOUBLE_EQ(face->get(u"ScaleWidth").toDouble(), 3000.0);
    face->put(u"ScaleMode", com::Variant::integer(3));
    EXPECT_DOUBLE_EQ(face->get(u"ScaleWidth").toDouble(), 200.0);
    EXPECT_DOUBLE_EQ(face->get(u"ScaleHeight").toDouble(), 150.0);
    EXPECT_NE(face->get(u"hDC").toLong(), 0);
    EXPECT_EQ(test::errorOf([&] { face->put(u"hDC", 1); }), com::err::ReadOnlyProperty);

    face->put(u"AutoRedraw", true);
    face->put(u"ForeColor", int32_t(0x0000FF));
    page().surface().Line(0, 0, 199, 0);
    const auto image = com::pictureOf(face->get(u"Image"));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->image().size(), QSize(200, 150));
    EXPECT_EQ(image->image().pixel(100, 0), kRed);
    EXPECT_EQ(image->image().pixel(100, 75), kWhite);
}
