// The user-control base with a sample control on a test form: lifecycle, persistence,
// property-changed notices, painting, keys, focus, events by reference, the focus watcher's
// view of activation, and the caret.
#include "SampleControl.h"

#include "usercontrol/OleDraw.h"
#include "usercontrol/testing/StandaloneSite.h"

#include "com/RuntimeError.h"
#include "testsupport/TestOutput.h"
#include "win/Caret.h"
#include "win/Window.h"

#include <QApplication>
#include <QExposeEvent>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "testsupport/TestHelpers.h"

using namespace talvex;
using namespace sample;

namespace {

// Fixture: a form whose StandaloneSite hosts one SampleControl at 10,10, sized 100 by 30 pixels,
// plus a second line edit that can take the focus away; the log is cleared so each test sees only
// its own events.
struct Hosted {
    QWidget form;
    uc::StandaloneSite site{&form};
    std::shared_ptr<SampleControl> control = std::make_shared<SampleControl>();
    QLineEdit* other = new QLineEdit(&form);

    Hosted()
    {
        form.resize(300, 120);
        other->setGeometry(200, 10, 80, 24);
        // A newly initialized control takes this display name as its caption.
        site.displayName = QStringLiteral("Sample1");
        site.host(*control);
        // At 15 twips per pixel this geometry is Left 150, Width 1500 and Height 450, as the
        // extender test reads it.
        control->widget()->setGeometry(10, 10, 100, 30);
        control->log.clear();
    }
    // Focus, paint and watcher tests need the form both exposed and active.
    void showActive()
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    QWidget* w() const { return control->widget(); }
};

TEST(UcLifecycle, NewControlInitsAndLoadedControlReads)
{
    Hosted fresh;
    // initNew is the path for a fresh control: Initialize, then InitProperties.
    fresh.control->initNew();
    EXPECT_EQ(fresh.control->log, (QStringList{"Initialize", "InitProperties"}));
    EXPECT_EQ(fresh.control->caption, QStringLiteral("Sample1")) << "a new control takes the display name";

    Hosted loaded;
    com::PropertyBag bag;
    bag.write(QStringLiteral("caption"), QStringLiteral("&Salvar"));
    // load is the path for a saved control: Initialize, then ReadProperties instead of
    // InitProperties.
    loaded.control->load(bag);
    EXPECT_EQ(loaded.control->log, (QStringList{"Initialize", "ReadProperties"}));
    EXPECT_EQ(loaded.control->caption, QStringLiteral("&Salvar"));
    EXPECT_TRUE(loaded.site.changedProperties.isEmpty()) << "loading gives no notices";

    // terminate raises Terminate and gives up the widget, so widget() returns null afterward.
    loaded.control->terminate();
    EXPECT_EQ(loaded.control->log.back(), QStringLiteral("Terminate"));
    EXPECT_EQ(loaded.control->widget(), nullptr);
}

TEST(UcPersistence, WrittenInOrderAndReadBack)
{
    Hosted a;
    a.control->initNew();
    a.control->setCaption(QStringLiteral("&Novo"));
    a.control->setValue(42);
    // put goes through the dispatch map, the same path a late-bound caller uses.
    a.control->put(kFaceColor, com::Variant(0x00FF00));
    com::PropertyBag bag;
    a.control->save(bag);
    // Keys come out in the order WriteProperties writes them.
    EXPECT_EQ(bag.keys(), (QStringList{"Caption", "Value", "FaceColor"}));

    // Round trip through the bag's JSON form, as a form design keeps it.
    const com::PropertyBag stored = com::PropertyBag::fromJson(bag.toJson());
    Hosted b;
    b.control->load(stored);
    EXPECT_EQ(b.control->caption, QStringLiteral("&Novo"));
    EXPECT_EQ(b.control->value, 42);
    EXPECT_EQ(b.control->faceColor, 0x00FF00u);

    // A value equal to its default is left out.
    Hosted c;
    c.control->initNew();
    com::PropertyBag defaults;
    // Value is written with 0 as its default, so a new control whose Value is 0 stores no Value
    // key.
    c.control->save(defaults);
    EXPECT_FALSE(defaults.contains(u"Value"));
}

TEST(UcNotices, PropertyChangedNamesReachTheHostInOrder)
{
    Hosted h;
    h.control->initNew();
    h.control->put(kCaption, com::Variant(QStringLiteral("&Abrir")));
    h.control->put(kValue, com::Variant(7));
    // Names are matched without regard to case: "facecolor" reaches FaceColor, and the notice
    // carries the declared spelling.
    h.control->put(QStringView(u"facecolor"), com::Variant(0));
    EXPECT_EQ(h.site.changedProperties, (QStringList{"Caption", "Value", "FaceColor"}));
    // Setting the caption "&Abrir" also makes the letter after the ampersand the access key.
    EXPECT_EQ(h.site.accessKeys, QStringLiteral("A"));
}

TEST(UcEvents, ByReferenceArgumentsComeBack)
{
    Hosted h;
    h.control->initNew();
    // The host's Change handler multiplies the by-reference Value by 10; setValue reads the
    // argument back, so 5 is stored as 50.
    h.site.onEvent([](com::DispId id, std::span<com::Variant> args) {
        if (id == kChange) args[0] = com::Variant(args[0].toLong() * 10);
    });
    h.control->setValue(5);
    EXPECT_EQ(h.control->value, 50);

    // While the site is frozen, events are not delivered, so the argument comes back unchanged.
    h.site.frozen = true;
    h.control->setValue(5);
    EXPECT_EQ(h.control->value, 5) << "frozen events reach no handler";
}

TEST(UcPainting, RaisedOnShowAndExposeNotOnUpdate)
{
    Hosted h;
    h.control->initNew();
    h.showActive();
    // Let the pending paint events run before counting.
    QTest::qWait(20);
    EXPECT_EQ(h.control->paints, 1) << "showing paints once";
    const QStringList log = h.control->log;
    EXPECT_LT(log.indexOf(QStringLiteral("Show")), log.size());

    // Drawing and plain updates only copy the surface.
    h.control->draw();
    h.w()->update();
    h.w()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(h.control->paints, 1);

    // The window system uncovers the form.
    QExposeEvent expose{QRegion(h.form.rect())};
    // An expose event sent to the native window stands for the window system uncovering the form,
    // and it raises Paint once more.
    QCoreApplication::sendEvent(h.form.windowHandle(), &expose);
    QApplication::processEvents();
    EXPECT_EQ(h.control->paints, 2);

    // With AutoRedraw off, Refresh raises Paint directly.
    h.control->Refresh();
    EXPECT_EQ(h.control->paints, 3);

    h.control->setAutoRedraw(true);
    h.control->Refresh();
    EXPECT_EQ(h.control->paints, 3) << "AutoRedraw keeps its picture and gets no Paint";
}

TEST(UcPainting, SampleDrawsItsFaceFrameAndFocus)
{
    Hosted h;
    h.control->initNew();
    h.control->put(kCaption, com::Variant(QStringLiteral("&Salvar")));
    h.showActive();
    // Focus makes draw add the dotted focus rectangle, three pixels in from each edge.
    h.control->SetFocus();
    h.control->draw();
    const QImage shot = h.w()->grab().toImage();
    talvex::test::saveImage(shot, QStringLiteral("sample-control.png"));
    // The frame is a Box line from 0,0 to one pixel short of width and height, so it covers pixels
    // 0,0 and 99,29 of the 100 by 30 control.
    EXPECT_EQ(shot.pixel(0, 0), qRgb(0, 0, 0)) << "frame";
    EXPECT_EQ(shot.pixel(99, 29), qRgb(0, 0, 0)) << "frame's last corner";
    EXPECT_EQ(shot.pixel(90, 20), qRgb(0xD4, 0xD0, 0xC8)) << "button face";
    // The focus rectangle starts at 3,3 and is dotted, so 3,3 is inverted while its neighbour 4,3
    // shows the plain face.
    EXPECT_EQ(shot.pixel(3, 3), qRgb(0xFF - 0xD4, 0xFF - 0xD0, 0xFF - 0xC8)) << "focus dots invert the face";
    EXPECT_EQ(shot.pixel(4, 3), qRgb(0xD4, 0xD0, 0xC8));
}

TEST(UcKeys, CodesAsTheRuntimeDeliversThem)
{
    Hosted h;
    h.control->initNew();
    h.showActive();
    h.control->SetFocus();
    QTest::keyClick(h.w(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(h.w(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(h.w(), Qt::Key_Return);
    QTest::keyClick(h.w(), Qt::Key_Backspace);
    QTest::keyClick(h.w(), Qt::Key_A);
    QTest::sendKeyEvent(QTest::Click, h.w(), Qt::Key_unknown, QStringLiteral("é"), Qt::NoModifier);
    QTest::keyClick(h.w(), Qt::Key_Delete);
    // KeyPress codes in order: Ctrl+C 3, Ctrl+V 22, Return 13, Backspace 8, a 97, é 233; Delete
    // adds no KeyPress.
    EXPECT_EQ(h.control->keyAsciis, (QList<int16_t>{3, 22, 13, 8, 97, 233}));
    // Ctrl itself goes down first, as it did.
    EXPECT_EQ(h.control->keyCodes.mid(0, 6), (QList<int16_t>{17, 67, 17, 86, 13, 8}));
    // Delete raises only a KeyDown, so its code is the last one in keyCodes.
    EXPECT_EQ(h.control->keyCodes.last(), uc::key::vbKeyDelete);
    // typed keeps only codes from 32 up, so the control characters are left out.
    EXPECT_EQ(h.control->typed, QStringLiteral("aé"));
}

TEST(UcKeys, HostCancelsAKeyByReference)
{
    Hosted h;
    h.control->initNew();
    h.showActive();
    h.control->SetFocus();
    h.site.onEvent([](com::DispId id, std::span<com::Variant> args) {
        // Trace for "xaxb": x becomes 0 and is dropped, a becomes A, x is dropped, b passes.
        if (id == kKeyPress && args[0].toInteger() == 'x') args[0] = com::Variant::integer(0);
        if (id == kKeyPress && args[0].toInteger() == 'a') args[0] = com::Variant::integer('A');
    });
    QTest::keyClicks(h.w(), QStringLiteral("xaxb"));
    EXPECT_EQ(h.control->typed, QStringLiteral("Ab"));
}

TEST(UcFocus, SiteMovesFocusAndTheControlHearsOfIt)
{
    Hosted h;
    h.control->initNew();
    h.showActive();
    h.control->log.clear();
    // SetFocus raises EnterFocus before GotFocus; moving the focus away raises LostFocus before
    // ExitFocus.
    h.control->SetFocus();
    EXPECT_TRUE(h.control->hasFocus());
    EXPECT_EQ(h.control->log, (QStringList{"EnterFocus", "GotFocus"}));
    EXPECT_EQ(win::GetFocus(), h.control->hWnd());
    h.other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(h.control->log, (QStringList{"EnterFocus", "GotFocus", "LostFocus", "ExitFocus"}));

    // A disabled control refuses SetFocus with an InvalidCall error.
    h.control->setEnabled(false);
    try {
        h.control->SetFocus();
        ADD_FAILURE() << "a disabled control took the focus";
    } catch (const com::RuntimeError& e) {
        EXPECT_EQ(e.number(), com::err::InvalidCall);
    }
}

TEST(UcFocus, FirstFocusOnShowCountsButAWindowSwitchDoesNot)
{
    Hosted h;
    h.control->initNew();
    h.control->widget()->setFocus(Qt::OtherFocusReason);  // the window's first focus, before it shows
    h.showActive();
    h.control->log.clear();

    // The window loses activation and gets it back: no focus moved in the runtime's sense.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    h.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.form));
    EXPECT_TRUE(h.control->hasFocus());
    // Filtering on "Focus" catches all four focus events at once; none is expected after a mere
    // window switch.
    EXPECT_TRUE(h.control->log.filter(QStringLiteral("Focus")).isEmpty()) << h.control->log.join(u',').toStdString();

    // A window shown with the control first in line: its focus arrives through the
    // activation, and the control hears of it.
    QWidget form2;
    // A second form whose control is never given focus before it shows.
    uc::StandaloneSite site2{&form2};
    auto first = std::make_shared<SampleControl>();
    site2.host(*first);
    first->initNew();
    first->log.clear();
    form2.show();
    form2.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form2));
    EXPECT_TRUE(first->hasFocus());
    EXPECT_TRUE(first->log.contains(QStringLiteral("GotFocus"))) << first->log.join(u',').toStdString();
}

TEST(UcMouse, CoordinatesInTwipsAndClick)
{
    Hosted h;
    h.control->initNew();
    h.showActive();
    int clicks = 0;
    h.site.onEvent([&](com::DispId id, std::span<com::Variant>) { clicks += id == kClick; });
    // Form point 15,12 is control point 5,2, which at 15 twips per pixel is 75,30.
    QTest::mouseClick(h.form.windowHandle(), Qt::LeftButton, {}, QPoint(15, 12));
    EXPECT_EQ(h.control->mouse.filter(QStringLiteral("down")), (QStringList{"down 1 75,30"}));
    EXPECT_EQ(h.control->mouse.filter(QStringLiteral("up")), (QStringList{"up 1 75,30"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(h.control->hasFocus()) << "a left press gives the sample the focus";
}

TEST(UcExtender, AnswersByNameAndForwardsTheControlsMembers)
{
    Hosted h;
    h.control->initNew();
    h.site.name = QStringLiteral("cmdSalvar");
    // The extender answers the site's own properties, such as Name, and forwards other names, such
    // as Caption, to the control.
    com::ObjectRef ext = h.control->Extender();
    ASSERT_TRUE(ext);
    EXPECT_EQ(ext->get(QStringView(u"Name")).toString(), QStringLiteral("cmdSalvar"));
    EXPECT_EQ(ext->get(QStringView(u"Left")).toLong(), 150);
    EXPECT_EQ(ext->get(QStringView(u"Width")).toLong(), 1500);
    // Top 300 twips moves the widget to y 20 pixels.
    ext->put(QStringView(u"Top"), com::Variant(300));
    EXPECT_EQ(h.w()->y(), 20);
    ext->put(QStringView(u"Caption"), com::Variant(QStringLiteral("Fim")));
    EXPECT_EQ(h.control->caption, QStringLiteral("Fim"));
    // Object returns the control itself, not the extender.
    EXPECT_EQ(ext->get(QStringView(u"Object")).toObject().get(), h.control.get());
    EXPECT_EQ(h.control->Width(), 1500);
    EXPECT_EQ(h.control->Height(), 450);
}

TEST(UcWatcher, SeesAnotherApplicationActiveAndBack)
{
    Hosted h;
    h.control->initNew();
    h.showActive();
    // UserControl_Show enables Timer1 only in user mode.
    EXPECT_TRUE(h.control->Timer1.isRunning()) << "showing in user mode starts the watcher";
    h.control->SetFocus();
    const win::HWND formWindow = win::handleOf(&h.form);
    // The seam decides which window counts as active, so the watcher's GetActiveWindow sees the
    // form.
    win::seam::setActiveWindow(formWindow);
    h.control->Timer1.fire();
    EXPECT_TRUE(h.control->watcher.isEmpty());

    win::seam::setOtherApplicationActive(true);
    h.control->Timer1.fire();
    // Two ticks with another application active record "lost" only once, because the watcher
    // appends only on a change.
    h.control->Timer1.fire();
    EXPECT_EQ(h.control->watcher, (QStringList{"lost"}));
    EXPECT_EQ(h.control->xfocusCalls, 0);

    win::seam::setActiveWindow(formWindow);
    // On return the watcher records "back" and calls XFocus on the form's active control, which
    // here is the sample itself.
    h.control->Timer1.fire();
    EXPECT_EQ(h.control->watcher, (QStringList{"lost", "back"}));
    EXPECT_EQ(h.control->xfocusCalls, 1) << "XFocus called late-bound on the form's active control";

    // An active control without XFocus (a plain text box, say): the call fails, silently.
    win::seam::setOtherApplicationActive(true);
    h.control->Timer1.fire();
    h.site.setActiveControl(com::StdFont::create());
    win::seam::setActiveWindow(formWindow);
    EXPECT_NO_THROW(h.control->Timer1.fire());
    // "back" is appended before the failing call, so it is kept even though no XFocus ran.
    EXPECT_EQ(h.control->watcher, (QStringList{"lost", "back", "lost", "back"}));
    EXPECT_EQ(h.control->xfocusCalls, 1);

    // Nothing focused on the form: the watcher does nothing.
    h.site.setActiveControl(nullptr);
    win::seam::setOtherApplicationActive(true);
    h.control->Timer1.fire();
    // With no active control, watchTick returns before comparing, so the list stays at four.
    EXPECT_EQ(h.control->watcher.size(), 4);
    // Clear the seam's override so that later tests see the real active window.
    win::seam::setActiveWindow(std::nullopt);
}

TEST(UcCaret, DrawnByTheOwningControl)
{
    Hosted h;
    h.control->initNew();
    h.showActive();
    h.control->draw();
    // A 1 by 13 pixel caret at 80,5 covers column 80 from row 5 to row 17; row 10 is checked.
    ASSERT_TRUE(win::CreateCaret(h.control->hWnd(), 0, 1, 13));
    win::SetCaretPos(80, 5);
    win::ShowCaret(h.control->hWnd());
    const QImage shown = h.w()->grab().toImage();
    EXPECT_EQ(shown.pixel(80, 10), qRgb(0xFF - 0xD4, 0xFF - 0xD0, 0xFF - 0xC8)) << "the caret inverts the face";
    EXPECT_EQ(shown.pixel(81, 10), qRgb(0xD4, 0xD0, 0xC8));
    win::HideCaret(h.control->hWnd());
    const QImage hidden = h.w()->grab().toImage();
    EXPECT_EQ(hidden.pixel(80, 10), qRgb(0xD4, 0xD0, 0xC8));
    win::DestroyCaret();
}

TEST(UcPainting, OleDrawCopiesTheControlOntoAnotherSurface)
{
    Hosted h;
    h.control->initNew();
    h.control->draw();
    uc::DrawingSurface page;
    // A 200 by 60 page with a white background.
    page.resizeSurface(QSize(200, 60));
    page.setBackColor(0xFFFFFF);
    const win::RECT r{50, 10, 150, 40};
    // OleDraw copies the control's picture into the rectangle 50,10 to 150,40, the control's own
    // 100 by 30 size.
    ASSERT_EQ(win::OleDraw(h.control, win::DVASPECT_CONTENT, page.hDC(), r), win::OLE_S_OK);
    EXPECT_EQ(page.pixel(50, 10), qRgb(0, 0, 0)) << "the control's frame";
    EXPECT_EQ(page.pixel(140, 30), qRgb(0xD4, 0xD0, 0xC8)) << "its face";
    // Just left of the rectangle the page stays white.
    EXPECT_EQ(page.pixel(49, 10), qRgb(255, 255, 255));
}

TEST(UcAccessKeys, HostRoutesTheKeyToTheControl)
{
    Hosted h;
    h.control->initNew();
    int clicks = 0;
    h.site.onEvent([&](com::DispId id, std::span<com::Variant>) { clicks += id == kClick; });
    h.control->put(kCaption, com::Variant(QStringLiteral("&Salvar")));
    EXPECT_EQ(h.site.accessKeys, QStringLiteral("S"));
    // The lower-case 's' still matches the access key "S", and AccessKeyPress raises Click.
    h.control->accessKeyPress('s');
    EXPECT_EQ(clicks, 1);
}

}  // namespace
