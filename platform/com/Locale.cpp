#include "Locale.h"

namespace talvex::com {

namespace {
Locale& current()
{
    static Locale locale = Locale::brazilianPortuguese();
    return locale;
}
}  // namespace

Locale Locale::brazilianPortuguese() { return Locale{}; }

Locale Locale::englishUs()
{
    Locale l;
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

const Locale& Locale::user() { return current(); }
void Locale::setUser(const Locale& locale) { current() = locale; }

}  // namespace talvex::com
