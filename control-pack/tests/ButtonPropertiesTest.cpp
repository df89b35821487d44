// Properties and persistence of both buttons: the bag written in order with every default,
// case-insensitive keys and missing entries read back, assignment rules, automatic size.
#include "ButtonHost.h"

#include "com/RuntimeError.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::pack;
using talvex::pack::test::ButtonHost;

// Both buttons are saved with all defaults. The key list must equal the identity's list in order,
// and the toolbar button writes one key more (24 against 23).
TEST(ButtonProperties, DefaultsWrittenInOrder)
{
    for (bool command : {true, false}) {
        ButtonHost h(command);
        // The caption is cleared so the saved Caption is empty rather than the host's "&Salvar".
        h.button->setProperty(ButtonProp::Caption, QString());
        com::PropertyBag bag;
        h.button->save(bag);
        const ButtonIdentity& id = command ? commandButtonIdentity() : toolbarButtonIdentity();
        EXPECT_EQ(bag.keys(), id.bagKeys());
        EXPECT_EQ(bag.keys().size(), command ? 23 : 24);
        EXPECT_EQ(bag.read(u"Enabled").toBool(), true);
        // These colours have the high bit set, so they are compared as negative int32_t values,
        // which is what toLong returns.
        EXPECT_EQ(bag.read(u"ForeColor").toLong(), int32_t(0x80000012));
        EXPECT_EQ(bag.read(u"BackColor").toLong(), int32_t(0x8000000F));
        EXPECT_EQ(bag.read(u"FocusedFRColor").toLong(), 0xFF0000);
        EXPECT_EQ(bag.read(u"LightColorIn").toLong(), int32_t(0x80000016));
        EXPECT_EQ(bag.read(u"ShadowColorOut").toLong(), int32_t(0x80000015));
        EXPECT_EQ(bag.read(u"PictPosition").toLong(), 2);
        EXPECT_EQ(bag.read(u"PictSize").toLong(), 0);
        EXPECT_EQ(bag.read(u"ActiveBorder").toBool(), true);
        // The only default that differs between the two: 0 for the command button, 1 for the
        // toolbar button.
        EXPECT_EQ(bag.read(u"Style").toLong(), command ? 0 : 1);
        EXPECT_TRUE(com::fontOf(bag.read(u"Font")) != nullptr);
        EXPECT_TRUE(com::pictureOf(bag.read(u"Picture")) == nullptr);
    }
}

// Built by hand instead of with ButtonHost, so load runs on a button that was never given initNew
// and on a form not yet shown.
TEST(ButtonProperties, LowerCaseKeysAndMissingEntriesReadBack)
{
    for (bool command : {true, false}) {
        QWidget form;
        uc::StandaloneSite site(&form);
        std::shared_ptr<PictureButton> b;
        if (command) b = std::make_shared<TovanActiveCommand>();
        else b = std::make_shared<TovanTBButton>();
        site.host(*b);
        com::PropertyBag bag;
        // All keys are written in lower case. load must match them case-insensitively.
        bag.write(QStringLiteral("caption"), QStringLiteral("&Excluir"));
        bag.write(QStringLiteral("enabled"), false);
        bag.write(QStringLiteral("pictposition"), com::Variant::integer(7));
        bag.write(QStringLiteral("backcolor"), int32_t(0x0080C0FF));
        auto font = com::StdFont::create(QStringLiteral("Arial"), 12, true);
        // The font goes in as an object reference. It is checked below to come back as the same
        // object.
        bag.write(QStringLiteral("font"), com::Variant(com::ObjectRef(font)));
        b->load(bag);
        // With Enabled loaded as false, the watcher is not running.
        EXPECT_FALSE(b->watcher().running());
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);

        EXPECT_EQ(b->property(ButtonProp::Caption).toString(), QStringLiteral("&Excluir"));
        EXPECT_FALSE(b->property(ButtonProp::Enabled).toBool());
        EXPECT_FALSE(b->widget()->isEnabled());
        EXPECT_EQ(b->property(ButtonProp::PictPosition).toLong(), 7);
        EXPECT_EQ(b->property(ButtonProp::BackColor).toLong(), 0x0080C0FF);
        // Compares pointers, so the loaded font object itself is kept, not an equal one.
        EXPECT_EQ(com::fontOf(b->property(ButtonProp::Font)), font);
        EXPECT_EQ(b->Font(), font);
        // Missing keys keep the values at creation.
        EXPECT_EQ(b->property(ButtonProp::ForeColor).toLong(), int32_t(0x80000012));
        EXPECT_EQ(b->property(ButtonProp::Style).toLong(), command ? 0 : 1);
        EXPECT_TRUE(b->property(ButtonProp::ActiveBorder).toBool());
        // The access key comes from the loaded caption "&Excluir".
        EXPECT_EQ(site.accessKeys, QStringLiteral("E"));
        // Loading tells the host of no change.
        EXPECT_TRUE(site.changedProperties.isEmpty());

        // A saved button writes the same again.
        com::PropertyBag again;
        // Saving after loading writes the loaded values back.
        b->save(again);
        EXPECT_EQ(again.read(u"PictPosition").toLong(), 7);
        EXPECT_EQ(again.read(u"Caption").toString(), QStringLiteral("&Excluir"));
        // No ButtonHost destructor runs here, so terminate is called by hand.
        b->terminate();
    }
}

