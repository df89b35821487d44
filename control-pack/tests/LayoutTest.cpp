// The button layout over fixed text metrics: every PictPosition with Margin 0 and 4, single
// elements, unknown positions, cell sizes, the overflow error, and the access-key rule.
#include "buttons/AccessKey.h"
#include "buttons/ButtonLayout.h"

#include "com/RuntimeError.h"

#include <gtest/gtest.h>

using namespace talvex::pack;

namespace {

// Six pixels a character, thirteen pixels a line, at 15 twips a pixel.
class FixedMetrics : public TextMetrics {
public:
    // At 90 twips a character (six pixels at 15 twips a pixel), "Salvar" measures 6 × 90 = 540;
    // every text is 195 twips tall whatever it holds.
    double textWidth(const QString& text) const override { return 90.0 * text.size(); }
    double textHeight(const QString&) const override { return 195.0; }
};

// Margin and distance are in pixels (Margin 4 shows up as 60 twips); expected is in twips, read in
// the order cellSize, captionX, captionY, pictureX, pictureY.
struct LayoutCase {
    const char* name;
    const char* text;
    bool picture;
    int16_t position, margin, distance, size;
    LayoutResult expected;
};

// Passed to every call as the earlier layout; rows expecting it unchanged show which fields a case
// leaves alone, e.g. with nothing to place only cellSize follows the picture size.
const LayoutResult kPrevious{16, 1, 2, 3, 4};

// An 80 × 24 pixel button (1200 × 360 twips); "Salvar" measures 540 × 195 twips.
const LayoutCase kCases[] = {
    {"text only", "Salvar", false, CMD_Left, 0, 0, 0, {16, 330, 82, 3, 4}},
    {"text only, margin", "Salvar", false, CMD_Left, 4, 0, 0, {16, 60, 82, 3, 4}},
    {"picture only", "", true, CMD_Left, 0, 0, 0, {16, 1, 2, 480, 60}},
    {"picture only, margin", "", true, CMD_Left, 4, 0, 0, {16, 1, 2, 60, 60}},
    {"picture only, 32", "", true, CMD_Left, 0, 0, CMD_32x32, {32, 1, 2, 360, -60}},
    {"picture only, size 5", "", true, CMD_Left, 0, 0, 5, {32, 1, 2, 360, -60}},
    {"top", "Salvar", true, CMD_Top, 0, 0, 0, {16, 330, 202, 480, -38}},
    {"top, margin", "Salvar", true, CMD_Top, 4, 0, 0, {16, 330, 300, 480, 60}},
    {"bottom", "Salvar", true, CMD_Bottom, 0, 0, 0, {16, 315, -38, 480, 157}},
    {"bottom, margin", "Salvar", true, CMD_Bottom, 4, 0, 0, {16, 315, 60, 480, 255}},
    {"left", "Salvar", true, CMD_Left, 0, 0, 0, {16, 465, 82, 210, 60}},
    {"left, margin", "Salvar", true, CMD_Left, 4, 0, 0, {16, 315, 82, 60, 60}},
    {"left, distance 3", "Salvar", true, CMD_Left, 0, 3, 0, {16, 487, 82, 187, 60}},
    {"right", "Salvar", true, CMD_Right, 0, 0, 0, {16, 210, 82, 765, 60}},
    {"right, margin", "Salvar", true, CMD_Right, 4, 0, 0, {16, 60, 82, 615, 60}},
    {"unknown position keeps", "Salvar", true, 7, 0, 0, 0, kPrevious},
    {"unknown position, margin", "Salvar", true, -1, 4, 0, 0, kPrevious},
    {"nothing keeps", "", false, CMD_Left, 0, 0, 0, kPrevious},
    {"nothing, size 1", "", false, CMD_Left, 0, 0, 1, {32, 1, 2, 3, 4}},
    {"text wider than button", "Salvar e sair agora", false, CMD_Left, 0, 0, 0, {16, -255, 82, 3, 4}},
};

}  // namespace

