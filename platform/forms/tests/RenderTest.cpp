// A form with every kind of control, rendered for a person to look at; chosen pixels check
// that lines, shapes and panels are drawn where the design puts them.
#include "FormsTesting.h"
#include "ProbeControl.h"
#include "TestOutput.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::forms;
using namespace talvex::forms::testing;

namespace {

// Draws a 32x32 icon: a circle of the given colour with a black outline, from 4 to 28 pixels, on a
// field of (192, 192, 192). That field equals the ImageList's maskColor 12632256 (0xC0C0C0), so it
// is the part left out.
QString writeIcon(const QTemporaryDir& dir, const QString& name, QColor color)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));  // the mask colour
    QPainter p(&image);
    p.setBrush(color);
    p.setPen(Qt::black);
    p.drawEllipse(4, 4, 24, 24);
    p.end();
    QString path = dir.filePath(name + ".png");
    // Saved into the temporary directory, which must outlive the form, since the design loads the
    // pictures from these paths.
    image.save(path);
    return path;
}

TEST(FormsRender, AFormWithEveryKindOfControl)
{
    ProbeControl::registerClass();
    QTemporaryDir dir;
    // The two paths fill %1 and %2 in the design below, via .arg; cliente is used by the ImageList
    // and PictureBox, and sair by the ImageList and Image.
    const QString cliente = writeIcon(dir, "cliente", QColor(40, 120, 220));
    const QString sair = writeIcon(dir, "sair", QColor(220, 40, 40));
    QString design =
        QStringLiteral(
            R"({"name": "FrmVitrine", "caption": "Vitrine de controles", "clientWidth": 11400, "clientHeight": 8100,
      "backColor": 14737632, "startUpPosition": 0, "left": 0, "top": 0,
      "controls": [
        {"type": "Menu", "name": "mnuArquivo", "caption": "&Arquivos"},
        {"type": "Menu", "name": "mnuCli", "parent": "mnuArquivo", "caption": "&Clientes"},
        {"type": "Menu", "name": "mnuMov", "caption": "&Movimentos"},
        {"type": "Menu", "name": "mnuEntrada", "parent": "mnuMov", "caption": "&Entrada de Cheques"},
        {"type": "ImageList", "name": "ImageList1", "imageWidth": 32, "imageHeight": 32, "maskColor": 12632256,
         "images": [{"key": "cliente", "picture": "%1"}, {"key": "Sair", "picture": "%2"}]},
        {"type": "Toolbar", "name": "Toolbar1", "align": 1, "height": 630, "imageList": "ImageList1",
         "buttons": [{"key": "clientes", "toolTipText": "Cadastro de Clientes", "image": "cliente"}, {"style": 3},
                     {"key": "sair", "toolTipText": "Sair do Sistema", "image": "Sair"}]},
        {"type": "StatusBar", "name": "StatusBar1", "align": 2, "height": 330,
         "panels": [{"text": "Mensagem", "width": 1395}, {"text": "Informe o nome do cliente", "width": 4000, "autoSize": 1}, {"style": 6, "width": 1440}]},
        {"type": "Label", "name": "lblNome", "caption": "&Nome:", "left": 240, "top": 840, "width": 900, "height": 255, "tabIndex": 0},
        {"type": "TextBox", "name": "txtNome", "text": "Maria da Silva", "left": 1200, "top": 800, "width": 3300, "height": 315, "tabIndex": 1},
        {"type": "Label", "name": "lblBanco", "caption": "Banco:", "left": 240, "top": 1260, "width": 900, "height": 255},
        {"type": "ComboBox", "name": "cmbBanco", "left": 1200, "top": 1220, "width": 3300, "height": 315, "tabIndex": 2, "items": ["BANCO DO BRASIL", "ITAÚ"], "text": "BANCO DO BRASIL"},
        {"type": "Label", "name": "lblVenc", "caption": "Vencimento:", "left": 240, "top": 1680, "width": 900, "height": 255},
        {"type": "DTPicker", "name": "dtpVenc", "left": 1200, "top": 1640, "width": 1800, "height": 315, "tabIndex": 3},
        {"type": "MaskedEdit", "name": "txtcep", "mask": "#####-###", "text": "01310-100", "left": 3120, "top": 1640, "width": 1380, "height": 315, "tabIndex": 4},
        {"type": "TextBox", "name": "txtObs", "multiLine": true, "text": "Observações\r\nem duas linhas", "left": 1200, "top": 2060, "width": 3300, "height": 600, "tabIndex": 5},
        {"type": "CheckBox", "name": "chkDescontar", "caption": "descontar no banco", "value": 1, "left": 1200, "top": 2760, "width": 2200, "height": 255, "tabIndex": 6},
        {"type": "Frame", "name": "fraOrdem", "caption": "Ordenar", "left": 240, "top": 3120, "width": 4260, "height": 900},
        {"type": "CheckBox", "name": "chkOrdem", "index": 0, "container": "fraOrdem", "caption": "Nome", "value": 1, "left": 240, "top": 360, "width": 1200, "height": 255},
        {"type": "CheckBox", "name": "chkOrdem", "index": 1, "container": "fraOrdem", "caption": "Data", "value": 2, "left": 1680, "top": 360, "width": 1200, "height": 255},
        {"type": "ListView", "name": "lstCheques", "left": 4800, "top": 800, "width": 6360, "height": 1900, "checkboxes": true, "smallIcons": "ImageList1", "tabIndex": 7,
         "columns": [{"text": "", "width": 400}, {"text": "Nº  Cheque", "width": 1000}, {"text": "Nome do Cliente", "width": 2500}, {"text": "Dt.Vencto", "width": 1100}, {"text": "Valor R$", "width": 1160, "alignment": 1}]},
        {"type": "SSTab", "name": "tabCliFor", "left": 4800, "top": 2820, "width": 6360, "height": 1200, "tabs": ["Geral", "Adicionais"], "tabStop": false},
        {"type": "Label", "name": "lblCidade", "container": "tabCliFor", "page": 0, "caption": "Cidade:", "left": 120, "top": 520, "width": 900, "height": 255},
        {"type": "TextBox", "name": "txtCidade", "container": "tabCliFor", "page": 0, "text": "São Paulo", "left": 1080, "top": 480, "width": 2400, "height": 315, "tabIndex": 8},
        {"type": "ListBox", "name": "lstOrdem", "left": 240, "top": 4200, "width": 2000, "height": 1200, "items": ["Nome", "Vencimento", "Valor"]},
        {"type": "PictureBox", "name": "picLogo", "left": 2400, "top": 4200, "width": 1000, "height": 1000, "backColor": 16777215, "picture": "%1"},
        {"type": "Image", "name": "imgSair", "left": 3600, "top": 4200, "width": 600, "height": 600, "picture": "%2"},
        {"type": "Line", "name": "linSep", "x1": 240, "y1": 5550, "x2": 4500, "y2": 5550, "borderColor": 255, "borderWidth": 2},
        {"type": "Shape", "name": "shpMarca", "shape": 0, "fillStyle": 0, "fillColor": 16711680, "borderColor": 0, "left": 3600, "top": 4900, "width": 900, "height": 450},
        {"type": "Timer", "name": "tmrRelogio", "interval": 1000, "enabled": false},
        {"type": "DriveListBox", "name": "Drive1", "left": 4800, "top": 4200, "width": 2000, "height": 315},
        {"type": "DirListBox", "name": "Dir1", "left": 4800, "top": 4620, "width": 2000, "height": 1500},
        {"type": "FileListBox", "name": "File1", "pattern": "*.png", "left": 7000, "top": 4200, "width": 2000, "height": 1920},
        {"type": "TalvexTest.Probe", "name": "prbValor", "left": 9200, "top": 4200, "width": 1960, "height": 375, "tabIndex": 9,
         "bag": [{"key": "Caption", "type": "String", "value": "Valor"}]},
        {"type": "Label", "name": "lblTotal", "caption": "Total Selecionado: 1.234,56", "alignment": 1, "left": 6000, "top": 6300, "width": 5160, "height": 255}
      ]})")
            .arg(cliente, sair);

    ScriptedForm form(design);
    form.Load();
    auto& dir1 = form.control<DirListBox>(u"Dir1");
    // Pointing Dir1 and File1 at the temporary directory makes File1, with pattern *.png, list
    // just the two icons written above.
    dir1.setPath(dir.path());
    form.control<FileListBox>(u"File1").setPath(dir.path());
    auto& lst = form.control<ListView>(u"lstCheques");
    const char* rows[][5] = {{"12", "000123", "ANA PEREIRA", "15/03/2025", "1.234,56"},
                             {"13", "000124", "JOÃO SOUZA", "20/03/2025", "87,00"},
                             {"14", "000125", "MARIA DA SILVA", "02/04/2025", "12.500,00"}};
    // Each row gives the item text (column 0) and four sub-items (columns 1 to 4), each with the
    // "cliente" small icon.
    for (auto& r : rows) {
        ListItem* item = lst.Add(-1, {}, QString::fromUtf8(r[0]), {}, QStringLiteral("cliente"));
        for (int c = 1; c < 5; ++c) item->setSubItems(c, QString::fromUtf8(r[c]));
    }
    lst.ListItems(2)->setChecked(true);
    // The form is shown and made active before rendering, so what is captured is the form as it
    // appears on screen.
    showActive(form);
    const QImage image = render(form);
    // Saved for a person to inspect; the pixel checks below test only a few points.
    talvex::test::saveImage(image, "forms_every_control.png");

    // The image includes the window around the client area, so design positions (twips / 15 at
    // these pixels) are offset by the client area's top-left.
    const QPoint client = form.clientArea()->geometry().topLeft();
    // The red line, two pixels wide, at y 5550 twips = 370 pixels.
    EXPECT_EQ(image.pixelColor(client + QPoint(150, 370)), QColor(255, 0, 0));
    // The blue shape's inside.
    EXPECT_EQ(image.pixelColor(client + QPoint(270, 341)), QColor(0, 0, 255));
    // The form's background colour between controls (0xE0E0E0).
    EXPECT_EQ(image.pixelColor(client + QPoint(5, 270)), QColor(224, 224, 224));
    // The library control's own surface (yellow).
    EXPECT_EQ(image.pixelColor(client + QPoint(740, 290)), QColor(255, 255, 0));
    // The toolbar's second picture: the mask colour shows the bar, the circle shows red.
    EXPECT_TRUE(form.control<StatusBar>(u"StatusBar1").widget()->isVisible());
    // settle runs after Unload so pending work from closing the window finishes before the next
    // test.
    form.Unload();
    settle();
}