TEST(ButtonProperties, AssignmentNotifiesAndChecksSixteenBits)
{
    ButtonHost h(true);
    // Cleared so only the three assignments below are counted.
    h.site.changedProperties.clear();
    h.button->setProperty(ButtonProp::Margin, com::Variant::integer(3));
    h.button->setProperty(ButtonProp::FocusedFRColor, int32_t(0xFF));
    h.button->setProperty(ButtonProp::Style, int32_t(1));
    // One notification per assignment, named in assignment order.
    EXPECT_EQ(h.site.changedProperties, (QStringList{"Margin", "FocusedFRColor", "Style"}));

    try {
        // 40000 is above 32767, the top of a signed 16-bit value. The assignment must fail with
        // Overflow and leave PictPosition at its default 2.
        h.button->setProperty(ButtonProp::PictPosition, int32_t(40000));
        FAIL() << "no error";
    } catch (const com::RuntimeError& e) {
        EXPECT_EQ(e.number(), com::err::Overflow);
    }
    EXPECT_EQ(h.button->property(ButtonProp::PictPosition).toLong(), 2);

    // A margin whose layout leaves 16 bits: stored, and the layout's overflow reaches the caller.
    EXPECT_THROW(h.button->setProperty(ButtonProp::Margin, com::Variant::integer(3000)), com::RuntimeError);
}

TEST(ButtonProperties, FocusedBoldNeverChangesTheSharedFont)
{
    ButtonHost h(true);
    h.button->setProperty(ButtonProp::FocusedBold, true);
    h.button->setProperty(ButtonProp::FocusedUnderline, true);
    // The font object the button holds. A hover and a click give the button focus with FocusedBold
    // and FocusedUnderline on, and this object's flags must stay false.
    auto font = com::fontOf(h.button->property(ButtonProp::Font));
    QTest::mouseMove(h.w(), QPoint(40, 12));
    QTest::mouseClick(h.w(), Qt::LeftButton, {}, QPoint(40, 12));
    ASSERT_TRUE(h.button->state().hasFocus);
    EXPECT_FALSE(font->bold);
    EXPECT_FALSE(font->underline);
}

TEST(ButtonProperties, ToolbarAutoSize)
{
    ButtonHost h(false);
    // With PictSize 0, AutoSize sizes the button to 23 × 22.
    h.button->setProperty(ButtonProp::AutoSize, true);
    EXPECT_EQ(h.w()->size(), QSize(23, 22));
    h.button->setProperty(ButtonProp::PictSize, int32_t(1));
    // PictSize 1 resizes it at once to 37 × 37.
    EXPECT_EQ(h.w()->size(), QSize(37, 37));
    h.button->setProperty(ButtonProp::PictSize, int32_t(5));
    h.w()->resize(50, 30);
    QApplication::processEvents();
    // With PictSize 5, a manual resize to 50 × 30 is kept, even after pending events run.
    EXPECT_EQ(h.w()->size(), QSize(50, 30));
    h.button->setProperty(ButtonProp::PictSize, int32_t(0));
    h.button->setProperty(ButtonProp::AutoSize, false);
    h.w()->resize(60, 30);
    QApplication::processEvents();
    // With AutoSize off, a manual size of 60 × 30 is kept.
    EXPECT_EQ(h.w()->size(), QSize(60, 30));
}
