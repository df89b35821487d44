// The user locale that locale-aware conversions, the runtime's error texts and the libraries'
// language choices follow. A program pins the locale it is written for (the cheque program
// pins Brazilian Portuguese, so every window it shows speaks Portuguese on any desktop); a
// host that pins none runs under the system's, as the environment names it.
#pragma once

#include <QChar>
#include <QString>
#include <cstdint>

namespace talvex::com {

struct Locale {
    uint32_t lcid = 1046;  // pt-BR
    QChar decimal = u',';
    QChar grouping = u'.';
    QString shortDate = QStringLiteral("dd/MM/yyyy");  // Qt date pattern
    QString longTime = QStringLiteral("HH:mm:ss");     // Qt time pattern
    QString trueText = QStringLiteral("Verdadeiro");
    QString falseText = QStringLiteral("Falso");
    QString currencySymbol = QStringLiteral("R$");

    static Locale brazilianPortuguese();
    static Locale englishUs();

    // The system's locale, from the first of LC_ALL, LC_MESSAGES and LANG that is set
    // ("pt_PT.UTF-8"): its language and country give the locale id; a Portuguese one has the
    // Brazilian conventions, any other the American ones. "C", "POSIX" or nothing: English (US).
    static Locale system();
    // The locale id of a POSIX locale name ("pt_BR.UTF-8" gives 1046, "es_ES" 3082).
    static uint32_t lcidOf(const QString& posixName);

    // The locale in force for this process: the pinned one, else the system's (read at first use).
    static const Locale& user();
    // Pins the locale for this process.
    static void setUser(const Locale& locale);
    static bool pinned();
    // Drops a pin and reads the system's locale again, as in a host that never pinned one.
    static void followSystem();
};

}  // namespace talvex::com
