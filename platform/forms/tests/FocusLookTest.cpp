// Every control that takes the focus shows it: each renders differently with the focus than
// without, whether the focus came by a click, by Tab or from the program.
#include "FormsTesting.h"
#include "TestOutput.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::forms;
using namespace talvex::forms::testing;

namespace {

const char* kFocusFormDesign = R"({"name": "FrmFoco", "caption": "Foco", "clientWidth": 7200, "clientHeight": 4200,
  "controls": [
    {"type": "TextBox", "name": "txtNome", "text": "ANA", "left": 120, "top": 120, "width": 3000, "height": 315, "tabIndex": 0},
    {"type": "CheckBox", "name": "chkdescontar", "caption": "descontar no banco", "value": 1, "backColor": 8438015,
     "left": 120, "top": 600, "width": 2400, "height": 255, "tabIndex": 1},
    {"type": "CheckBox", "name": "chkmostrar", "caption": "Mostrar datas entre:", "backColor": 8438015,
     "left": 2640, "top": 600, "width": 2400, "height": 255, "tabIndex": 2},
    {"type": "ComboBox", "name": "txtbanco", "style": 0, "items": ["BRADESCO", "ITAU"], "left": 120, "top": 1000, "width": 3000, "height": 315, "tabIndex": 3},
    {"type": "ComboBox", "name": "cmbOrdem", "style": 2, "items": ["Nome", "Data"], "left": 3240, "top": 1000, "width": 2000, "height": 315, "tabIndex": 4},
    {"type": "DTPicker", "name": "txtinicio", "left": 120, "top": 1440, "width": 1800, "height": 315, "tabIndex": 5},
    {"type": "MaskedEdit", "name": "txtcep", "mask": "#####-###", "left": 2040, "top": 1440, "width": 1500, "height": 315, "tabIndex": 6},
    {"type": "ListBox", "name": "lstOrdem", "items": ["Nome", "Vencimento"], "left": 120, "top": 1900, "width": 2000, "height": 900, "tabIndex": 7},
    {"type": "ListView", "name": "lstCheques", "checkboxes": true, "gridLines": true, "left": 2280, "top": 1900, "width": 4800, "height": 1500, "tabIndex": 8,
     "columns": [{"text": "", "width": 400}, {"text": "Nome do Cliente", "width": 2500}]}
  ]})";

TEST(FocusLook, EveryControlThatTakesTheFocusShowsIt)
{
    ScriptedForm form{QString::fromUtf8(kFocusFormDesign)};
    showActive(form);
    form.control<ListView>(u"lstCheques").Add(-1, {}, QStringLiteral("11"))->setSubItems(1, QStringLiteral("ANA"));
    settle();
    const char16_t* names[] = {u"chkdescontar", u"chkmostrar", u"txtbanco", u"cmbOrdem",
                               u"txtinicio",    u"txtcep",     u"lstOrdem", u"lstCheques"};
    // Each control with and without the focus, the focus given by the program and by a click
    // (a click may change the value too, so that look is compared once the focus has gone).
    QImage sheet(4 * 220, int(std::size(names)) * 80, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    const auto focusElsewhere = [&] {
        form.control(u"txtNome").SetFocus();
        settle();
    };
    int row = 0;
    for (const char16_t* name : names) {
        Control& c = form.control(name);
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        focusElsewhere();
        const QImage without = c.widget()->grab().toImage();
        c.SetFocus();
        settle();
        const QImage byProgram = c.widget()->grab().toImage();
        EXPECT_NE(byProgram, without) << "no focus shown when the program gives it";
        focusElsewhere();
        QTest::mouseClick(c.focusWidget(), Qt::LeftButton, {}, QPoint(6, 6));
        settle();
        // A click on a drop-down list opens it; Escape closes it and leaves the focus there.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
            settle();
        }
        ASSERT_EQ(Control::of(QApplication::focusWidget()), &c);
        const QImage byClick = c.widget()->grab().toImage();
        focusElsewhere();
        const QImage afterClick = c.widget()->grab().toImage();
        EXPECT_NE(byClick, afterClick) << "no focus shown after a click";
        int column = 0;
        for (const QImage* image : {&without, &byProgram, &byClick, &afterClick})
            painter.drawImage(220 * column++, row * 80, *image);
        ++row;
    }
    painter.end();
    test::saveImage(sheet, "focus-on-every-control.png");
    form.Unload();
    settle();
}

}  // namespace
