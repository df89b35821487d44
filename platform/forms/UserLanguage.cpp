// UserLanguage: the default locale and Qt's own translations for the user locale.
#include "UserLanguage.h"

#include "com/Locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace talvex::forms {

namespace {
// Locale ids the runtime knows, with their Qt locale.
struct KnownLocale {
    uint32_t lcid;
    QLocale::Language language;
    QLocale::Territory territory;
};
constexpr KnownLocale kKnownLocales[] = {
    {1046, QLocale::Portuguese, QLocale::Brazil},
    {1033, QLocale::English, QLocale::UnitedStates},
};
}  // namespace

QLocale userQtLocale()
{
    const uint32_t lcid = com::Locale::user().lcid;
    for (const KnownLocale& k : kKnownLocales)
        if (k.lcid == lcid) return QLocale(k.language, k.territory);
    return QLocale::system();
}

bool applyUserLanguage()
{
    const QLocale locale = userQtLocale();
    QLocale::setDefault(locale);
    // Kept for the life of the program: the application reads it whenever a text is shown.
    static QTranslator* qtTexts = nullptr;
    if (qtTexts) return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    qtTexts = translator;
    return true;
}

}  // namespace talvex::forms
