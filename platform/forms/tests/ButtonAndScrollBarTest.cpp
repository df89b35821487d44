// The command button and the scroll bars on a form: Enter and Esc press the default and the
// cancel button, the access key presses at once, only a left press takes the focus, the
// graphical style shows its picture with the mask colour transparent and greys it when
// disabled; Esc and Enter on an open drop-down list are the list's; an access key inside a
// hidden frame presses nothing; a scroll bar raises
// Change for arrows, pages, keys and assignments and for a dragged thumb only when it is
// released, and Scroll while it is dragged.
#include "FormsTesting.h"
#include "forms/controls/CommandButton.h"
#include "forms/controls/Intrinsic.h"
#include "forms/controls/ScrollBar.h"

#include "testsupport/TestHelpers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::forms;
using namespace talvex::forms::testing;

namespace {

const char* kButtonsFormDesign =
    R"({"name": "FrmBotoes", "caption": "Botões", "clientWidth": 6000, "clientHeight": 4000,
  "controls": [
    {"type": "TextBox", "name": "txtPagina", "left": 120, "top": 120, "width": 1200, "height": 315, "tabIndex": 0},
    {"type": "CommandButton", "name": "cmdImprimir", "caption": "&Imprimir", "default": true,
     "left": 120, "top": 600, "width": 1200, "height": 375, "tabIndex": 1},
    {"type": "CommandButton", "name": "cmdCancela", "caption": "Cancelar", "cancel": true,
     "toolTipText": "Cancela a Impressão", "left": 1500, "top": 600, "width": 1200, "height": 375, "tabIndex": 2},
    {"type": "CommandButton", "name": "cmdOrganizar", "caption": "&Organizar Seções",
     "left": 2900, "top": 600, "width": 1800, "height": 375, "tabIndex": 3},
    {"type": "HScrollBar", "name": "hsc_Move", "left": 0, "top": 3000, "width": 4500, "height": 240,
     "max": 100, "smallChange": 5, "largeChange": 50, "tabIndex": 4},
    {"type": "VScrollBar", "name": "vsc_Move", "left": 5000, "top": 0, "width": 240, "height": 2800,
     "min": 10, "max": 200, "value": 20, "tabIndex": 5},
    {"type": "ComboBox", "name": "cmbZoom", "style": 2, "left": 120, "top": 1200, "width": 1200, "height": 315,
     "tabIndex": 6, "items": ["50%", "100%", "200%"]},
    {"type": "Frame", "name": "fraOpcoes", "caption": "Opções", "left": 1500, "top": 1200, "width": 2400,
     "height": 900, "tabIndex": 7},
    {"type": "CommandButton", "name": "cmdDentro", "container": "fraOpcoes", "caption": "&Dentro",
     "left": 120, "top": 300, "width": 1200, "height": 375, "tabIndex": 8}
  ]})";

class ButtonsAndBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"cmdImprimir", "cmdCancela", "cmdOrganizar", "cmdDentro"})
            form.handle(QString::fromLatin1(name), "Click",
                        [this, name](std::span<com::Variant>) { clicks << QString::fromLatin1(name); });
        form.handle("hsc_Move", "Change", [this](std::span<com::Variant>) { changes << bar().Value(); });
        form.handle("hsc_Move", "Scroll", [this](std::span<com::Variant>) { scrolls << bar().Value(); });
        showActive(form);
    }
    void TearDown() override
    {
        form.Unload();
        settle();
    }
    CommandButton& button(const char* name) { return form.control<CommandButton>(QString::fromLatin1(name)); }
    ScrollBar& bar() { return form.control<ScrollBar>(u"hsc_Move"); }
    // Where a part of the scroll bar is, in its own pixels.
    QRect part(QStyle::SubControl sc)
    {
        QScrollBar* b = bar().bar();
        QStyleOptionSlider option;
        option.initFrom(b);
        option.orientation = b->orientation();
        option.minimum = b->minimum();
        option.maximum = b->maximum();
        option.sliderPosition = b->sliderPosition();
        option.sliderValue = b->value();
        option.singleStep = b->singleStep();
        option.pageStep = b->pageStep();
        option.subControls = QStyle::SC_All;
        return b->style()->subControlRect(QStyle::CC_ScrollBar, &option, sc, b);
    }
    void typeInPage(const QString& text)
    {
        form.control(u"txtPagina").SetFocus();
        typeText(text);
    }

    ScriptedForm form{QString::fromUtf8(kButtonsFormDesign)};
    QStringList clicks;
    QList<int> changes, scrolls;
};

}  // namespace

