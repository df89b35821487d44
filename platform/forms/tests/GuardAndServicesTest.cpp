// Key events with the runtime's key codes, the failure guard, and the services' seams.
#include "FormsTesting.h"
#include "TestOutput.h"
#include "com/Locale.h"
#include "forms/FailureGuard.h"
#include "forms/Geometry.h"
#include "forms/controls/Intrinsic.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::forms;
using namespace talvex::forms::testing;

namespace {

const char* kKeysFormDesign = R"({"name": "FrmKeys", "caption": "Teclas", "clientWidth": 4500, "clientHeight": 1500,
  "controls": [
    {"type": "TextBox", "name": "txtNumero", "left": 120, "top": 120, "width": 3000, "height": 315, "tabIndex": 0},
    {"type": "TextBox", "name": "txtNome", "left": 120, "top": 600, "width": 3000, "height": 315, "tabIndex": 1}
  ]})";

class FormsKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.handle("txtNumero", "KeyDown", [this](std::span<com::Variant> a) {
            log << QStringLiteral("down %1 %2").arg(a[0].toInteger()).arg(a[1].toInteger());
        });
        form.handle("txtNumero", "KeyPress", [this](std::span<com::Variant> a) {
            const int key = a[0].toInteger();
            log << QStringLiteral("press %1").arg(key);
            // Digits only, as the number fields do; lower case turns upper.
            if (key >= 'a' && key <= 'z') a[0] = com::Variant::integer(int16_t(key - 32));
            else if (key == '#') a[0] = com::Variant::integer(0);
        });
        form.handle("txtNumero", "KeyUp",
                    [this](std::span<com::Variant> a) { log << QStringLiteral("up %1").arg(a[0].toInteger()); });
        showActive(form);
        form.control(u"txtNumero").SetFocus();
        log.clear();
    }
    void TearDown() override
    {
        form.Unload();
        settle();
    }
    ScriptedForm form{QString::fromUtf8(kKeysFormDesign)};
    QStringList log;
};

TEST_F(FormsKeys, KeyEventsCarryTheRuntimeKeyCodes)
{
    pressKey(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(log, (QStringList{"down 17 2", "down 67 2", "press 3", "up 67", "up 17"}));
    log.clear();
    pressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(log.contains("press 22"));
    log.clear();
    pressKey(Qt::Key_Return);
    EXPECT_EQ(log, (QStringList{"down 13 0", "press 13", "up 13"}));
    log.clear();
    pressKey(Qt::Key_Backspace);
    EXPECT_TRUE(log.contains("press 8"));
    log.clear();
    pressKey(Qt::Key_Ccedilla, Qt::NoModifier, QStringLiteral("ç"));
    EXPECT_TRUE(log.contains("press 231"));  // the 8-bit code page's ç
    log.clear();
    pressKey(Qt::Key_F5);
    EXPECT_EQ(log, (QStringList{"down 116 0", "up 116"}));  // no character, no KeyPress
}

TEST_F(FormsKeys, KeyPressCanSwallowOrReplaceTheCharacter)
{
    auto& txt = form.control<TextBox>(u"txtNumero");
    typeText("1#2");
    EXPECT_EQ(txt.Text(), "12");  // KeyAscii set to 0 swallowed "#"
    typeText("ab");
    EXPECT_EQ(txt.Text(), "12AB");  // KeyAscii replaced
}

TEST_F(FormsKeys, KeyPreviewShowsTheFormEachKeyFirst)
{
    form.setKeyPreview(true);
    form.handle("Form", "KeyPress", [this](std::span<com::Variant> a) {
        log << QStringLiteral("form %1").arg(a[0].toInteger());
        if (a[0].toInteger() == '9') a[0] = com::Variant::integer(0);
    });
    typeText("19");
    EXPECT_EQ(log.filter("press").join(u','), "press 49");
    EXPECT_EQ(log.filter("form").join(u','), "form 49,form 57");
    EXPECT_EQ(form.control<TextBox>(u"txtNumero").Text(), "1");
}

TEST(FormsFailureGuard, AFailingHandlerShowsOneMessageRollsBackAndTheProgramGoesOn)
{
    MessageBoxRecorder boxes;
    bool transactionOpen = false;
    int rollbacks = 0;
    FailureGuard::setRollbackHook([&] {
        ++rollbacks;
        transactionOpen = false;
    });
    App::setTitle("Cheques");
    ScriptedForm form{QString::fromUtf8(kKeysFormDesign)};
    int clicks = 0;
    form.handle("txtNome", "Change", [&](std::span<com::Variant>) {
        ++clicks;
        if (clicks == 1) {
            transactionOpen = true;  // BeginTrans, then the failure
            Screen::setMousePointer(vb::Hourglass);
            com::raise(com::err::ObjectNotSet);
        }
    });
    auto& txt = form.control<TextBox>(u"txtNome");
    txt.setText("a");

    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.contains("91"));
    EXPECT_TRUE(boxes.last().prompt.contains(com::standardErrorText(91)));
    EXPECT_EQ(boxes.last().icon(), vb::Critical);
    EXPECT_EQ(boxes.last().title, "Cheques");
    EXPECT_EQ(rollbacks, 1);
    EXPECT_FALSE(transactionOpen);
    EXPECT_EQ(Screen::MousePointer(), vb::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The form and its handlers go on working.
    txt.setText("b");
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(boxes.count(), 1);

    // Any other exception is reported the same way.
    form.handle("txtNome", "Change", [](std::span<com::Variant>) { throw std::runtime_error("falhou"); });
    txt.setText("c");
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.last().prompt.contains("falhou"));
    FailureGuard::setRollbackHook({});
    App::setTitle({});
    form.Unload();
}

