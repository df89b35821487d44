// A form loaded from its design file: controls in design order, geometry in twips, tab order
// by tab indexes (showing a hidden tab page), Enter turned into a queued Tab by handlers, and
// got / lost focus in the runtime's order and only between controls.
#include "FormsTesting.h"
#include "forms/Geometry.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::forms;
using namespace talvex::forms::testing;

namespace {

const QString kEntry = QStringLiteral(":/forms-test/FrmEntry.json");

QString nameOf(const Control* c)
{
    if (!c) return QStringLiteral("<none>");
    return c->isArrayMember() ? QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name();
}

class FormsDesignAndFocus : public ::testing::Test {
protected:
    void TearDown() override
    {
        form.Unload();
        settle();
    }
    ScriptedForm form{kEntry};
};

TEST_F(FormsDesignAndFocus, ControlsAreCreatedInDesignOrderWithTheirDesignValues)
{
    QStringList names;
    for (Control* c : form.Controls()) names << nameOf(c);
    EXPECT_EQ(names, (QStringList{"lblNome", "txtNome", "txtObs", "cmbBanco", "dtpData", "tabDados", "lblFone",
                                  "txtFone", "chkAtivo", "chkOpcao(0)", "chkOpcao(1)", "lblInfo"}));
    EXPECT_EQ(form.Name(), "FrmEntry");
    EXPECT_EQ(form.Caption(), "Entrada de teste");
    // 6000 x 4500 twips of client area are 400 x 300 pixels.
    EXPECT_EQ(form.clientArea()->size(), QSize(400, 300));
    EXPECT_EQ(form.ScaleWidth(), 6000);

    auto& nome = form.control<TextBox>(u"txtnome");  // names ignore case
    EXPECT_EQ(nome.Text(), "Fulano");
    EXPECT_EQ(nome.MaxLength(), 40);
    EXPECT_EQ(nome.ToolTipText(), "Nome do cliente");
    EXPECT_EQ(nome.Left(), 1080);
    EXPECT_EQ(nome.widget()->geometry(), QRect(72, 8, 200, 21));

    auto& banco = form.control<ComboBox>(u"cmbBanco");
    EXPECT_EQ(banco.ListCount(), 3);
    EXPECT_EQ(banco.ItemData(1), 20);
    EXPECT_EQ(banco.ListIndex(), -1);
    EXPECT_EQ(banco.Text(), "");
    EXPECT_EQ(form.control<DTPicker>(u"dtpData").date(), QDate::currentDate());
    EXPECT_EQ(form.control<CheckBox>(u"chkAtivo").Value(), 1);

    // A control on a tab page sits inside that page, positioned from the tab control's corner.
    auto& fone = form.control(u"txtFone");
    EXPECT_EQ(fone.Container(), &form.control(u"tabDados"));
    EXPECT_EQ(fone.widget()->geometry().topLeft(), QPoint(56, 32));

    const auto opcoes = form.controlArray(u"chkOpcao");
    ASSERT_EQ(opcoes.size(), 2u);
    EXPECT_EQ(opcoes[1]->Index(), 1);
    EXPECT_EQ(form.control<CheckBox>(u"chkOpcao", 1).Caption(), "Dois");

    // A label's access key leads to the next control in tab order.
    auto* label = qobject_cast<QLabel*>(form.control(u"lblNome").widget());
    EXPECT_EQ(label->buddy(), nome.widget());

    EXPECT_THROW(form.control(u"naoExiste"), com::RuntimeError);
    EXPECT_THROW(form.control<TextBox>(u"cmbBanco"), com::RuntimeError);
}

TEST_F(FormsDesignAndFocus, TabWalksTheTabIndexesAndShowsTheHiddenPage)
{
    showActive(form);
    EXPECT_EQ(nameOf(form.ActiveControl()), "txtNome");
    auto& tab = form.control<SSTab>(u"tabDados");
    EXPECT_EQ(tab.Tab(), 0);

    QStringList walked;
    for (int i = 0; i < 8; ++i) {
        pressKey(Qt::Key_Tab);
        walked << nameOf(form.ActiveControl());
        if (walked.back() == "txtFone") {
            EXPECT_EQ(tab.Tab(), 1);  // the page of the control came to the front
            EXPECT_TRUE(form.control(u"txtFone").widget()->isVisible());
            EXPECT_EQ(Control::of(focused()), &form.control(u"txtFone"));
        }
    }
    EXPECT_EQ(walked, (QStringList{"cmbBanco", "dtpData", "txtObs", "txtFone", "chkAtivo", "chkOpcao(0)", "chkOpcao(1)",
                                   "txtNome"}));

    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(nameOf(form.ActiveControl()), "chkOpcao(1)");

    // Disabled and invisible controls are passed over.
    form.control(u"cmbBanco").setEnabled(false);
    form.control(u"dtpData").setVisible(false);
    form.control(u"txtNome").SetFocus();
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(nameOf(form.ActiveControl()), "txtObs");
}

TEST_F(FormsDesignAndFocus, EnterMovesOnThroughAQueuedTabWithoutInsertingAnything)
{
    int enters = 0;
    for (const char* name : {"txtNome", "txtObs", "cmbBanco", "dtpData"}) {
        form.handle(QString::fromLatin1(name), "KeyPress", [&](std::span<com::Variant> args) {
            if (args[0].toInteger() == 13) {
                ++enters;
                SendKeys("{TAB}");
                args[0] = com::Variant::integer(0);
            }
        });
    }
    showActive(form);
    const QDate today = QDate::currentDate();

    pressKey(Qt::Key_Return);
    EXPECT_EQ(nameOf(form.ActiveControl()), "cmbBanco");
    EXPECT_EQ(form.control<TextBox>(u"txtNome").Text(), "Fulano");

    typeText("ZE");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(nameOf(form.ActiveControl()), "dtpData");
    auto& banco = form.control<ComboBox>(u"cmbBanco");
    EXPECT_EQ(banco.ListCount(), 3);  // Enter added no item
    EXPECT_EQ(banco.Text(), "ZE");
    EXPECT_EQ(banco.ListIndex(), -1);

    pressKey(Qt::Key_Return);
    EXPECT_EQ(nameOf(form.ActiveControl()), "txtObs");
    EXPECT_EQ(form.control<DTPicker>(u"dtpData").date(), today);

    typeText("abc");
    pressKey(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(nameOf(form.ActiveControl()), "txtFone");
    EXPECT_EQ(form.control<TextBox>(u"txtObs").Text(), "abc");  // no line break went in
    EXPECT_EQ(enters, 4);
}

TEST_F(FormsDesignAndFocus, LostFocusThenGotFocusOnlyBetweenControls)
{
    QStringList log;
    for (const char* name : {"txtNome", "cmbBanco", "dtpData"})
        for (const char* event : {"GotFocus", "LostFocus"})
            form.handle(
                QString::fromLatin1(name), QString::fromLatin1(event),
                [&log, name, event](std::span<com::Variant>) { log << QStringLiteral("%1.%2").arg(name, event); });
    showActive(form);
    EXPECT_EQ(log, QStringList{"txtNome.GotFocus"});
    log.clear();

    pressKey(Qt::Key_Tab);
    EXPECT_EQ(log, (QStringList{"txtNome.LostFocus", "cmbBanco.GotFocus"}));
    log.clear();

    // Another window becomes active and the form comes back: nothing is raised.
    QWidget other;
    other.resize(100, 100);
    activate(&other);
    EXPECT_FALSE(form.isActiveWindow());
    EXPECT_EQ(nameOf(form.ActiveControl()), "cmbBanco");  // it stays while the form is inactive
    activate(form.window());
    EXPECT_TRUE(log.isEmpty()) << log.join(u',').toStdString();

    // The drop-down list opens and closes: nothing either.
    auto* combo = form.control<ComboBox>(u"cmbBanco").comboWidget();
    combo->showPopup();
    settle();
    combo->hidePopup();
    settle();
    EXPECT_TRUE(log.isEmpty()) << log.join(u',').toStdString();
    EXPECT_EQ(nameOf(form.ActiveControl()), "cmbBanco");

    // SetFocus from code raises the same pair.
    form.control(u"txtNome").SetFocus();
    EXPECT_EQ(log, (QStringList{"cmbBanco.LostFocus", "txtNome.GotFocus"}));
}

TEST_F(FormsDesignAndFocus, AFocusMoveMadeByALostFocusHandlerStands)
{
    // The remarks of an entry form send the clerk to Save, wherever Tab was going.
    form.handle("txtNome", "LostFocus", [this](std::span<com::Variant>) { form.control(u"dtpData").SetFocus(); });
    QStringList got;
    for (const char* name : {"cmbBanco", "dtpData"})
        form.handle(QString::fromLatin1(name), "GotFocus", [&got, name](std::span<com::Variant>) { got << name; });
    showActive(form);
    pressKey(Qt::Key_Tab);
    settle();
    EXPECT_EQ(nameOf(form.ActiveControl()), "dtpData");
    EXPECT_EQ(nameOf(Control::of(QApplication::focusWidget())), "dtpData");
    EXPECT_EQ(got, QStringList{"dtpData"});
    // And the next Tab goes on from there.
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(nameOf(form.ActiveControl()), "txtObs");
}

}  // namespace
