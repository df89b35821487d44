// How the masked text box looks: the sunken double edge, the black outline, the drop shadow,
// the selection box flat and raised, the design-time picture, and a sheet of the box's states
// rendered for review.
#include "TextEditHost.h"

#include "win/SystemColors.h"

#include <QGridLayout>
#include <QLabel>
#include <gtest/gtest.h>

#include "testsupport/TestOutput.h"

using namespace talvex;
using namespace talvex::pack;
using talvex::pack::test::TextEditHost;

namespace {

// The expected colours are system-colour codes and plain RGB values, and both go through
// win::toQRgb in the same way as the box's pixels before they are compared.
constexpr uint32_t kWindow = 0x80000005;
constexpr uint32_t kButtonFace = 0x8000000F;
constexpr uint32_t kButtonShadow = 0x80000010;
constexpr uint32_t kHighlight = 0x8000000D;
constexpr uint32_t kHighlight3D = 0x80000014;
constexpr uint32_t kBlack = 0;
constexpr uint32_t kShadowColour = 0x808080;

// One expected pixel: a point in the box's own pixel coordinates and the colour code that must be
// there.
struct Px {
    int x, y;
    uint32_t colour;
};

// Every listed pixel is checked, because EXPECT_EQ does not stop at a mismatch; each failure names
// the look and the point, so a broken edge is told apart from a broken face.
void expectPixels(const TovanTextEdit& box, const std::vector<Px>& pixels, const char* what)
{
    for (const Px& p : pixels)
        EXPECT_EQ(box.pixel(p.x, p.y), win::toQRgb(p.colour)) << what << " at " << p.x << "," << p.y;
}

}  // namespace

TEST(TextEditLook, EdgesFaceAndShadow)
{
    // 120 × 21 pixels; the text is short, so the right part of the face is bare.
    TextEditHost h;
    h.box->put(u"Text", QStringLiteral("ab"));
    // The outer ring is button shadow on the top and left and 3D highlight on the right and
    // bottom; the ring inside it is black on the top and left and button face on the right and
    // bottom; (100, 10) lies past the short text on the window-coloured face.
    expectPixels(*h.box,
                 {{0, 0, kButtonShadow},
                  {60, 0, kButtonShadow},
                  {0, 20, kButtonShadow},  // the left line runs down to the bottom corner
                  {119, 0, kHighlight3D},
                  {119, 10, kHighlight3D},
                  {60, 20, kHighlight3D},
                  {119, 20, kHighlight3D},
                  {1, 1, kBlack},
                  {60, 1, kBlack},
                  {1, 19, kBlack},
                  {118, 10, kButtonFace},
                  {60, 19, kButtonFace},
                  {100, 10, kWindow}},
                 "sunken edge");

    // With Border3D off, the outer ring is black and the window colour reaches the ring inside it,
    // from (1, 1) to (118, 19).
    h.box->put(u"Border3D", false);
    expectPixels(*h.box, {{0, 0, kBlack}, {119, 20, kBlack}, {0, 20, kBlack}, {1, 1, kWindow}, {118, 19, kWindow}},
                 "black outline");

    h.box->put(u"Border3D", true);
    h.box->put(u"ShadowColor", int32_t(kShadowColour));
    // Border3D is set back first, so the shadow is checked with the sunken edge around the
    // narrowed face.
    h.box->put(u"Shadow", true);
    // The face is 5 pixels narrower and lower; the shadow fills what lies beyond, from (5, 5).
    expectPixels(*h.box,
                 {{114, 0, kHighlight3D},
                  {114, 15, kHighlight3D},
                  {0, 15, kButtonShadow},
                  {117, 18, kShadowColour},
                  {117, 6, kShadowColour},
                  {6, 18, kShadowColour},
                  {100, 10, kWindow}},
                 "drop shadow");
}

