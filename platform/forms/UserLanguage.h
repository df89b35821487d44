// The user's language for what Qt itself shows: the locale of month and day names (the date
// picker's calendar) and the texts of Qt's own windows and menus (the save dialog, a text
// box's context menu), both from the user locale the runtime follows, so a clerk meets no
// English beside the program's Portuguese. The program applies it once, before its first window.
#pragma once

#include <QLocale>

namespace talvex::forms {

// The Qt locale of the runtime's user locale.
QLocale userQtLocale();
// Makes it the default locale and installs Qt's translations for it (once; a missing
// translation file leaves Qt's texts as they are). False when no translation was found.
bool applyUserLanguage();

}  // namespace talvex::forms
