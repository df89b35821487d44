// The pack's watching controls on a program form beside intrinsic ones (a text box, a combo
// box, the command button and the number box): the form's ActiveControl as the watchers read
// it, a message that takes the activation, the focus moved while the form is inactive, the
// pointer leaving the window, and what the button draws after each.
#include "FormsTesting.h"
#include "buttons/PictureButton.h"
#include "numberedit/TovanNumberEdit.h"

#include "com/PropertyBag.h"
#include "forms/LibraryControl.h"
#include "win/Window.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <gtest/gtest.h>

#include "testsupport/TestLibraries.h"

using namespace talvex;
using namespace talvex::forms;
using namespace talvex::forms::testing;

namespace {

QJsonObject libraryControl(const QString& type, const QString& name, int left, int top, int width, int height,
                           const com::PropertyBag& bag, int tabIndex)
{
    return QJsonObject{{"type", type},   {"name", name},     {"left", left},        {"top", top},
                       {"width", width}, {"height", height}, {"bag", bag.toJson()}, {"tabIndex", tabIndex}};
}

QString focusFormDesign()
{
    QJsonArray controls;
    controls.append(QJsonObject{{"type", "TextBox"},
                                {"name", "txtNome"},
                                {"left", 240},
                                {"top", 240},
                                {"width", 3000},
                                {"height", 315},
                                {"tabIndex", 0}});
    controls.append(QJsonObject{{"type", "ComboBox"},
                                {"name", "cmbBanco"},
                                {"style", 0},
                                {"left", 240},
                                {"top", 720},
                                {"width", 3000},
                                {"height", 315},
                                {"tabIndex", 1},
                                {"items", QJsonArray{"ALFA", "BETA"}}});
    controls.append(libraryControl("TovanControlsLight.TovanNumberEdit", "numValor", 240, 1200, 1800, 315, {}, 2));
    com::PropertyBag salvar;
    salvar.write(QStringLiteral("Caption"), QStringLiteral("&Salvar"));
    salvar.write(QStringLiteral("ActiveBorder"), true);
    controls.append(
        libraryControl("TovanControlsLight.TovanActiveCommand", "cmdSalvar", 240, 1680, 1350, 420, salvar, 3));
    const QJsonObject form{{"name", "FrmCheque"},
                           {"caption", "Cheque"},
                           {"clientWidth", 4200},
                           {"clientHeight", 2400},
                           {"controls", controls}};
    return QString::fromUtf8(QJsonDocument(form).toJson());
}

// Waits for a condition the watchers' own timer brings about (a minute at most, so that a slow
// run waits longer instead of failing).
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 60000) return false;
        QTest::qWait(10);
    }
    return true;
}

class ProgramFormFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::registerLibrary(PACK_LIBRARY_PATH);
        for (const char* name : {"txtNome", "cmbBanco", "numValor", "cmdSalvar"})
            for (const char* event : {"GotFocus", "LostFocus"})
                form.handle(name, event, [this, name, event](std::span<com::Variant>) {
                    log << QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(event));
                });
        form.handle("cmdSalvar", "MouseExit", [this](std::span<com::Variant>) { log << "cmdSalvar MouseExit"; });
        showActive(form);
        // The pointer rests on the form, away from the button.
        QTest::mouseMove(form.window(), QPoint(260, 20));
        idle = buttonImage();
        log.clear();
    }
    void TearDown() override
    {
        setMessageBoxHandler({});
        form.Unload();
        settle();
    }

    pack::PictureButton& salvar() { return dynamic_cast<pack::PictureButton&>(*form.control(u"cmdSalvar").object()); }
    pack::TovanNumberEdit& valor() { return dynamic_cast<pack::TovanNumberEdit&>(*form.control(u"numValor").object()); }
    QWidget* salvarWidget() { return form.control(u"cmdSalvar").widget(); }
    QImage buttonImage() { return salvarWidget()->grab().toImage(); }
    com::ObjectRef activeFace() { return form.formObject()->get(u"ActiveControl").toObject(); }

    ScriptedForm form{focusFormDesign()};
    QImage idle;  // the button as it looks unfocused, unpressed and not hovered
    QStringList log;
};

}  // namespace

TEST_F(ProgramFormFocus, ActiveControlIsEveryControlsFace)
{
    for (const char16_t* name : {u"txtNome", u"cmbBanco", u"numValor", u"cmdSalvar"}) {
        form.control(name).SetFocus();
        const com::ObjectRef face = activeFace();
        ASSERT_TRUE(face) << QString::fromUtf16(name).toStdString();
        EXPECT_EQ(face, form.control(name).face());
        EXPECT_EQ(face->get(u"Name").toString(), QString::fromUtf16(name));
    }
}