TEST(TextEditLook, TheSelectionBoxFlatAndRaised)
{
    // A selection over empty places: the box shows no glyph inside it.
    TextEditHost h(QStringLiteral("9999"));
    // The host's mask is "9999", so typing "1" leaves three empty places after it for the
    // selection to cover.
    h.box->put(u"Text", QStringLiteral("1"));
    // The selection box's corners, in twips and then in pixels.
    const double left = h.box->TextWidth(QStringLiteral("1")) + 3 * 15;
    const double right = left + h.box->TextWidth(QStringLiteral("   ")) - 15;
    const int x1 = h.box->toPixelX(left), x2 = h.box->toPixelX(right);
    // The bottom edge is the height of "M" plus 2 * 15 twips, converted the same way as the sides.
    const int y2 = h.box->toPixelY(h.box->TextHeight(QStringLiteral("M")) + 2 * 15);
    // Selects three places from place 1, the empty places after "1".
    h.box->SetSelectedText(1, 3);
    expectPixels(*h.box, {{x1, 3, kHighlight}, {x2, y2, kHighlight}, {(x1 + x2) / 2, 8, kHighlight}}, "flat selection");
    // A repaint never shows the selection; the selection itself stays.
    h.box->put(u"BackColor", int32_t(kWindow));
    expectPixels(*h.box, {{(x1 + x2) / 2, 8, kWindow}}, "after a repaint");
    // The core still reports the three selected places, even though the repaint no longer shows
    // them.
    EXPECT_EQ(h.box->core().selLength(), 3);

    h.box->put(u"Selection3D", true);
    // The selection is drawn again because the repaint from the earlier property change left none
    // on screen.
    h.box->SetSelectedText(1, 3);
    // A raised selection fills with button face, has a 3D-highlight line one pixel left of x1, and
    // has a shadow line one pixel right of x2 and one pixel below y2.
    expectPixels(*h.box,
                 {{(x1 + x2) / 2, 8, kButtonFace},
                  {x1 - 1, 3, kHighlight3D},
                  {x1 - 1, 8, kHighlight3D},
                  {x2 + 1, 8, kButtonShadow},
                  {(x1 + x2) / 2, y2 + 1, kButtonShadow}},
                 "raised selection");
}

TEST(TextEditLook, DesignTimePicture)
{
    // A mask shorter than the length is padded with X to 8; a mask longer than 8 comes back whole.
    EXPECT_EQ(designPicture(QStringLiteral("(##)"), 8, false, QString()), QStringLiteral("(##)XXXX"));
    EXPECT_EQ(designPicture(QStringLiteral("##/##/####"), 8, false, QString()), QStringLiteral("##/##/####"));
    // With no mask, the picture is the length's count of X.
    EXPECT_EQ(designPicture(QString(), 5, false, QString()), QStringLiteral("XXXXX"));
    // With the flag set, the picture is the fill character repeated to the length and the mask is
    // ignored; with no fill character, it is blanks.
    EXPECT_EQ(designPicture(QStringLiteral("##"), 4, true, QStringLiteral("0")), QStringLiteral("0000"));
    EXPECT_EQ(designPicture(QString(), 3, true, QString()), QStringLiteral("   "));
}

