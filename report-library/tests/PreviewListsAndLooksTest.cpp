// The preview's toolbar as the clerk meets it: Esc on an open zoom or printer list closes that
// list and leaves the preview running; the navigation and Save buttons look disabled (their
// pictures greyed, the coloured arrows gone) exactly while they take no click; Tab walks the bar
// as the clerk reads it and every stop shows that it has the focus.
#include "PreviewFixture.h"

#include "TestOutput.h"
#include "forms/Forms.h"
#include "forms/controls/Intrinsic.h"
#include "testsupport/TestHelpers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTimer>

using namespace folhara;
namespace forms = talvex::forms;
using folhara::test::PreviewFixture;

namespace {

bool popupShown(QComboBox* box) { return box->view() && box->view()->isVisible(); }

// Pixels of a button's face in a strong colour (the arrows' and the disk's navy, the cross's
// dark red): a greyed picture has none.
int colouredPixels(QWidget* button)
{
    const QImage face = button->grab().toImage();
    int n = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) {
            const QColor c = face.pixelColor(x, y);
            n += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60;
        }
    return n;
}

const char16_t* const kPictureButtons[] = {u"cmd_Imprimir", u"cmd_Salvar",   u"cmd_Cancela", u"cmd_Primeira",
                                           u"cmd_Volta",    u"cmd_Continua", u"cmd_Ultima"};

// How a button's part of the window differs from `before`: "" when alike, "focus" when exactly
// the dots of a dotted rectangle 4 pixels inside its edges are inverted (every pixel of the
// outline whose x + y is even), else "other".
std::string focusMarkOf(const QImage& before, const QImage& after, QRect button)
{
    const QRect outline = QRect(QPoint(), button.size()).adjusted(4, 4, -4, -4);
    bool alike = true, mark = true;
    for (int y = 0; y < button.height(); ++y)
        for (int x = 0; x < button.width(); ++x) {
            const QRgb was = before.pixel(button.topLeft() + QPoint(x, y));
            const QRgb is = after.pixel(button.topLeft() + QPoint(x, y));
            const bool onOutline = outline.contains(x, y) && !outline.adjusted(1, 1, -1, -1).contains(x, y);
            const bool dot = onOutline && (x + y) % 2 == 0;
            alike = alike && is == was;
            mark = mark && is == (dot ? qRgb(255 - qRed(was), 255 - qGreen(was), 255 - qBlue(was)) : was);
        }
    return alike ? "" : mark ? "focus" : "other";
}

}  // namespace

TEST_F(PreviewFixture, EscOnAnOpenListClosesTheListOnly)
{
    PreviewCore& core = prepare();
    forms::testing::showActive(form());
    for (const char16_t* name : {u"cmb_Zoom", u"cmb_Printers"}) {
        auto* box = qobject_cast<QComboBox*>(form().control(QStringView(name)).widget());
        ASSERT_TRUE(box);
        ASSERT_GT(box->count(), 0) << QString::fromUtf16(name).toStdString();
        const int chosen = box->currentIndex();
        QTest::mouseClick(box, Qt::LeftButton);  // the list drops down
        forms::testing::settle();
        ASSERT_TRUE(popupShown(box)) << QString::fromUtf16(name).toStdString();
        forms::testing::pressKey(Qt::Key_Escape);
        EXPECT_FALSE(popupShown(box)) << QString::fromUtf16(name).toStdString() << ": the list closed";
        EXPECT_EQ(box->currentIndex(), chosen) << QString::fromUtf16(name).toStdString();
        EXPECT_FALSE(core.StopRequested()) << QString::fromUtf16(name).toStdString() << ": the preview goes on";
        EXPECT_FALSE(core.waitReleased());
        EXPECT_TRUE(forms::Forms::isLoaded<frm_Visualizar>());
    }
    // With every list closed, Esc is the preview's Cancel again.
    form().control(u"cmb_Zoom").SetFocus();
    forms::testing::pressKey(Qt::Key_Escape);
    EXPECT_TRUE(core.StopRequested());
}

TEST_F(PreviewFixture, DisabledButtonsLookDisabledInEachState)
{
    PreviewCore& core = prepare();
    forms::testing::showActive(form());
    auto looks = [&](const char16_t* name) { return colouredPixels(form().control(QStringView(name)).widget()) > 0; };
    struct State {
        const char* what;
        bool first, previous, next, last, save;
    };
    auto check = [&](const State& s) {
        forms::testing::settle();
        for (auto [name, on] :
             {std::pair{u"cmd_Primeira", s.first}, std::pair{u"cmd_Volta", s.previous},
              std::pair{u"cmd_Continua", s.next}, std::pair{u"cmd_Ultima", s.last}, std::pair{u"cmd_Salvar", s.save}}) {
            const std::string control = QString::fromUtf16(name).toStdString();
            EXPECT_EQ(form().control(QStringView(name)).Enabled(), on) << control << " " << s.what;
            EXPECT_EQ(looks(name), on) << control << (on ? " looks disabled " : " looks enabled ") << s.what;
        }
        EXPECT_TRUE(looks(u"cmd_Imprimir") && looks(u"cmd_Cancela")) << s.what;
    };
    // Pages still building, page 1 on screen: back and Save are out of reach.
    check({"on page 1 while pages build", false, false, true, true, false});
    click(u"cmd_Continua");
    check({"on page 2 while pages build", true, true, true, true, false});
    click(u"cmd_Ultima");
    check({"on the last page while pages build", true, true, false, false, false});
    // Every page built: the run waits and Save is reachable.
    QTimer::singleShot(0, [&] {
        check({"on the last page, every page built", true, true, false, false, true});
        click(u"cmd_Primeira");
        check({"on page 1, every page built", false, false, true, true, true});
        core.RequestStop();
    });
    core.WaitForUser();
}