// The clerk saves with empty fields: the button opens a message, and when it closes the code
// puts the caret in the name field while the form is not yet active again. The button hears
// it lost the focus then, once, before the field hears it got it; the form's return repeats
// nothing; and the button looks as it did before it was ever focused, however often it happens.
TEST_F(ProgramFormFocus, SavingWithEmptyFieldsTwiceLeavesNoFocusLookOnTheButton)
{
    QWidget message;
    message.resize(240, 90);
    setMessageBoxHandler([&](const MessageBoxRequest&) {
        activate(&message);
        // The watchers see the form lose the activation, whoever has the focus.
        EXPECT_TRUE(waitFor([&] { return !salvar().watcher().windowActive() && !valor().watcher().windowActive(); }));
        return vb::OK;
    });
    form.handle("cmdSalvar", "Click", [&](std::span<com::Variant>) {
        log << "cmdSalvar Click";
        MsgBox(QStringLiteral("Preencha o nome"));
        // The message is closing; its window still has the activation.
        EXPECT_FALSE(form.window()->isActiveWindow());
        form.control(u"txtNome").SetFocus();
    });

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        log.clear();
        QTest::mouseClick(salvarWidget(), Qt::LeftButton, {}, QPoint(20, 10));
        settle();
        EXPECT_FALSE(salvar().state().hasFocus);
        message.hide();
        activate(form.window()->window());
        // Back on the form: the watchers see it active again; the text box has no XFocus, so
        // nothing else happens.
        EXPECT_TRUE(waitFor([&] { return salvar().watcher().windowActive() && valor().watcher().windowActive(); }));
        EXPECT_EQ(log, (QStringList{"txtNome LostFocus", "cmdSalvar GotFocus", "cmdSalvar Click", "cmdSalvar LostFocus",
                                    "txtNome GotFocus"}));
        EXPECT_EQ(form.ActiveControl()->Name(), "txtNome");
        EXPECT_FALSE(salvar().state().hasFocus);
        typeText("ab");
        // The pointer left the button for the field.
        QTest::mouseMove(form.window(), QPoint(260, 20));
        EXPECT_TRUE(waitFor([&] { return !salvar().state().isHovered; }));
        EXPECT_EQ(buttonImage(), idle) << "the button still looks focused";
    }
}

// Code moves the focus to the button while a message has the activation: the button shows
// itself focused at once and hears GotFocus once; the form's return repeats nothing, and the
// watchers' XFocus on the button (every watching control calls it on the active control) keeps
// it focused without another event.
TEST_F(ProgramFormFocus, FocusGivenToTheButtonWhileInactiveArrivesOnce)
{
    form.control(u"numValor").SetFocus();
    QWidget message;
    message.resize(240, 90);
    activate(&message);
    log.clear();
    form.control(u"cmdSalvar").SetFocus();
    EXPECT_TRUE(salvar().state().hasFocus);
    EXPECT_EQ(log, (QStringList{"numValor LostFocus", "cmdSalvar GotFocus"}));
    EXPECT_NE(buttonImage(), idle);
    message.hide();
    activate(form.window()->window());
    EXPECT_TRUE(waitFor([&] { return salvar().watcher().windowActive() && valor().watcher().windowActive(); }));
    settle();
    EXPECT_EQ(log, (QStringList{"numValor LostFocus", "cmdSalvar GotFocus"}));
    EXPECT_TRUE(salvar().state().hasFocus);
    EXPECT_EQ(form.ActiveControl()->Name(), "cmdSalvar");
}

// The pointer leaves the window while the caret is in the text box: the hovered button goes
// back to its plain look within a tick of its watcher, and raises no MouseExit.
TEST_F(ProgramFormFocus, HoverEndsWhenThePointerLeavesTheWindow)
{
    form.control(u"txtNome").SetFocus();
    QTest::mouseMove(salvarWidget(), QPoint(20, 10));
    QTest::mouseMove(salvarWidget(), QPoint(21, 10));
    ASSERT_TRUE(salvar().state().isHovered);
    EXPECT_NE(buttonImage(), idle);
    log.clear();
    QWidget* window = form.window()->window();
    QTest::mouseMove(window, QPoint(window->width() + 40, window->height() + 40));
    EXPECT_TRUE(waitFor([&] { return !salvar().state().isHovered; }));
    EXPECT_EQ(buttonImage(), idle);
    EXPECT_EQ(log, QStringList{});
    EXPECT_EQ(win::GetCapture(), 0);
}