TEST(TextEditLook, SheetOfStates)
{
    QWidget sheet;
    // A grey background makes the box edges stand out in the saved picture.
    sheet.setStyleSheet(QStringLiteral("background: #c0c0c0"));
    auto* grid = new QGridLayout(&sheet);
    // boxes is declared after sites, so at the end of the scope each box is destroyed before the
    // site that hosts it.
    std::vector<std::unique_ptr<uc::StandaloneSite>> sites;
    std::vector<std::shared_ptr<TovanTextEdit>> boxes;
    auto place = [&](const QString& label, const std::function<void(TovanTextEdit&, uc::StandaloneSite&)>& setUp) {
        // The row index is taken before the box is pushed, so the label and the cell of one call
        // share a row.
        const int row = static_cast<int>(boxes.size());
        grid->addWidget(new QLabel(label), row, 0);
        auto* cell = new QWidget;
        cell->setFixedSize(150, 28);
        grid->addWidget(cell, row, 1);
        sites.push_back(std::make_unique<uc::StandaloneSite>(cell));
        auto box = std::make_shared<TovanTextEdit>();
        sites.back()->host(*box);
        box->initNew();
        box->widget()->setGeometry(0, 0, 140, 26);
        // The text is cleared so that each row shows only what its own setUp assigns.
        box->setProperty(TextEditProp::Text, QString());
        setUp(*box, *sites.back());
        boxes.push_back(box);
    };
    place(QStringLiteral("mask ##/##/####, empty"),
          [](TovanTextEdit& b, auto&) { b.setProperty(TextEditProp::Mask, QStringLiteral("##/##/####")); });
    place(QStringLiteral("typed 12345678"), [](TovanTextEdit& b, auto&) {
        b.setProperty(TextEditProp::Mask, QStringLiteral("##/##/####"));
        b.setProperty(TextEditProp::Text, QStringLiteral("12345678"));
    });
    place(QStringLiteral("selection"), [](TovanTextEdit& b, auto&) {
        b.setProperty(TextEditProp::Text, QStringLiteral("Cheque 0042"));
        b.SetSelectedText(0, 6);
    });
    place(QStringLiteral("raised selection"), [](TovanTextEdit& b, auto&) {
        b.setProperty(TextEditProp::Selection3D, true);
        b.setProperty(TextEditProp::Text, QStringLiteral("Cheque 0042"));
        b.SetSelectedText(7, 4);
    });
    place(QStringLiteral("disabled"), [](TovanTextEdit& b, auto&) {
        b.setProperty(TextEditProp::Text, QStringLiteral("(011) 5555-0100"));
        b.setProperty(TextEditProp::Enabled, false);
    });
    place(QStringLiteral("drop shadow"), [](TovanTextEdit& b, auto&) {
        b.setProperty(TextEditProp::ShadowColor, int32_t(kShadowColour));
        b.setProperty(TextEditProp::Shadow, true);
        b.setProperty(TextEditProp::Text, QStringLiteral("Shadow"));
    });
    place(QStringLiteral("black outline"), [](TovanTextEdit& b, auto&) {
        b.setProperty(TextEditProp::Border3D, false);
        b.setProperty(TextEditProp::Text, QStringLiteral("Flat"));
    });
    place(QStringLiteral("left fill with 0"), [](TovanTextEdit& b, auto&) {
        b.setProperty(TextEditProp::MaxLength, int32_t{8});
        b.setProperty(TextEditProp::FillChar, QStringLiteral("0"));
        b.setProperty(TextEditProp::Text, QStringLiteral("42"));
        b.setProperty(TextEditProp::TextStyle, int32_t{3});
    });
    // With userMode off, the box is at design time; its mask and length match the first
    // designPicture case, so this row should show "(##)XXXX".
    place(QStringLiteral("design time, mask (##)"), [](TovanTextEdit& b, uc::StandaloneSite& site) {
        site.userMode = false;
        b.setProperty(TextEditProp::MaxLength, int32_t{8});
        b.setProperty(TextEditProp::Mask, QStringLiteral("(##)"));
    });
    sheet.show();
    (void)QTest::qWaitForWindowExposed(&sheet);
    QApplication::processEvents();
    // The selections are painted over the picture the showing drew.
    boxes[2]->SetSelectedText(0, 6);
    boxes[3]->SetSelectedText(7, 4);
    QApplication::processEvents();
    const QImage shot = sheet.grab().toImage();
    // The shot is saved for viewing by eye.
    talvex::test::saveImage(shot, QStringLiteral("control-pack-textedit-states.png"));
    // Each box shows its sunken edge, except the one with the black outline.
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Each box's top-left corner is mapped into sheet coordinates; row 6 is the black-outline
        // box, the seventh placed.
        const QPoint corner = boxes[i]->widget()->mapTo(&sheet, QPoint(0, 0));
        EXPECT_EQ(shot.pixel(corner), win::toQRgb(i == 6 ? kBlack : kButtonShadow)) << i;
    }
    // Every box is terminated while its site still exists.
    for (auto& b : boxes) b->terminate();
}
