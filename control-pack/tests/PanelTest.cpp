// TovanPanel3D: border pixels for raised, lowered and invisible rectangles, the saved keys, and
// a hidden panel hiding the controls it holds. Also renders a small form with the three
// controls for review.
#include "ButtonHost.h"
#include "edges/TovanPanel3D.h"

#include "TestOutput.h"
#include "win/SystemColors.h"

#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::pack;

namespace {

// Three pure colours that differ in every channel, used as the panel's back, light and shadow
// colours, so each checked pixel shows which role painted it.
constexpr uint32_t kLight = win::rgb(255, 0, 0);
constexpr uint32_t kShadow = win::rgb(0, 0, 255);
constexpr uint32_t kBack = win::rgb(0, 255, 0);

// Hosts a fresh panel at (10,10) on a 200 × 120 form, 100 × 60 pixels, and waits for the form to
// be exposed; pixel checks then use panel coordinates 0..99 across and 0..59 down.
struct PanelHost {
    PanelHost()
    {
        form.resize(200, 120);
        // The site hosts the panel before initNew and before the geometry is set, the order every
        // test here keeps.
        site.host(*panel);
        panel->initNew();
        panel->widget()->setGeometry(10, 10, 100, 60);
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);
    }
    ~PanelHost() { panel->terminate(); }
    QWidget form;
    uc::StandaloneSite site{&form};
    std::shared_ptr<TovanPanel3D> panel = std::make_shared<TovanPanel3D>();
};

struct Px {
    int x, y;
    uint32_t colour;
};

}  // namespace