TEST(FormsFailureGuard, TheReportSpeaksTheLanguageOfTheUserLocale)
{
    struct Case {
        com::Locale locale;
        int32_t number;
        const char* shown;
    };
    const Case cases[] = {
        {com::Locale::brazilianPortuguese(), com::err::Overflow, "Erro 6: Estouro"},
        {com::Locale::brazilianPortuguese(), com::err::TypeMismatch, "Erro 13: Tipo incompatível"},
        {com::Locale::brazilianPortuguese(), com::err::SubscriptOutOfRange, "Erro 9: Índice fora do intervalo"},
        {com::Locale::englishUs(), com::err::Overflow, "Erro 6: Overflow"},
        {com::Locale::englishUs(), com::err::TypeMismatch, "Erro 13: Type mismatch"},
    };
    MessageBoxRecorder boxes;
    for (const Case& c : cases) {
        com::Locale::setUser(c.locale);
        FailureGuard::run([&] { com::raise(c.number); });
        ASSERT_GT(boxes.count(), 0);
        EXPECT_EQ(boxes.last().prompt, QString::fromUtf8(c.shown));
    }
    com::Locale::setUser(com::Locale::brazilianPortuguese());
    // A failure that is no runtime error is the runtime's internal error, with its own words.
    FailureGuard::run([] { throw std::runtime_error("vector::_M_range_check"); });
    EXPECT_EQ(boxes.last().prompt, "Erro 51: Erro interno (vector::_M_range_check)");
}

TEST(FormsServices, MessageBoxesAnswerFromTheRecorder)
{
    MessageBoxRecorder boxes;
    boxes.answer(vb::No);
    EXPECT_EQ(MsgBox("Confirma exclusão?", vb::YesNo + vb::Question, "Exclusão"), vb::No);
    EXPECT_EQ(boxes.last().title, "Exclusão");
    EXPECT_EQ(boxes.last().buttonSet(), vb::YesNo);
    EXPECT_EQ(boxes.last().icon(), vb::Question);
    // Without a queued answer the default button answers.
    EXPECT_EQ(MsgBox("Pronto", vb::OKOnly + vb::Information), vb::OK);
    EXPECT_EQ(MsgBox("Sim?", vb::YesNo + vb::DefaultButton2), vb::No);
    EXPECT_EQ(boxes.count(), 3);
}

