/*
 * Keeps the process-wide user locale and maps POSIX locale names to locale ids. One function-local
 * State starts from the system locale; setUser replaces it and sets the pin, while followSystem
 * reads the environment again and clears the pin. lcidOf drops the codeset and modifier, matches
 * the language in kLanguages and, when it is found, takes the country's sublanguage from
 * kCountries, placing it above the ten bits of the primary id.
 */
#include "Locale.h"

#include <QByteArray>
#include <QtGlobal>

namespace talvex::com {

namespace {

struct State {
    Locale locale = Locale::system();
    bool pinned = false;
};

State& state()
{
    // Built on the first call, so the environment is read only when the locale is first asked for.
    static State s;
    return s;
}

// Primary language ids, and the sublanguage of each country that has one of its own; any
// other country of a known language takes sublanguage 1.
struct KnownLanguage {
    const char* language;
    uint32_t primary;
};
constexpr KnownLanguage kLanguages[] = {
    {"en", 0x09}, {"pt", 0x16}, {"es", 0x0A}, {"fr", 0x0C}, {"de", 0x07}, {"it", 0x10}, {"nl", 0x13},
};
struct KnownCountry {
    const char* language;
    const char* country;
    uint32_t sublanguage;
};
constexpr KnownCountry kCountries[] = {
    {"pt", "BR", 0x01}, {"pt", "PT", 0x02}, {"en", "US", 0x01}, {"en", "GB", 0x02}, {"en", "AU", 0x03},
    {"en", "CA", 0x04}, {"es", "ES", 0x03}, {"es", "MX", 0x02}, {"es", "AR", 0x0B}, {"fr", "FR", 0x01},
    {"fr", "BE", 0x02}, {"fr", "CA", 0x03}, {"fr", "CH", 0x04}, {"de", "DE", 0x01}, {"de", "AT", 0x03},
    {"de", "CH", 0x02}, {"it", "IT", 0x01}, {"nl", "NL", 0x01},
};
constexpr uint32_t kEnglishUs = 0x0409;

}  // namespace

Locale Locale::brazilianPortuguese() { return Locale{}; }

Locale Locale::englishUs()
{
    Locale l;
    // 1033 is 0x0409, the same id lcidOf gives for a name it does not know.
    l.lcid = 1033;
    l.decimal = u'.';
    l.grouping = u',';
    l.shortDate = QStringLiteral("M/d/yyyy");
    l.longTime = QStringLiteral("h:mm:ss AP");
    l.trueText = QStringLiteral("True");
    l.falseText = QStringLiteral("False");
    l.currencySymbol = QStringLiteral("$");
    return l;
}

uint32_t Locale::lcidOf(const QString& posixName)
{
    // language[_COUNTRY][.codeset][@modifier]
    QString name = posixName.section(u'.', 0, 0).section(u'@', 0, 0);
    const QString language = name.section(u'_', 0, 0).toLower();
    // A name without an underscore leaves the country empty, so the sublanguage stays 1.
    const QString country = name.section(u'_', 1, 1).toUpper();
    for (const KnownLanguage& l : kLanguages) {
        if (language != QLatin1String(l.language)) continue;
        uint32_t sublanguage = 0x01;
        for (const KnownCountry& c : kCountries)
            if (language == QLatin1String(c.language) && country == QLatin1String(c.country))
                sublanguage = c.sublanguage;
        // "es_ES": 0x03 << 10 | 0x0A = 3072 + 10 = 3082; "pt_BR": 1024 + 22 = 1046.
        return sublanguage << 10 | l.primary;
    }
    // Reached for unknown languages, "C", "POSIX" and an empty name.
    return kEnglishUs;
}

Locale Locale::system()
{
    QString name;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        name = QString::fromLocal8Bit(qgetenv(variable));
        // A variable that is set but empty falls through to the next one.
        if (!name.isEmpty()) break;
    }
    const uint32_t lcid = lcidOf(name);
    // Any Portuguese country gets the Brazilian conventions; the id is then overwritten, so
    // "pt_PT" keeps 2 << 10 | 0x16 = 2070.
    Locale l = (lcid & 0x3FF) == 0x16 ? brazilianPortuguese() : englishUs();
    l.lcid = lcid;
    return l;
}

const Locale& Locale::user() { return state().locale; }

void Locale::setUser(const Locale& locale)
{
    state().locale = locale;
    state().pinned = true;
}

bool Locale::pinned() { return state().pinned; }

void Locale::followSystem()
{
    state().locale = system();
    state().pinned = false;
}

}  // namespace talvex::com