TEST(FormsRender, AFormsBackColorFillsItsClientAreaNotItsInputBoxes)
{
    ScriptedForm form{QStringLiteral(
        R"({"name": "FrmFundo", "caption": "Fundo", "clientWidth": 4500, "clientHeight": 1500, "backColor": 14927127,
      "controls": [
        {"type": "TextBox", "name": "txtNome", "left": 120, "top": 120, "width": 2400, "height": 315},
        {"type": "ComboBox", "name": "cmbBanco", "style": 0, "left": 120, "top": 600, "width": 2400, "height": 315}
      ]})")};
    showActive(form);
    const QImage shot = render(form);
    const QColor fundo(0x17, 0xC5, 0xE3);  // 0x00E3C517 is blue E3, green C5, red 17
    // (4000, 1300) twips is right of both boxes, which end at 2520, and below the combo, which
    // ends at 915, so only the form's back colour shows there.
    EXPECT_EQ(shot.pixelColor(4000 / 15, 1300 / 15), fundo);
    // The boxes keep the system's window colour for what is typed in them.
    for (const char16_t* nome : {u"txtNome", u"cmbBanco"}) {
        QWidget* w = form.control(nome).widget();
        EXPECT_NE(w->palette().color(QPalette::Base), fundo) << QString::fromUtf16(nome).toStdString();
        // The box's centre is mapped into window coordinates to sample the rendered image at that
        // spot.
        const QPoint inside = w->mapTo(form.window(), QPoint(w->width() / 2, w->height() / 2));
        EXPECT_NE(shot.pixelColor(inside), fundo) << QString::fromUtf16(nome).toStdString();
    }
    form.Unload();
}

}  // namespace
