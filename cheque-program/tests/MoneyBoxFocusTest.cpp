// The money box beside the forms runtime's own command button: only a left press moves the focus,
// so a right or middle press on the button leaves the clerk's typing in the box as it was.
#include "ChequeFormsFixture.h"

#include "proxies/KavenumProxy.h"

#include "FormsTesting.h"
#include "forms/controls/CommandButton.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvex;
using forms::testing::focused;
using forms::testing::ScriptedForm;
using forms::testing::settle;
using forms::testing::typeText;

namespace {

const char* const kDesign =
    R"({"name": "FrmValor", "caption": "Valor", "clientWidth": 5000, "clientHeight": 1500, "controls": [
    {"type": "KavenumLib.Kavenum", "name": "txtValor", "left": 120, "top": 120, "width": 2400, "height": 375, "tabIndex": 0},
    {"type": "CommandButton", "name": "cmdOk", "caption": "&OK", "left": 3000, "top": 120, "width": 1200, "height": 375,
     "tabIndex": 1}
  ]})";

TEST(MoneyBoxFocus, ARightOrMiddlePressOnAButtonLeavesTheMoneyBoxBeingEdited)
{
    cheques::testing::registerLibraries();
    ScriptedForm form{QString::fromUtf8(kDesign)};
    QStringList clicks;
    form.handle(QStringLiteral("cmdOk"), QStringLiteral("Click"), [&](auto) { clicks << QStringLiteral("cmdOk"); });
    forms::testing::showActive(form);
    forms::Control& valor = form.control(u"txtValor");
    valor.SetFocus();
    settle();
    typeText(QStringLiteral("42"));
    settle();
    auto* line = valor.widget()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    const QString typed = line->text();
    ASSERT_TRUE(typed.contains(u'4') && !typed.contains(QStringLiteral("42,00"))) << typed.toStdString();
    QWidget* button = form.control(u"cmdOk").widget();

    for (const Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(button, b);
        settle();
        EXPECT_EQ(focused(), line) << int(b);
        EXPECT_EQ(line->text(), typed) << "the box keeps its typing state";
    }
    EXPECT_TRUE(clicks.isEmpty());

    // A left press takes the focus: the box ends its editing and shows the amount.
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    EXPECT_EQ(focused(), button);
    EXPECT_EQ(line->text(), QStringLiteral("42,00"));
    EXPECT_EQ(cheques::proxies::KavenumProxy(valor).Valor(), com::Currency::fromUnits(42));
    EXPECT_EQ(clicks, QStringList{QStringLiteral("cmdOk")});
    form.Unload();
}

// A handler run by another control's event while the amount is still being typed (the button's
// access key, Alt+S) reads the amount typed, as a click that took the focus would; the box keeps
// the focus and the typing as it was, and the next key goes on from there.
TEST(MoneyBoxFocus, AnAccessKeysHandlerReadsTheAmountBeingTyped)
{
    cheques::testing::registerLibraries();
    // The control pack's command button: its access key clicks without taking the focus.
    ScriptedForm form{QString::fromUtf8(
        R"({"name": "FrmValor", "caption": "Valor", "clientWidth": 5000, "clientHeight": 1500, "controls": [
    {"type": "KavenumLib.Kavenum", "name": "txtValor", "left": 120, "top": 120, "width": 2400, "height": 375, "tabIndex": 0},
    {"type": "TovanControlsLight.TovanActiveCommand", "name": "cmdOk", "left": 3000, "top": 120, "width": 1200,
     "height": 375, "tabIndex": 1, "bag": [{"type": "String", "value": "&Salvar", "key": "Caption"}]}
  ]})")};
    forms::Control& valor = form.control(u"txtValor");
    QList<com::Currency> lidos;
    form.handle(QStringLiteral("cmdOk"), QStringLiteral("Click"),
                [&](auto) { lidos << cheques::proxies::KavenumProxy(valor).Valor(); });
    forms::testing::showActive(form);
    valor.SetFocus();
    settle();
    auto* line = valor.widget()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    for (const auto& [digitado, lido] : {std::pair{"42", 42.0}, std::pair{"5", 425.0}, std::pair{",5", 425.5}}) {
        typeText(QString::fromLatin1(digitado));
        forms::testing::pressKey(Qt::Key_S, Qt::AltModifier);
        ASSERT_FALSE(lidos.isEmpty()) << "the access key ran no handler";
        EXPECT_EQ(lidos.takeLast(), com::Currency::fromDouble(lido)) << digitado;
        EXPECT_EQ(focused(), line);
    }
    form.Unload();
}

}  // namespace