TEST_F(ButtonsAndBars, EscPressesTheCancelButtonAndEnterTheDefaultOne)
{
    typeInPage(QStringLiteral("3"));
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(clicks, QStringList{QStringLiteral("cmdCancela")});
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Enter);
    EXPECT_EQ(clicks.mid(1), (QStringList{QStringLiteral("cmdImprimir"), QStringLiteral("cmdImprimir")}));
    EXPECT_EQ(form.control<TextBox>(u"txtPagina").Text(), QStringLiteral("3")) << "the keys never reach the box";
    EXPECT_EQ(focused(), form.control(u"txtPagina").widget()) << "the focus stays where the user typed";

    // Enter on another command button presses that one.
    clicks.clear();
    button("cmdOrganizar").SetFocus();
    pressKey(Qt::Key_Return);
    EXPECT_EQ(clicks, QStringList{QStringLiteral("cmdOrganizar")});

    // A disabled or hidden cancel button is not pressed.
    clicks.clear();
    typeInPage(QString());
    button("cmdCancela").setEnabled(false);
    pressKey(Qt::Key_Escape);
    button("cmdCancela").setEnabled(true);
    button("cmdCancela").setVisible(false);
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(clicks.isEmpty()) << clicks.join(u',').toStdString();
    button("cmdCancela").setVisible(true);

    // A form has one cancel and one default button: naming another moves the role.
    button("cmdOrganizar").setProperty(u"Cancel", true);
    EXPECT_FALSE(button("cmdCancela").Cancel());
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(clicks, QStringList{QStringLiteral("cmdOrganizar")});
    button("cmdCancela").setDefault(true);
    EXPECT_FALSE(button("cmdImprimir").Default());
    pressKey(Qt::Key_Return);
    EXPECT_EQ(clicks.value(1), QStringLiteral("cmdCancela"));
}

TEST_F(ButtonsAndBars, AccessKeyValueAndCaption)
{
    typeInPage(QString());
    pressKey(Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(clicks, QStringList{QStringLiteral("cmdOrganizar")}) << "the access key presses at once";
    EXPECT_EQ(focused(), button("cmdOrganizar").widget());

    button("cmdImprimir").setProperty(u"Value", true);
    EXPECT_EQ(clicks.value(1), QStringLiteral("cmdImprimir"));
    EXPECT_EQ(button("cmdImprimir").property(u"Value").toBool(), false);
    EXPECT_EQ(button("cmdCancela").property(u"ToolTipText").toString(), QStringLiteral("Cancela a Impressão"));
    button("cmdCancela").setProperty(u"Caption", QStringLiteral("Cancel"));
    EXPECT_EQ(button("cmdCancela").Caption(), QStringLiteral("Cancel"));
    EXPECT_EQ(test::errorOf([&] { button("cmdCancela").setStyle(2); }), com::err::InvalidPropertyValue);
}

TEST_F(ButtonsAndBars, OnlyALeftPressMovesTheFocusToTheButton)
{
    typeInPage(QStringLiteral("42"));
    QWidget* box = form.control(u"txtPagina").widget();
    for (const Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(button("cmdOrganizar").widget(), b);
        settle();
        EXPECT_EQ(focused(), box) << int(b);
    }
    EXPECT_TRUE(clicks.isEmpty());
    QTest::mouseClick(button("cmdOrganizar").widget(), Qt::LeftButton);
    EXPECT_EQ(focused(), button("cmdOrganizar").widget());
    EXPECT_EQ(clicks, QStringList{QStringLiteral("cmdOrganizar")});
}

TEST_F(ButtonsAndBars, GraphicalStyleShowsItsPictureWithTheMaskColourTransparent)
{
    // A red square on magenta, the colour the report windows' bitmaps leave transparent.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 255));
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) picture.setPixel(x, y, qRgb(255, 0, 0));
    CommandButton& b = button("cmdCancela");
    b.setCaption(QString());
    b.setStyle(CommandButton::Graphical);
    b.setPicture(picture);
    b.setUseMaskColor(true);
    b.setMaskColor(0x00FF00FF);
    b.setBackColor(0x00C0FFFF);  // light yellow
    settle();
    const QImage shot = b.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint centre = shot.rect().center();
    EXPECT_EQ(shot.pixel(centre), qRgb(255, 0, 0)) << "the picture is centred";
    int magenta = 0, face = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            magenta += shot.pixel(x, y) == qRgb(255, 0, 255);
            face += shot.pixel(x, y) == qRgb(255, 255, 0xC0);
        }
    EXPECT_EQ(magenta, 0) << "the mask colour shows the button's face";
    EXPECT_GT(face, 0);

    b.setUseMaskColor(false);
    const QImage plain = b.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(plain.pixel(centre - QPoint(6, 6)), qRgb(255, 0, 255));
}

