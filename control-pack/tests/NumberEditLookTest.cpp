// How the number box looks, pixel by pixel: the number's colour by sign and state, the
// disabled look, the sunken double edge or the black outline, the drop shadow, the selection
// highlight with and without its raised edge. Also renders a sheet of the box's states to
// numberedit-states.png in the test output for review.
#include "NumberBoxHost.h"

#include "TestOutput.h"
#include "testsupport/TestHelpers.h"
#include "win/Caret.h"
#include "win/SystemColors.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::pack;
using talvex::pack::test::NumberBoxHost;
using com::Variant;

namespace {

// Inside the edges: where the number and the selection are drawn.
const QRect kTextArea(2, 2, 116, 20);

// Counts the pixels that exactly equal the colour, converted with win::toQRgb, over the inclusive
// rectangle. kTextArea covers x 2 to 117 and y 2 to 21. Callers compare with thresholds such as
// more than ten, since how many pixels a glyph fills depends on the font.
int countColour(const uc::DrawingSurface& s, const QRect& area, uint32_t colour)
{
    const QRgb want = win::toQRgb(colour);
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (s.pixel(x, y) == want) ++n;
    return n;
}

constexpr uint32_t kGreen = win::rgb(0, 160, 0);
constexpr uint32_t kBlue = win::rgb(0, 0, 200);

}  // namespace

TEST(NumberEditLook, NegativeNumbersInNegativeColorOthersInForeColor)
{
    NumberBoxHost h;
    h.set(NumberProp::ForeColor, int32_t(kBlue));
    h.set(NumberProp::NegativeColor, int32_t(kGreen));
    h.set(NumberProp::Text, QStringLiteral("-12"));
    // More than ten pixels shows the number drawn in that colour, and zero shows that the other
    // colour goes unused.
    EXPECT_GT(countColour(*h.box, kTextArea, kGreen), 10);
    EXPECT_EQ(countColour(*h.box, kTextArea, kBlue), 0);
    h.set(NumberProp::Text, QStringLiteral("12"));
    EXPECT_EQ(countColour(*h.box, kTextArea, kGreen), 0);
    EXPECT_GT(countColour(*h.box, kTextArea, kBlue), 10);
}

TEST(NumberEditLook, DisabledBoxIsGreyAndTakesNoFocus)
{
    NumberBoxHost h;
    h.set(NumberProp::NegativeColor, int32_t(kGreen));
    h.set(NumberProp::Text, QStringLiteral("-12"));
    // The box is focused first, so the checks below show that disabling it takes the focus away
    // and hides the caret.
    h.focusBox();
    h.set(NumberProp::Enabled, false);
    EXPECT_GT(countColour(*h.box, kTextArea, numbercolor::GreyText), 10);
    EXPECT_EQ(countColour(*h.box, kTextArea, kGreen), 0);
    EXPECT_FALSE(h.w()->isEnabled());
    EXPECT_FALSE(h.w()->hasFocus());
    EXPECT_FALSE(win::caretState().visible());
    // A disabled box refuses the XFocus call with InvalidCall.
    EXPECT_EQ(talvex::test::errorOf([&] { h.box->call(u"XFocus"); }), com::err::InvalidCall);
}

TEST(NumberEditLook, EdgesAndShadow)
{
    const uint32_t shadowSide = numbercolor::ButtonShadow, light = numbercolor::Light3D;
    const uint32_t face = numbercolor::ButtonFace, back = 0x80000005;
    struct Px {
        int x, y;
        uint32_t colour;
    };
    struct Case {
        const char* what;
        bool border3D, shadow;
        std::vector<Px> pixels;
    } cases[] = {
        {"sunken double edge",
         true,
         false,
         {{0, 0, shadowSide},
          {60, 0, shadowSide},
          {0, 23, shadowSide},
          {119, 0, light},
          {119, 12, light},
          {60, 23, light},
          {119, 23, light},
          {1, 1, 0},
          {1, 22, 0},
          {118, 1, face},
          {60, 22, face},
          {10, 12, back}}},
        {"black outline", false, false, {{0, 0, 0}, {119, 0, 0}, {0, 23, 0}, {119, 23, 0}, {1, 1, back}}},
        {"drop shadow",
         true,
         true,
         {{117, 12, 0x123456},
          {60, 21, 0x123456},
          {117, 2, win::syscolor::ButtonFace},
          {2, 21, win::syscolor::ButtonFace},
          {114, 0, light},
          {0, 18, shadowSide},
          {114, 18, light},
          {113, 17, face}}},
    };
    for (const Case& c : cases) {
        NumberBoxHost h;
        h.set(NumberProp::ShadowColor, int32_t(0x123456));
        h.set(NumberProp::Border3D, c.border3D);
        h.set(NumberProp::Shadow, c.shadow);
        // Every expected colour, system colours included, goes through toQRgb before the pixel is
        // compared.
        for (const Px& p : c.pixels)
            EXPECT_EQ(h.box->pixel(p.x, p.y), win::toQRgb(p.colour)) << c.what << " at " << p.x << "," << p.y;
    }
}