// The box the clerk gets: its title, its text, the buttons of its set, and a title bar that
// offers only to close it; clicking a button answers with it.
TEST(FormsServices, TheRealMessageBoxShowsItsButtonsAndAnswersTheOneClicked)
{
    QString title, text;
    QStringList buttons;
    Qt::WindowFlags flags;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        flags = box->windowFlags();
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("&Não")) QTest::mouseClick(b, Qt::LeftButton);
    });
    EXPECT_EQ(MsgBox("Confirma exclusão?", vb::YesNo + vb::Question, "Exclusão"), vb::No);
    EXPECT_EQ(title, "Exclusão");
    EXPECT_EQ(text, "Confirma exclusão?");
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({QStringLiteral("&Não"), QStringLiteral("&Sim")}));
    // The window manager is told which buttons the title bar has (without CustomizeWindowHint it
    // puts its own, minimise and maximise among them): only the close button.
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

// A short message under a longer title: the window manager cuts a title its box cannot hold
// ("Ch… ues"), so the box is at least as wide as the title drawn bold in the title font, with
// a title bar's room for its icon and three buttons.
TEST(FormsServices, TheRealMessageBoxIsAtLeastAsWideAsItsTitle)
{
    struct Case {
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"Erro 6: Estouro", "Cheques"},
        {"Nada consta a este cliente!", "Pesquisar Cheques"},
        {"Pronto", "Um título bem mais comprido do que a mensagem que ele encabeça"},
    };
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics fm(titleFont);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        int width = 0;
        QImage shot;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            width = box->width();
            shot = box->grab().toImage();
            box->buttons().first()->click();
        });
        MsgBox(QString::fromUtf8(c.text), vb::Critical, QString::fromUtf8(c.title));
        const int needed = fm.horizontalAdvance(QString::fromUtf8(c.title)) + 4 * fm.height();
        EXPECT_GE(width, needed);
        EXPECT_EQ(shot.width(), width);  // drawn whole at that width
        talvex::test::saveImage(shot, QStringLiteral("message-box-title-%1.png").arg(&c - cases));
    }
}

TEST(FormsServices, QueuedKeysScreenFolderClipboardAndBeep)
{
    ScriptedForm form{QString::fromUtf8(kKeysFormDesign)};
    showActive(form);
    form.control(u"txtNumero").SetFocus();
    SendKeys("{TAB}");
    EXPECT_EQ(form.ActiveControl()->Name(), "txtNumero");  // queued, not yet processed
    DoEvents();
    EXPECT_EQ(form.ActiveControl()->Name(), "txtNome");
    SendKeys("ab");
    DoEvents();
    EXPECT_EQ(form.control<TextBox>(u"txtNome").Text(), "ab");

    // Centring the way the program's routine does, in twips.
    Screen::setSizeForTest(12000, 9000);
    form.Move((Screen::Width() - form.Width()) / 2, (Screen::Height() - form.Height()) / 2);
    EXPECT_EQ(form.Left(), (12000 - form.Width()) / 2 / 15 * 15);
    EXPECT_EQ(form.ScaleWidth(), 4500);
    Screen::setSizeForTest(0, 0);
    EXPECT_GT(Screen::Width(), 0);

    App::setPath("/tmp/programa");
    EXPECT_EQ(App::Path(), "/tmp/programa");
    App::setPath({});
    EXPECT_EQ(App::Path(), QCoreApplication::applicationDirPath());

    Clipboard::SetText("123,45");
    EXPECT_EQ(Clipboard::GetText(), "123,45");

    int beeps = 0;
    setBeepHandler([&] { ++beeps; });
    Beep();
    EXPECT_EQ(beeps, 1);
    setBeepHandler({});

    Screen::setMousePointer(vb::Hourglass);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    Screen::setMousePointer(vb::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    form.Unload();
    settle();
}

}  // namespace