// The preview's toolbar disables Save while the pages build: a graphical button without a
// picture of its own for that shows its picture greyed; with one, that picture as it is.
TEST_F(ButtonsAndBars, DisabledGraphicalButtonShowsItsPictureGreyed)
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    CommandButton& b = button("cmdOrganizar");
    b.setCaption(QString());
    b.setStyle(CommandButton::Graphical);
    b.setPicture(picture);
    auto centre = [&] {
        settle();
        const QImage shot = b.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return QColor(shot.pixel(shot.rect().center()));
    };
    EXPECT_EQ(centre(), QColor(255, 0, 0));
    b.setEnabled(false);
    const QColor greyed = centre();
    EXPECT_NE(greyed, QColor(255, 0, 0)) << "drawn as when enabled";
    EXPECT_LT(greyed.hsvSaturation(), 64) << qPrintable(greyed.name());
    QImage own(16, 16, QImage::Format_RGB32);
    own.fill(qRgb(0, 0, 255));
    b.setDisabledPicture(own);
    EXPECT_EQ(centre(), QColor(0, 0, 255));
    b.setEnabled(true);
    EXPECT_EQ(centre(), QColor(255, 0, 0));
}

// Esc and Enter while a drop-down list is open (the preview's zoom and printer lists) are the
// list's: Esc closes it, Enter picks the highlighted item, and neither presses the form's
// cancel or default button. The keys come to the form's window, as the window system sends them.
// What the window shows of a button (its backing store, not a fresh rendering) follows its
// Enabled: greyed once disabled, as before once enabled again, and unchanged when set as it is.
TEST_F(ButtonsAndBars, TheWindowShowsTheButtonAsItsEnabledSays)
{
    CommandButton& b = button("cmdOrganizar");
    QWidget* window = form.window();
    const auto shown = [&] {
        settle();
        const QRect at(b.widget()->mapTo(window, QPoint(0, 0)), b.widget()->size());
        return window->screen()->grabWindow(window->winId()).toImage().copy(at);
    };
    const QImage enabled = shown();
    b.setEnabled(false);
    const QImage disabled = shown();
    EXPECT_NE(disabled, enabled);
    b.setEnabled(false);
    EXPECT_EQ(shown(), disabled);
    b.setEnabled(true);
    EXPECT_EQ(shown(), enabled);
}

TEST_F(ButtonsAndBars, EscAndEnterOnAnOpenListAreTheLists)
{
    auto& zoom = form.control<ComboBox>(u"cmbZoom");
    zoom.setListIndex(0);
    zoom.SetFocus();
    auto* combo = static_cast<QComboBox*>(zoom.widget());
    QWindow* window = form.window()->window()->windowHandle();
    combo->showPopup();
    settle();
    ASSERT_TRUE(combo->view()->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_TRUE(clicks.isEmpty()) << clicks.join(u',').toStdString();

    combo->showPopup();
    settle();
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Return);
    settle();
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(zoom.ListIndex(), 1);
    EXPECT_TRUE(clicks.isEmpty()) << clicks.join(u',').toStdString();

    // With the list closed the keys are the form's again.
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::keyClick(window, Qt::Key_Return);
    settle();
    EXPECT_EQ(clicks, (QStringList{QStringLiteral("cmdCancela"), QStringLiteral("cmdImprimir")}));
}