TEST(NumberEditLook, SelectionHighlightAndItsRaisedEdge)
{
    NumberBoxHost h;
    // A face of its own, so the edge colours cannot be taken for it.
    h.set(NumberProp::BackColor, int32_t(win::rgb(250, 250, 210)));
    h.set(NumberProp::Text, QStringLiteral("1234"));
    EXPECT_EQ(countColour(*h.box, kTextArea, numbercolor::Highlight), 0);
    h.box->SelectAll();
    EXPECT_GT(countColour(*h.box, kTextArea, numbercolor::Highlight), 50);
    EXPECT_GT(countColour(*h.box, kTextArea, numbercolor::HighlightText), 10);
    // Without Selection3D, the selection draws no edge, so no button shadow appears in the text
    // area.
    EXPECT_EQ(countColour(*h.box, kTextArea, numbercolor::ButtonShadow), 0);
    // The highlight ends under the caret, one pixel right of the number.
    EXPECT_EQ(h.box->pixel(116, 10), win::toQRgb(numbercolor::Highlight));
    EXPECT_NE(h.box->pixel(117, 10), win::toQRgb(numbercolor::Highlight));

    h.set(NumberProp::Selection3D, true);
    h.box->SelectAll();
    // With Selection3D, the pixel just past the highlight becomes the shadow side of the raised
    // edge.
    EXPECT_EQ(h.box->pixel(117, 10), win::toQRgb(numbercolor::ButtonShadow));
    EXPECT_GT(countColour(*h.box, kTextArea, numbercolor::ButtonShadow), 10);

    // A repaint keeps the selection drawn while it is in force; an arrow key ends it.
    const int fill = countColour(*h.box, kTextArea, numbercolor::Highlight);
    h.set(NumberProp::ForeColor, int32_t(win::rgb(0, 0, 90)));
    EXPECT_EQ(countColour(*h.box, kTextArea, numbercolor::Highlight), fill);
    // A Left key-down ends the selection, and the highlight disappears at once.
    h.box->core().keyDown(uc::key::vbKeyLeft, 0);
    EXPECT_EQ(countColour(*h.box, kTextArea, numbercolor::Highlight), 0);
}

TEST(NumberEditLook, SheetOfStates)
{
    struct State {
        const char* label;
        std::function<void(NumberBoxHost&)> setUp;
        // Only the designer-sample row turns this off, so its box shows the sample in place of a
        // number.
        bool userMode = true;
    };
    const std::vector<State> states = {
        {"new box", [](NumberBoxHost&) {}},
        {"12.345,67",
         [](NumberBoxHost& h) {
             h.set(NumberProp::DecMaxLength, Variant::integer(2));
             h.set(NumberProp::Text, QStringLiteral("12345.67"));
         }},
        {"negative", [](NumberBoxHost& h) { h.set(NumberProp::Text, QStringLiteral("-1234")); }},
        {"typing 12,5 (not completed)",
         [](NumberBoxHost& h) {
             h.set(NumberProp::DecMaxLength, Variant::integer(2));
             h.focusBox();
             // The keys go through the widget's own key events and the box keeps the focus, so the
             // text is left as typed, not completed.
             QTest::keyClicks(h.w(), QStringLiteral("12,5"));
         }},
        {"selected",
         [](NumberBoxHost& h) {
             h.set(NumberProp::Text, QStringLiteral("98765"));
             h.box->SelectAll();
         }},
        {"selected, Selection3D",
         [](NumberBoxHost& h) {
             h.set(NumberProp::Selection3D, true);
             h.set(NumberProp::Text, QStringLiteral("98765"));
             h.box->SelectAll();
         }},
        {"disabled",
         [](NumberBoxHost& h) {
             h.set(NumberProp::Text, QStringLiteral("-55"));
             h.set(NumberProp::Enabled, false);
         }},
        {"shadow",
         [](NumberBoxHost& h) {
             h.set(NumberProp::ShadowColor, int32_t(win::rgb(128, 128, 128)));
             h.set(NumberProp::Shadow, true);
             h.set(NumberProp::Text, QStringLiteral("321"));
         }},
        {"no 3D border",
         [](NumberBoxHost& h) {
             h.set(NumberProp::Border3D, false);
             h.set(NumberProp::Text, QStringLiteral("321"));
         }},
        {"US format, no grouping",
         [](NumberBoxHost& h) {
             h.set(NumberProp::NumberFormat, Variant::integer(USFormat));
             h.set(NumberProp::DecMaxLength, Variant::integer(2));
             h.set(NumberProp::ThSeparator, false);
             h.set(NumberProp::Text, QStringLiteral("1234.5"));
         }},
        {"designer sample", [](NumberBoxHost& h) { h.set(NumberProp::DecMaxLength, Variant::integer(2)); }, false},
    };
    const int rowHeight = 32, labelWidth = 200;
    // Each row is 32 pixels high for a 24-pixel box, with 4-pixel margins at the top and bottom;
    // the 130 pixels after the labels hold the 120-pixel box.
    QImage sheet(labelWidth + 130, rowHeight * int(states.size()) + 8, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    int y = 4;
    for (const State& s : states) {
        // Each state gets its own host, so nothing set for one row carries into the next.
        NumberBoxHost h(s.userMode);
        s.setUp(h);
        p.setPen(Qt::black);
        p.drawText(QRect(4, y, labelWidth - 8, 24), Qt::AlignVCenter, QString::fromUtf8(s.label));
        p.drawImage(labelWidth, y, h.box->image());
        y += rowHeight;
    }
    p.end();
    talvex::test::saveImage(sheet, QStringLiteral("numberedit-states.png"));
    EXPECT_FALSE(sheet.isNull());
}
