// The box's saved properties: a new box stores only what differs from the defaults, and a
// box loaded from a bag has them back.
#include "Kavenum.h"
#include "KavenumIdentity.h"

#include "usercontrol/testing/StandaloneSite.h"

#include "Printers.h"
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace talvex::com;
using kavenum::Kavenum;
namespace id = kavenum::id;

namespace {

// Hosts one box on a plain form through StandaloneSite. Members are destroyed in reverse order:
// the site, then the box, then the form.
struct Hosted {
    QWidget form;
    std::shared_ptr<Kavenum> box = std::make_shared<Kavenum>();
    talvex::uc::StandaloneSite site{&form};  // terminates the box before the box goes
    // Hosting happens in the constructor, so each test starts with the box sited on the form but
    // not yet shown.
    Hosted() { site.host(*box); }
};

}  // namespace

TEST(KavenumPersistence, ANewBoxSavesOnlyWhatDiffersFromTheDefaults)
{
    Hosted h;
    h.box->initNew();
    EXPECT_EQ(h.box->get(id::CasasDec).toInteger(), 2);
    EXPECT_EQ(h.box->get(id::Extenso).toString(), QStringLiteral("0"));
    EXPECT_EQ(h.box->get(id::Mascara).toString(), QString());
    PropertyBag bag;
    h.box->save(bag);
    // Before the form is shown, the display text and the words still hold their initial values, so
    // every property equals its default and nothing is saved. The joined keys name anything that
    // was saved anyway.
    EXPECT_TRUE(bag.isEmpty()) << bag.keys().join(u',').toStdString();

    // Shown once, the box has refreshed its display text and its words.
    h.form.show();
    h.box->save(bag);
    // After showing, Mascara holds "0,00" and Extenso holds an empty text. These differ from their
    // defaults, empty and "0", so both are now saved.
    EXPECT_EQ(bag.keys(), (QStringList{"Mascara", "Extenso"}));
    EXPECT_EQ(bag.read(u"Mascara").toString(), QStringLiteral("0,00"));
    EXPECT_EQ(bag.read(u"Extenso").toString(), QString());
}

TEST(KavenumPersistence, ALoadedBoxRestoresEveryKey)
{
    PropertyBag saved;
    {
        Hosted h;
        h.box->initNew();
        h.box->put(id::BackColor, Variant(int32_t(0x00C0FFFF)));
        h.box->put(id::ForeColor, Variant(int32_t(0x00800000)));
        h.box->put(id::Enabled, Variant(false));
        h.box->putRef(id::Font, Variant(ObjectRef(StdFont::create(QStringLiteral("Arial"), 12, true))));
        h.box->put(id::CasasDec, Variant::integer(3));
        h.box->put(id::Inteiro_Sing, Variant(u"dólar"));
        h.box->put(id::Inteiro_Plur, Variant(u"dólares"));
        h.box->put(id::Decimais_Sing, Variant(u"cent"));
        h.box->put(id::Decimais_Plur, Variant(u"cents"));
        h.box->put(id::Valor, Variant(Currency::fromDouble(1234.5)));
        h.box->save(saved);
    }
    // The key order is the box's save order, not the order of the puts: Valor comes before the
    // words, and CasasDec comes last.
    EXPECT_EQ(saved.keys(),
              (QStringList{"BackColor", "ForeColor", "Enabled", "Font", "Valor", "Mascara", "Inteiro_Sing",
                           "Inteiro_Plur", "Decimais_Sing", "Decimais_Plur", "Extenso", "CasasDec"}));

    Hosted h;
    h.box->load(saved);
    EXPECT_EQ(h.box->get(id::BackColor).toLong(), 0x00C0FFFF);
    EXPECT_EQ(h.box->get(id::ForeColor).toLong(), 0x00800000);
    EXPECT_FALSE(h.box->get(id::Enabled).toBool());
    const auto font = fontOf(h.box->get(id::Font));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name, QStringLiteral("Arial"));
    EXPECT_TRUE(font->bold);
    EXPECT_EQ(h.box->get(id::CasasDec).toInteger(), 3);
    EXPECT_EQ(h.box->get(id::Extenso).toString(),
              QStringLiteral("um mil duzentos e trinta e quatro dólares e cinquenta cents "));
    // The restored count of three decimals reaches both the Mascara property and the inner text
    // widget.
    EXPECT_EQ(h.box->get(id::Mascara).toString(), QStringLiteral("1.234,500"));
    EXPECT_EQ(h.box->get(id::Valor).toCurrency(), Currency::fromDouble(1234.5));
    EXPECT_EQ(h.box->Text1().widget()->text(), QStringLiteral("1.234,500"));
    PropertyBag again;
    h.box->save(again);
    // Saving the loaded box again must give the same bag as the first save.
    EXPECT_EQ(again.toJson(), saved.toJson());
}

TEST(KavenumPersistence, ABagWithANegativeDecimalCountLoadsTheDefault)
{
    PropertyBag bag;
    bag.write(QStringLiteral("CasasDec"), Variant::integer(-1));
    Hosted h;
    h.box->load(bag);
    // The negative count is not taken: the default of 2 stays, and reading Valor does not throw.
    EXPECT_EQ(h.box->get(id::CasasDec).toInteger(), 2);
    EXPECT_NO_THROW(h.box->get(id::Valor));
}