// An access key presses a button only while the button and the frame that holds it show.
TEST_F(ButtonsAndBars, AccessKeyInsideAHiddenFramePressesNothing)
{
    typeInPage(QString());
    pressKey(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(clicks, QStringList{QStringLiteral("cmdDentro")});
    clicks.clear();
    form.control(u"fraOpcoes").setVisible(false);
    typeInPage(QString());
    pressKey(Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(clicks.isEmpty()) << clicks.join(u',').toStdString();
}

TEST_F(ButtonsAndBars, ScrollBarChangesOnArrowsPagesKeysAndTheReleaseOfADraggedThumb)
{
    QWidget* w = bar().widget();
    QTest::mouseClick(w, Qt::LeftButton, {}, part(QStyle::SC_ScrollBarAddLine).center());
    EXPECT_EQ(changes, QList<int>{5}) << "an arrow moves by SmallChange";
    EXPECT_EQ(focused(), w) << "a left press takes the focus";
    QTest::mouseClick(w, Qt::LeftButton, {}, part(QStyle::SC_ScrollBarAddPage).center());
    EXPECT_EQ(changes.value(1), 55) << "a click beside the thumb moves by LargeChange";
    pressKey(Qt::Key_Left);
    EXPECT_EQ(changes.value(2), 50);
    ASSERT_TRUE(scrolls.isEmpty());

    // Dragging the thumb: Scroll while it moves, with Value following it; Change once, on release.
    changes.clear();
    const QPoint grab = part(QStyle::SC_ScrollBarSlider).center();
    QMouseEvent press(QEvent::MouseButtonPress, grab, w->mapToGlobal(grab), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &press);
    for (int dx : {10, 20, 30}) {
        const QPoint at = grab + QPoint(dx, 0);
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(w, &move);
    }
    EXPECT_EQ(scrolls.size(), 3);
    EXPECT_TRUE(changes.isEmpty()) << "no Change while dragging";
    ASSERT_FALSE(scrolls.isEmpty());
    EXPECT_GT(scrolls.back(), 50) << "Value reads the thumb's place while it is dragged";
    const QPoint end = grab + QPoint(30, 0);
    QMouseEvent release(QEvent::MouseButtonRelease, end, w->mapToGlobal(end), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &release);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0], scrolls.back());
    EXPECT_EQ(bar().Value(), scrolls.back());
}

TEST_F(ButtonsAndBars, ScrollBarValueRangeAndSteps)
{
    ScrollBar& h = bar();
    h.setValue(10);
    h.setValue(10);
    EXPECT_EQ(changes, QList<int>{10}) << "an unchanged value raises nothing";
    EXPECT_EQ(test::errorOf([&] { h.setValue(101); }), com::err::InvalidPropertyValue);
    EXPECT_EQ(test::errorOf([&] { h.setMin(-40000); }), com::err::Overflow) << "the ends are 16-bit";
    EXPECT_EQ(test::errorOf([&] { h.setSmallChange(0); }), com::err::InvalidPropertyValue);
    h.setMax(8);
    EXPECT_EQ(h.Value(), 8) << "a range that leaves the value out brings it to the end";
    EXPECT_EQ(changes.value(1), 8);
    h.setProperty(u"LargeChange", com::Variant::integer(4));
    EXPECT_EQ(h.bar()->pageStep(), 4);

    auto& v = form.control<ScrollBar>(u"vsc_Move");
    EXPECT_EQ(v.orientation(), Qt::Vertical);
    EXPECT_EQ(v.Min(), 10);
    EXPECT_EQ(v.Max(), 200);
    EXPECT_EQ(v.property(u"Value").toInteger(), 20);
    EXPECT_EQ(v.property(u"SmallChange").toInteger(), 1) << "steps start at 1";
    EXPECT_EQ(form.control<ScrollBar>(u"hsc_Move").typeName(), QStringLiteral("HScrollBar"));
}
