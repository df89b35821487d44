// The user locale that locale-aware conversions follow (fixed, not read from the desktop;
// here it is Brazilian Portuguese unless a test or setting picks another).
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

    // The locale in force for this process.
    static const Locale& user();
    static void setUser(const Locale& locale);
};

}  // namespace talvex::com
