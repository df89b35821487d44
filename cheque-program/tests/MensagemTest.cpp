// The wait message: shown centred over its owner, replaced in place, hidden on "".
#include "ProgramFixture.h"

#include "FrmMsg.h"
#include "Tramex.h"

#include "FormsTesting.h"
#include "TestOutput.h"
#include "forms/Forms.h"
#include "forms/controls/Intrinsic.h"

#include <QWidget>

using namespace talvex;
using namespace cheques;
using cheques::testing::ProgramTest;
using talvex::forms::Forms;
using talvex::forms::testing::ScriptedForm;

// Uses ProgramTest unchanged: a temporary program folder, with everything loaded released after
// each test.
class Mensagem : public ProgramTest {};

TEST_F(Mensagem, ShowsCentredOverItsOwnerUpdatesInPlaceAndHidesOnEmptyText)
{
    // StartUpPosition 0 with a fixed Left and Top gives the owner a known place, so the expected
    // centre can be computed from its position and size.
    ScriptedForm owner(
        QStringLiteral(R"({"name": "FrmDono", "caption": "Dono", "clientWidth": 9000, "clientHeight": 6000,
        "startUpPosition": 0, "left": 1500, "top": 1200, "controls": []})"));
    owner.Show();
    // instance does not load the form by itself; the last test asserts it is still unloaded at
    // this point.
    auto& msg = Forms::instance<FrmMsg>();

    msg.Mensagem("Aguarde, preparando o relatório...", &owner);
    ASSERT_TRUE(msg.Visible());
    auto& lbl = msg.control<forms::Label>(u"lblMsg");
    EXPECT_EQ(lbl.Caption(), "Aguarde, preparando o relatório...");
    EXPECT_EQ(msg.ScaleWidth(), 6255);
    EXPECT_EQ(msg.ScaleHeight(), 630);
    // Centred over the owner (to a pixel), and the label centred in the window's height.
    EXPECT_NEAR(msg.Left(), owner.Left() + (owner.Width() - msg.Width()) / 2.0, 15);
    EXPECT_NEAR(msg.Top(), owner.Top() + (owner.Height() - msg.Height()) / 2.0, 15);
    EXPECT_NEAR(lbl.Top(), (msg.ScaleHeight() - lbl.Height()) / 2.0, 15);
    talvex::test::saveImage(forms::testing::render(msg), "cheques-wait-message.png");
    // No caption and no task-bar entry of its own: a frameless tool window of its owner.
    QWidget* janela = msg.window();
    EXPECT_EQ(janela->windowType(), Qt::Tool);
    EXPECT_TRUE(janela->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(janela->windowTitle(), "");

    // Kept so the next call can be checked against the first position after the owner moves.
    const int left = msg.Left(), top = msg.Top();
    owner.Move(300, 300);
    msg.Mensagem("Imprimindo página 2", &owner);
    EXPECT_TRUE(msg.Visible());
    EXPECT_EQ(lbl.Caption(), "Imprimindo página 2");
    EXPECT_EQ(msg.Left(), left);  // not moved after the owner
    EXPECT_EQ(msg.Top(), top);

    // Empty text with no owner hides the message.
    msg.Mensagem("", nullptr);
    EXPECT_FALSE(msg.Visible());
    EXPECT_TRUE(msg.isLoaded());  // stays loaded, only hidden
}

TEST_F(Mensagem, WithoutOwnerOnlyTheHiddenLabelChanges)
{
    auto& msg = Forms::instance<FrmMsg>();
    // Without an owner the text is stored but the window is not shown.
    msg.Mensagem("Aguarde", nullptr);
    EXPECT_TRUE(msg.isLoaded());
    EXPECT_FALSE(msg.Visible());
    EXPECT_EQ(msg.control<forms::Label>(u"lblMsg").Caption(), "Aguarde");
}

TEST_F(Mensagem, EmptyTextBeforeAnyUseLoadsItCentredOnTheScreenAndHidden)
{
    auto& msg = Forms::instance<FrmMsg>();
    ASSERT_FALSE(msg.isLoaded());
    // The first call, even with empty text, loads the form; with no owner it is placed at the
    // centre of the screen.
    msg.Mensagem("", nullptr);
    EXPECT_TRUE(msg.isLoaded());
    EXPECT_FALSE(msg.Visible());
    EXPECT_NEAR(msg.Left(), (forms::Screen::Width() - msg.Width()) / 2.0, 15);
    EXPECT_NEAR(msg.Top(), (forms::Screen::Height() - msg.Height()) / 2.0, 15);
}

TEST_F(Mensagem, GoesWithItsOwnerAndServesTheNextOwner)
{
    auto owner = std::make_unique<ScriptedForm>(QStringLiteral(R"({"name": "FrmRel", "caption": "Relatório",
        "clientWidth": 6000, "clientHeight": 4000, "controls": []})"));
    owner->Show();
    auto& msg = Forms::instance<FrmMsg>();
    msg.Mensagem("Aguarde", owner.get());
    ASSERT_TRUE(msg.Visible());
    // Settling and collecting garbage let the owner's unload finish and the object be released;
    // the message is hidden together with it.
    owner->Unload();
    forms::testing::settle();
    Forms::collectGarbage();
    EXPECT_FALSE(msg.Visible());

    ScriptedForm next(
        QStringLiteral(R"({"name": "FrmOutro", "caption": "Outro", "clientWidth": 6000, "clientHeight": 4000,
        "controls": []})"));
    next.Show();
    // A new owner shows the message again, so the message is not tied to the owner that is gone.
    msg.Mensagem("De novo", &next);
    EXPECT_TRUE(msg.Visible());
    EXPECT_EQ(msg.control<forms::Label>(u"lblMsg").Caption(), "De novo");
    // Hides the message again before the test ends, using the default owner argument.
    msg.Mensagem("");
}
