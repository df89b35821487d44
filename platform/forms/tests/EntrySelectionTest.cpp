// Typing over the value a box shows: a single-line text box, a combo box's edit and a masked box
// that the focus enters other than by a click (the form opening, Tab, Shift+Tab, Enter as Tab, a
// label's access key, a handler after a message) hold their whole text selected, so the keys
// typed replace it; a click, the window coming back and a handler that sets the focus to the box
// being typed in leave the caret where it was, and a multi-line box keeps its caret.
#include "FormsTesting.h"
#include "forms/controls/Intrinsic.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::forms;
using namespace talvex::forms::testing;

namespace {

const char* const kDesign = R"({"name": "FrmValores", "caption": "Valores", "clientWidth": 6000, "clientHeight": 3000,
  "controls": [
    {"type": "Label", "name": "lblNome", "caption": "&Nome:", "left": 120, "top": 600, "width": 900, "height": 255, "tabIndex": 1},
    {"type": "TextBox", "name": "txtNumero", "text": "1", "maxLength": 3, "left": 1080, "top": 120, "width": 900, "height": 315, "tabIndex": 0},
    {"type": "TextBox", "name": "txtNome", "text": "Fulano", "maxLength": 40, "left": 1080, "top": 600, "width": 3000, "height": 315, "tabIndex": 2},
    {"type": "ComboBox", "name": "cmbBanco", "style": 0, "text": "ALFA", "items": ["ALFA", "BETA"], "left": 1080, "top": 1080, "width": 3000, "height": 315, "tabIndex": 3},
    {"type": "MaskedEdit", "name": "mskFone", "mask": "(###)####-####", "maxLength": 14, "text": "(011)1234-5678", "left": 1080, "top": 1560, "width": 2000, "height": 315, "tabIndex": 4},
    {"type": "TextBox", "name": "txtObs", "multiLine": true, "text": "linha", "left": 1080, "top": 2040, "width": 3000, "height": 615, "tabIndex": 5},
    {"type": "CommandButton", "name": "cmdOk", "caption": "OK", "left": 4320, "top": 120, "width": 1200, "height": 375, "tabIndex": 6}
  ]})";

QString textOf(Form& form, const QString& name)
{
    Control& c = form.control(name);
    if (auto* t = dynamic_cast<TextBox*>(&c)) return t->Text();
    if (auto* cb = dynamic_cast<ComboBox*>(&c)) return cb->Text();
    return dynamic_cast<MaskedEdit&>(c).Text();
}

// A click at the far end of a box, where the caret goes after its last character.
void clickAtEnd(Control& box)
{
    QWidget* w = box.widget();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 4, w->height() / 2));
    settle();
}

// A message box that takes the activation, as the clerk's does, answered by a click.
void realMessage()
{
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        (void)QTest::qWaitForWindowActive(box, 10000);
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
    MsgBox(QStringLiteral("O nome deve ser preenchido."), vb::Exclamation, QStringLiteral("Advertência"));
}

struct Entry {
    const char* how;
    std::function<void(ScriptedForm&)> enter;  // the form is shown and active, the focus in txtNumero
    const char* box;
    const char* typed;
    const char* expected;
};

const Entry kEntries[] = {
    {"the form opening", [](ScriptedForm&) {}, "txtNumero", "756", "756"},
    {"Tab", [](ScriptedForm&) { pressKey(Qt::Key_Tab); }, "txtNome", "Ana", "Ana"},
    {"Shift+Tab",
     [](ScriptedForm&) {
         pressKey(Qt::Key_Tab);
         pressKey(Qt::Key_Tab);
         pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
     },
     "txtNome", "Ana", "Ana"},
    {"Enter as Tab, into a combo box",
     [](ScriptedForm& f) {
         f.control(u"txtNome").SetFocus();
         pressKey(Qt::Key_Return);
     },
     "cmbBanco", "BE", "BE"},
    {"Tab, into a masked box",
     [](ScriptedForm& f) {
         f.control(u"cmbBanco").SetFocus();
         pressKey(Qt::Key_Tab);
     },
     "mskFone", "021", "(021)    -"},
    {"a label's access key", [](ScriptedForm&) { pressKey(Qt::Key_N, Qt::AltModifier); }, "txtNome", "Ana", "Ana"},
    {"a handler after a message, from a button",
     [](ScriptedForm& f) {
         QTest::mouseClick(f.control(u"cmdOk").widget(), Qt::LeftButton);
         settle();
     },
     "txtNome", "Ana", "Ana"},
    {"a handler after a message, back to the box being typed in",
     [](ScriptedForm& f) {
         clickAtEnd(f.control(u"txtNome"));
         typeText("x");
         MessageBoxRecorder boxes;
         MsgBox(QStringLiteral("O nome deve ser preenchido."), vb::Exclamation, QStringLiteral("Advertência"));
         f.control(u"txtNome").SetFocus();
     },
     "txtNome", "Ana", "Ana"},
    {"a handler after a message box that took the activation",
     [](ScriptedForm& f) {
         clickAtEnd(f.control(u"txtNome"));
         realMessage();
         f.control(u"txtNome").SetFocus();
         activate(f.window());
     },
     "txtNome", "Ana", "Ana"},
    // What keeps the caret.
    {"a click", [](ScriptedForm& f) { clickAtEnd(f.control(u"txtNome")); }, "txtNome", "x", "Fulanox"},
    {"a handler setting the focus to the box being typed in",
     [](ScriptedForm& f) {
         f.handle("txtNome", "Change", [&f](auto) { f.control(u"txtNome").SetFocus(); });
         clickAtEnd(f.control(u"txtNome"));
         typeText("x");
     },
     "txtNome", "yz", "Fulanoxyz"},
    {"the window coming back",
     [](ScriptedForm& f) {
         clickAtEnd(f.control(u"txtNome"));
         QWidget other;
         other.resize(100, 100);
         activate(&other);
         activate(f.window());
     },
     "txtNome", "x", "Fulanox"},
    {"Tab, into a multi-line box",
     [](ScriptedForm& f) {
         f.control(u"mskFone").SetFocus();
         pressKey(Qt::Key_Tab);
     },
     "txtObs", "x", "xlinha"},
};

TEST(EntrySelection, KeysTypedOverAShownValueReplaceItUnlessAClickPlacedTheCaret)
{
    for (const Entry& e : kEntries) {
        SCOPED_TRACE(e.how);
        ScriptedForm form{QString::fromUtf8(kDesign)};
        form.handle("txtNome", "KeyPress", [](std::span<com::Variant> args) {
            if (args[0].toInteger() != 13) return;
            SendKeys("{TAB}");
            args[0] = com::Variant::integer(0);
        });
        form.handle("cmdOk", "Click", [&form](auto) {
            MessageBoxRecorder boxes;
            MsgBox(QStringLiteral("O nome deve ser preenchido."), vb::Exclamation, QStringLiteral("Advertência"));
            form.control(u"txtNome").SetFocus();
        });
        showActive(form);
        ASSERT_EQ(form.ActiveControl()->Name(), "txtNumero");
        e.enter(form);
        settle();
        ASSERT_EQ(form.ActiveControl()->Name(), e.box);
        typeText(QString::fromUtf8(e.typed));
        EXPECT_EQ(textOf(form, QString::fromUtf8(e.box)), QString::fromUtf8(e.expected));
        form.Unload();
        settle();
    }
}

}  // namespace
