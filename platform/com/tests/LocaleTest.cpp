// The user locale: pinned by a program, or else the system's as the environment names it.
#include "com/Locale.h"
#include "com/RuntimeError.h"

#include "SystemLocale.h"

#include <gtest/gtest.h>

using talvex::com::Locale;
using talvex::test::SystemLocale;

TEST(UserLocale, LocaleIdsOfPosixNames)
{
    // A language with no region or an unlisted one ("pt", "pt_AO") maps as pt_BR does, and an
    // encoding or "@euro" suffix still maps. "C", "POSIX", the empty name and an unknown one all
    // map as en_US does.
    const std::pair<const char*, uint32_t> cases[] = {
        {"pt_BR.UTF-8", 1046}, {"pt_PT.UTF-8", 2070}, {"pt", 1046},    {"pt_AO", 1046},      {"en_US.UTF-8", 1033},
        {"en_GB", 2057},       {"es_ES.UTF-8", 3082}, {"es_MX", 2058}, {"fr_FR@euro", 1036}, {"de_DE.UTF-8", 1031},
        {"C", 1033},           {"C.UTF-8", 1033},     {"POSIX", 1033}, {"", 1033},           {"xx_YY", 1033},
    };
    for (const auto& [name, lcid] : cases) EXPECT_EQ(Locale::lcidOf(QString::fromLatin1(name)), lcid) << name;
}

TEST(UserLocale, AHostThatPinsNoneRunsUnderTheSystemsLocale)
{
    struct Case {
        const char *lcAll, *lcMessages, *lang;
        uint32_t lcid;
        QChar decimal;
    };
    const Case cases[] = {
        {"", "", "en_US.UTF-8", 1033, u'.'},
        {"", "", "pt_PT.UTF-8", 2070, u','},
        {"es_ES.UTF-8", "", "pt_BR.UTF-8", 3082, u'.'},  // LC_ALL before LANG
        {"", "pt_BR.UTF-8", "en_US.UTF-8", 1046, u','},  // the language of messages before LANG
        {"", "", "", 1033, u'.'},                        // nothing named: the C locale
    };
    for (const Case& c : cases) {
        // Each case sets the system's names through SystemLocale for its scope, with nothing
        // pinned, so user() follows them: LC_ALL first, then the language of messages, then LANG.
        SystemLocale system(c.lcAll, c.lcMessages, c.lang);
        EXPECT_FALSE(Locale::pinned());
        EXPECT_EQ(Locale::user().lcid, c.lcid) << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
        EXPECT_EQ(Locale::user().decimal, c.decimal);
    }
}

TEST(UserLocale, APinnedLocaleHoldsWhateverTheSystemSays)
{
    SystemLocale system("en_US.UTF-8", "", "en_US.UTF-8");
    // setUser pins the locale, so user() and error descriptions, here the overflow text, follow it
    // rather than the en_US environment.
    Locale::setUser(Locale::brazilianPortuguese());
    EXPECT_TRUE(Locale::pinned());
    EXPECT_EQ(Locale::user().lcid, 1046u);
    EXPECT_EQ(talvex::com::RuntimeError(talvex::com::err::Overflow).description(), QStringLiteral("Estouro"));
}