// Worked numbers: text alone centres at (1200 − 540) / 2 = 330 and (360 − 195) / 2 = 82; a
// 16-pixel picture (240 twips) centres at 480, 60; a 32-pixel one at 360, −60; a 19-character text
// (1710 twips) starts at −255, left of the button.
TEST(ButtonLayout, PlacesPictureAndCaptionForEveryCase)
{
    FixedMetrics metrics;
    for (const LayoutCase& c : kCases) {
        LayoutInput in;
        in.widthTwips = 1200;
        in.heightTwips = 360;
        in.displayText = QString::fromUtf8(c.text);
        in.hasPicture = c.picture;
        in.pictPosition = c.position;
        in.margin = c.margin;
        in.distance = c.distance;
        in.pictSize = c.size;
        // The case name is streamed into each expectation so a failing row names itself.
        const LayoutResult r = arrangeContents(in, metrics, kPrevious);
        EXPECT_EQ(r.cellSize, c.expected.cellSize) << c.name;
        EXPECT_EQ(r.captionX, c.expected.captionX) << c.name;
        EXPECT_EQ(r.captionY, c.expected.captionY) << c.name;
        EXPECT_EQ(r.pictureX, c.expected.pictureX) << c.name;
        EXPECT_EQ(r.pictureY, c.expected.pictureY) << c.name;
    }
}

TEST(ButtonLayout, PositionOutsideSixteenBitsIsTheOverflowError)
{
    FixedMetrics metrics;
    LayoutInput in;
    in.widthTwips = 1200;
    in.heightTwips = 360;
    in.displayText = QStringLiteral("Ok");
    in.hasPicture = true;
    // 3000 pixels × 15 is 45000 twips, beyond the 32767 a signed 16-bit value holds.
    in.margin = 3000;  // 45000 twips
    try {
        arrangeContents(in, metrics, kPrevious);
        FAIL() << "no error";
    } catch (const talvex::com::RuntimeError& e) {
        EXPECT_EQ(e.number(), talvex::com::err::Overflow);
    }
    // 2184 × 15 = 32760 fits while 2185 × 15 = 32775 would not; with the text cleared the picture
    // alone sits at the margin, so pictureX is the margin in twips.
    in.margin = 2184;  // the largest margin whose product fits
    in.displayText.clear();
    EXPECT_EQ(arrangeContents(in, metrics, kPrevious).pictureX, 32760);
}

TEST(ButtonLayout, SizesALayoutDoesNotUseCannotOverflow)
{
    // A single item never uses Distance, and a layout with nothing to place uses neither.
    FixedMetrics metrics;
    struct Case {
        const char* name;
        const char* text;
        bool picture;
        int16_t margin, distance;
        LayoutResult expected;
    } cases[] = {
        {"text only, huge distance", "Salvar", false, 0, 3000, {16, 330, 82, 3, 4}},
        {"text only, margin, huge distance", "Salvar", false, 4, 30000, {16, 60, 82, 3, 4}},
        {"picture only, huge distance", "", true, 0, 3000, {16, 1, 2, 480, 60}},
        {"nothing, huge margin and distance", "", false, 3000, 3000, kPrevious},
    };
    for (const Case& c : cases) {
        LayoutInput in;
        in.widthTwips = 1200;
        in.heightTwips = 360;
        in.displayText = QString::fromUtf8(c.text);
        in.hasPicture = c.picture;
        in.margin = c.margin;
        in.distance = c.distance;
        // Catching the error turns an unexpected overflow into a failure of that row only, and the
        // loop goes on to the next case.
        try {
            EXPECT_EQ(arrangeContents(in, metrics, kPrevious), c.expected) << c.name;
        } catch (const talvex::com::RuntimeError& e) {
            ADD_FAILURE() << c.name << ": error " << e.number();
        }
    }
}

// The first ampersand takes the next character as the key, even a second ampersand, whose pair
// then shows as one; a trailing one gives an empty key, no ampersand gives no key at all, and
// later single ampersands stay in the display text.
TEST(AccessKey, FirstAmpersandMarksTheKey)
{
    struct Case {
        const char* caption;
        const char* display;
        std::optional<QString> key;
    } cases[] = {
        {"&Salvar", "Salvar", QStringLiteral("S")},
        {"Sair&", "Sair", QString()},
        {"A&&B", "A&B", QStringLiteral("&")},
        {"&", "", QString()},
        {"Novo", "Novo", std::nullopt},
        {"&Novo & Cia", "Novo & Cia", QStringLiteral("N")},
    };
    for (const Case& c : cases) {
        const CaptionKey k = parseCaption(QString::fromUtf8(c.caption));
        EXPECT_EQ(k.displayText, QString::fromUtf8(c.display)) << c.caption;
        EXPECT_EQ(k.accessKey, c.key) << c.caption;
    }
}