TEST_F(PreviewFixture, TabShowsTheFocusOnEachPictureButton)
{
    PreviewCore& core = prepare();
    forms::testing::showActive(form());
    core.nextPage();  // page 2: every page button takes a click
    QWidget* window = form().window();
    auto rectOf = [&](const char16_t* name) {
        QWidget* w = form().control(QStringView(name)).widget();
        return QRect(w->mapTo(window, QPoint()), w->size());
    };
    QTimer::singleShot(0, [&] {
        // Every page built: Save takes a click too. The look without focus is taken with the
        // focus on the copies, a text box. The window is marked as one whose focus a key moved,
        // as the desktop's Tab marks it: the style would then add a focus look of its own to a
        // button's edge.
        QWidget* copies = form().control(u"txt_Copias").widget();
        form().control(u"txt_Copias").SetFocus();
        window->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        const QImage unfocused = forms::testing::render(form());
        QStringList reached;
        for (int stop = 0; stop < 20; ++stop) {  // once round the tab order, back to the copies
            forms::testing::pressKey(Qt::Key_Tab);
            if (forms::testing::focused() == copies) break;
            window->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            const QImage shown = forms::testing::render(form());
            for (const char16_t* name : kPictureButtons) {
                const bool focused = forms::testing::focused() == form().control(QStringView(name)).widget();
                if (focused) reached << QString::fromUtf16(name);
                EXPECT_EQ(focusMarkOf(unfocused, shown, rectOf(name)), focused ? "focus" : "")
                    << QString::fromUtf16(name).toStdString() << " at tab stop " << stop;
            }
        }
        EXPECT_EQ(reached, (QStringList{"cmd_Primeira", "cmd_Volta", "cmd_Continua", "cmd_Ultima", "cmd_Imprimir",
                                        "cmd_Salvar", "cmd_Cancela"}));
        core.RequestStop();
    });
    core.WaitForUser();
}

TEST_F(PreviewFixture, TabGoesAlongTheBarAndEveryStopShowsTheFocus)
{
    PreviewCore& core = prepare();
    forms::testing::showActive(form());
    core.nextPage();  // page 2: every page button takes a click
    QWidget* window = form().window();
    // Left to right along the top row, then the bottom row, then the page's scroll bars.
    const QStringList bar = {"cmd_Imprimir",   "cmb_Zoom",     "cmd_Salvar",   "cmd_Cancela", "txt_PageSel(0)",
                             "txt_PageSel(1)", "txt_Copias",   "cmd_Primeira", "cmd_Volta",   "cmd_Continua",
                             "cmd_Ultima",     "cmb_Printers", "vsc_Move",     "hsc_Move"};
    QTimer::singleShot(0, [&] {
        // Every page built: Save takes a click too. The look without focus anywhere first.
        EXPECT_TRUE(form().control(u"vsc_Move").Visible() && form().control(u"hsc_Move").Visible());
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
        const QImage unfocused = forms::testing::render(form());
        form().control(u"hsc_Move").SetFocus();
        QStringList reached;
        for (qsizetype stop = 0; stop < bar.size(); ++stop) {
            forms::testing::pressKey(Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            const forms::Control* control = forms::Control::of(focus);
            if (!control) {
                ADD_FAILURE() << "tab stop " << stop << " is no control of the preview";
                break;
            }
            const QString name = control->Index() < 0
                                     ? control->Name()
                                     : QStringLiteral("%1(%2)").arg(control->Name()).arg(control->Index());
            reached << name;
            const QRect area(control->widget()->mapTo(window, QPoint()), control->widget()->size());
            const QImage shown = forms::testing::render(form());
            talvex::test::saveImage(shown,
                                    QStringLiteral("folhara-preview-tab-%1.png").arg(stop + 1, 2, 10, QChar(u'0')));
            EXPECT_TRUE(shown.copy(area) != unfocused.copy(area)) << name.toStdString() << " shows no focus";
        }
        EXPECT_EQ(reached, bar);
        core.RequestStop();
    });
    core.WaitForUser();
}