TEST(Panel3D, BorderPixels)
{
    // With the default BorderWidth of 5, the outer ring lies on rows 0 and 59 and columns 0 and
    // 99, and the inner ring on rows 5 and 54 and columns 5 and 94; (2,2) lies between the rings
    // and (50,30) inside them. The top-right corner takes the right-hand colour, so (99,0) is
    // shadow under a raised ring. Style 7 is drawn as lowered.
    struct Case {
        const char* name;
        int16_t out, in;
        std::vector<Px> pixels;
    } cases[] = {
        {"raised out, lowered in",
         TVNPN_Raised,
         TVNPN_Lowered,
         {{0, 0, kLight},
          {50, 0, kLight},
          {0, 30, kLight},
          {99, 0, kShadow},
          {99, 30, kShadow},
          {0, 59, kShadow},
          {99, 59, kShadow},
          {5, 5, kShadow},
          {50, 5, kShadow},
          {5, 30, kShadow},
          {94, 5, kLight},
          {94, 30, kLight},
          {5, 54, kLight},
          {94, 54, kLight},
          {2, 2, kBack},
          {50, 30, kBack}}},
        {"lowered out, raised in",
         TVNPN_Lowered,
         TVNPN_Raised,
         {{0, 0, kShadow}, {99, 59, kLight}, {5, 5, kLight}, {94, 54, kShadow}}},
        {"none", TVNPN_None, TVNPN_None, {{0, 0, kBack}, {99, 59, kBack}, {5, 5, kBack}, {94, 54, kBack}}},
        {"style 7 draws lowered", 7, 7, {{0, 0, kShadow}, {99, 0, kLight}, {5, 5, kShadow}, {94, 54, kLight}}},
    };
    // A new host for each case, so no property set for the previous case carries over.
    for (const Case& c : cases) {
        PanelHost h;
        h.panel->setProperty(PanelProp::BackColor, int32_t(kBack));
        h.panel->setProperty(PanelProp::Light3DColor, int32_t(kLight));
        h.panel->setProperty(PanelProp::Shadow3DColor, int32_t(kShadow));
        h.panel->setProperty(PanelProp::BorderOut, int32_t(c.out));
        h.panel->setProperty(PanelProp::BorderIn, int32_t(c.in));
        for (const Px& p : c.pixels)
            EXPECT_EQ(h.panel->pixel(p.x, p.y), win::toQRgb(p.colour)) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST(Panel3D, SavesItsKeysInOrderAndReadsThemBack)
{
    PanelHost h;
    com::PropertyBag bag;
    h.panel->save(bag);
    EXPECT_EQ(bag.keys(),
              (QStringList{"BackColor", "Light3DColor", "Shadow3DColor", "BorderIn", "BorderOut", "BorderWidth"}));
    // A fresh panel saves six keys in this fixed order; BackColor is saved as the raw 0x8000000F
    // value, and the borders default to in 2, out 1, width 5.
    EXPECT_EQ(bag.read(u"BackColor").toLong(), int32_t(0x8000000F));
    EXPECT_EQ(bag.read(u"BorderIn").toLong(), 2);
    EXPECT_EQ(bag.read(u"BorderOut").toLong(), 1);
    EXPECT_EQ(bag.read(u"BorderWidth").toLong(), 5);

    // This panel is loaded from a bag instead of going through initNew; the keys are in lower
    // case, and the checks below show they still match.
    QWidget form;
    uc::StandaloneSite site(&form);
    auto p = std::make_shared<TovanPanel3D>();
    site.host(*p);
    com::PropertyBag stored;
    stored.write(QStringLiteral("borderwidth"), com::Variant::integer(0));
    stored.write(QStringLiteral("backcolor"), int32_t(kBack));
    p->load(stored);
    // A BorderWidth of 0 is kept, and BorderOut, absent from the bag, reads back its default of 1.
    EXPECT_EQ(p->property(PanelProp::BorderWidth).toLong(), 0);
    EXPECT_EQ(p->property(PanelProp::BackColor).toLong(), int32_t(kBack));
    EXPECT_EQ(p->property(PanelProp::BorderOut).toLong(), 1);
    EXPECT_FALSE(p->widget()->focusPolicy() & Qt::TabFocus);
    p->terminate();
}

TEST(Panel3D, HiddenPanelHidesItsButton)
{
    PanelHost h;
    // Parented to the panel's widget, so the button becomes a child widget of the panel.
    uc::StandaloneSite inner(h.panel->widget());
    auto button = std::make_shared<TovanActiveCommand>();
    inner.host(*button);
    button->initNew();
    button->widget()->setGeometry(10, 10, 60, 24);
    button->widget()->show();
    QApplication::processEvents();
    EXPECT_TRUE(button->widget()->isVisible());
    // Only the panel's Visible changes, through its site extender; Qt reports a child of a hidden
    // widget as not visible, and as visible again once the panel shows.
    h.site.extender()->put(uc::extender::Visible, false);
    EXPECT_FALSE(h.panel->widget()->isVisible());
    EXPECT_FALSE(button->widget()->isVisible());
    h.site.extender()->put(uc::extender::Visible, true);
    EXPECT_TRUE(button->widget()->isVisible());
    button->terminate();
}

TEST(Panel3D, FormWithTheThreeControls)
{
    QWidget form;
    form.resize(260, 110);
    form.setStyleSheet(QStringLiteral("background: #c0c0c0"));
    uc::StandaloneSite panelSite(&form);
    auto panel = std::make_shared<TovanPanel3D>();
    panelSite.host(*panel);
    panel->initNew();
    panel->widget()->setGeometry(8, 8, 244, 94);

    // Builds a 16 × 16 picture of one colour with a black outline on rows and columns 2 to 13,
    // wrapped as a StdPicture in a Variant.
    auto picture = [](QColor c) {
        QImage img(16, 16, QImage::Format_RGB32);
        img.fill(c);
        QPainter p(&img);
        p.setPen(Qt::black);
        p.drawRect(2, 2, 11, 11);
        return com::Variant(com::ObjectRef(com::StdPicture::fromImage(img)));
    };
    std::vector<std::unique_ptr<uc::StandaloneSite>> sites;
    std::vector<std::shared_ptr<PictureButton>> buttons;
    auto place = [&](const std::shared_ptr<PictureButton>& b, QRect r, const QString& caption,
                     const com::Variant& pic) {
        sites.push_back(std::make_unique<uc::StandaloneSite>(panel->widget()));
        sites.back()->host(*b);
        b->initNew();
        b->setProperty(ButtonProp::Caption, caption);
        if (!pic.isEmpty()) b->setProperty(ButtonProp::Picture, pic);
        b->widget()->setGeometry(r);
        b->widget()->show();
        buttons.push_back(b);
    };
    // Four 23 × 22 toolbar buttons at x = 14, 39, 64 and 89, with two pixels between each, in hues
    // 0, 80, 160 and 240.
    for (int i = 0; i < 4; ++i) {
        auto tb = std::make_shared<TovanTBButton>();
        place(tb, QRect(14 + i * 25, 14, 23, 22), QString(), picture(QColor::fromHsv(i * 80, 200, 220)));
    }
    place(std::make_shared<TovanActiveCommand>(), QRect(14, 50, 100, 28), QStringLiteral("&Salvar"),
          picture(Qt::darkGreen));
    place(std::make_shared<TovanActiveCommand>(), QRect(124, 50, 100, 28), QStringLiteral("Sai&r"), com::Variant());
    buttons.back()->setProperty(ButtonProp::Enabled, false);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, 10000));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 10000));
    // buttons[4] is the Salvar command button. Its top-left pixel is at the panel offset 8 plus
    // its own (14, 50), which is (22, 58) on the form.
    buttons[4]->XFocus();
    // The focus look comes with the focus, or with the focus watcher's next tick when the
    // window became active late (a loaded machine): wait for it, not for a time.
    const QRgb ring = win::toQRgb(0x80000015);
    (void)QTest::qWaitFor([&] { return form.grab().toImage().pixel(8 + 14, 8 + 50) == ring; }, 10000);

    // Grabbed again after the wait, whose result is ignored, so a ring that never appeared is
    // reported by the check below.
    const QImage shot = form.grab().toImage();
    talvex::test::saveImage(shot, QStringLiteral("control-pack-form.png"));
    // The focused command button shows its dark ring on its outermost pixel.
    EXPECT_EQ(shot.pixel(8 + 14, 8 + 50), ring);
    for (auto& b : buttons) b->terminate();
    panel->terminate();
}
