// A control that sizes itself before it is shown draws on a surface of its new size, and only
// a left press moves the keyboard focus to a control: a right or middle press leaves it in the
// box the user is typing in.
#include "SampleControl.h"

#include "usercontrol/testing/StandaloneSite.h"

#include "com/RuntimeError.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvex;

namespace {

// Sizes itself to 23 x 22 pixels in its first Resize, the way a button with AutoSize does,
// then fills its whole surface.
class SelfSizingControl : public uc::UserControl {
public:
    static constexpr int kWidthPx = 23, kHeightPx = 22;
    const com::TypeInfo& typeInfo() const override
    {
        static const com::TypeInfo info(QStringLiteral("SelfSizing"), QUuid(), {});
        return info;
    }
    com::Variant invoke(com::DispId, com::InvokeKind, std::span<com::Variant>) override { com::raiseNotSupported(); }
    void UserControl_Resize() override
    {
        ++resizes;
        if (Width() != kWidthPx * uc::kTwipsPerPixel || Height() != kHeightPx * uc::kTwipsPerPixel) {
            Size(kWidthPx * uc::kTwipsPerPixel, kHeightPx * uc::kTwipsPerPixel);
            surfaceAfterSize = pixelSize();
        }
        setBackColor(0x00FFFFFF);
        Line(0, 0, ScaleWidth(), ScaleHeight(), 0x000080, uc::LineKind::BoxFilled);  // dark red
    }
    int resizes = 0;
    QSize surfaceAfterSize;
};

}  // namespace

TEST(UcSize, SizeBeforeShowingBringsTheSurfaceAlong)
{
    QWidget form;
    form.resize(200, 100);
    uc::StandaloneSite site(&form);
    auto control = std::make_shared<SelfSizingControl>();
    site.host(*control);
    control->initNew();
    // The host places it at the design size, 80 x 24, while the form is still hidden.
    control->widget()->setGeometry(10, 10, 80, 24);
    control->Size(80 * uc::kTwipsPerPixel, 24 * uc::kTwipsPerPixel);
    EXPECT_EQ(control->pixelSize(), QSize(80, 24)) << "Size sets the surface even before the window shows";

    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::processEvents();
    ASSERT_GE(control->resizes, 1);
    const QSize expected(SelfSizingControl::kWidthPx, SelfSizingControl::kHeightPx);
    EXPECT_EQ(control->widget()->size(), expected);
    EXPECT_EQ(control->surfaceAfterSize, expected) << "the control's own Size brought the surface along at once";
    EXPECT_EQ(control->pixelSize(), expected);
    const QImage shot = control->widget()->grab().toImage();
    EXPECT_EQ(shot.pixel(expected.width() - 1, expected.height() - 1), qRgb(0x80, 0, 0))
        << "the fill reaches the window's last pixel";
}

TEST(UcSize, SizeOfAControlWithoutWindowSizesItsSurface)
{
    SelfSizingControl control;
    control.Size(300, 150);
    EXPECT_EQ(control.pixelSize(), QSize(20, 10));
}

namespace {

// A form with a text box the user is typing in and a focusable control beside it.
struct TypingForm {
    QWidget form;
    QLineEdit* money = new QLineEdit(&form);
    uc::StandaloneSite site{&form};
    std::shared_ptr<sample::SampleControl> button = std::make_shared<sample::SampleControl>();

    TypingForm()
    {
        form.resize(300, 100);
        money->setGeometry(10, 10, 100, 24);
        site.host(*button);
        button->initNew();
        button->widget()->setGeometry(150, 10, 100, 30);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        money->setFocus();
        QTest::keyClicks(money, QStringLiteral("42"));
        button->log.clear();
        button->mouse.clear();
    }
};

}  // namespace

TEST(UcMouseFocus, OnlyALeftPressMovesTheFocusToAControl)
{
    for (const Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        TypingForm f;
        QTest::mousePress(f.button->widget(), b, {}, QPoint(50, 15));
        QTest::mouseRelease(f.button->widget(), b, {}, QPoint(50, 15));
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), f.money) << "button " << int(b);
        EXPECT_EQ(f.money->text(), QStringLiteral("42"));
        EXPECT_EQ(f.money->cursorPosition(), 2) << "the typing goes on where it was";
        EXPECT_FALSE(f.button->log.contains(QStringLiteral("GotFocus")));
        EXPECT_EQ(f.button->mouse.size(), 2) << "the control still hears the press and the release";
    }

    TypingForm f;
    QTest::mousePress(f.button->widget(), Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_EQ(QApplication::focusWidget(), f.button->widget());
    EXPECT_EQ(f.button->log.value(0), QStringLiteral("EnterFocus"));
    EXPECT_TRUE(f.button->log.contains(QStringLiteral("GotFocus")));
    ASSERT_FALSE(f.button->mouse.isEmpty());
    QTest::mouseRelease(f.button->widget(), Qt::LeftButton, {}, QPoint(50, 15));
}
