/*
 * Tests PropertyBag in two ways. The first writes mixed values, including a font and a picture,
 * serialises them to JSON and reads them back. The second checks that a write whose value equals
 * its default stores nothing and removes any earlier entry.
 */
#include "com/PropertyBag.h"
#include "com/StdFont.h"

#include <gtest/gtest.h>

using namespace talvex::com;

TEST(PropertyBag, RoundTripKeepsOrderCaseAndObjects)
{
    PropertyBag bag;
    bag.write(QStringLiteral("Caption"), Variant(QStringLiteral("&Salvar")));
    bag.write(QStringLiteral("Enabled"), Variant(false));
    bag.write(QStringLiteral("Valor"), Variant(Currency::fromRaw(12345000)));
    auto font = StdFont::create(QStringLiteral("Arial"), 9.75, true);
    bag.write(QStringLiteral("Font"), Variant(ObjectRef(font)));
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    bag.write(QStringLiteral("Picture"), Variant(ObjectRef(StdPicture::fromImage(image))));

    // The bag goes through its JSON text and back, so every check below runs on the rebuilt copy,
    // not on the bag that was written.
    const PropertyBag back = PropertyBag::fromJson(bag.toJson());
    EXPECT_EQ(back.keys(), (QStringList{"Caption", "Enabled", "Valor", "Font", "Picture"}));
    // Keys are written with their case but looked up without it, so "caption" and "ENABLED" find
    // the stored entries.
    EXPECT_EQ(back.read(u"caption").toString(), QStringLiteral("&Salvar"));
    EXPECT_FALSE(back.read(u"ENABLED", Variant(true)).toBool());
    EXPECT_EQ(back.read(u"Valor").toCurrency().raw(), 12345000);
    const auto f = fontOf(back.read(u"Font"));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->sameAs(*font));
    const auto p = pictureOf(back.read(u"Picture"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->image().size(), QSize(3, 2));
    EXPECT_EQ(p->image().pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(back.read(u"Missing", Variant(17)).toLong(), 17);
}

TEST(PropertyBag, ValuesEqualToTheirDefaultAreNotStored)
{
    PropertyBag bag;
    // Variant::integer(2) and Variant(2) compare equal, so nothing is stored even though the two
    // types differ.
    bag.write(QStringLiteral("CasasDec"), Variant::integer(2), Variant(2));
    bag.write(QStringLiteral("Mascara"), Variant(QStringLiteral("x")), Variant(QString()));
    EXPECT_EQ(bag.keys(), QStringList{"Mascara"});
    // Writing the default under a differently cased key removes the "Mascara" entry written
    // before, which leaves the bag empty.
    bag.write(QStringLiteral("mascara"), Variant(QString()), Variant(QString()));
    EXPECT_TRUE(bag.isEmpty());
}
