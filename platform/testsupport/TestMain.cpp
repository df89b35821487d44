// The main of every test binary: a headless application at 96 dpi under the Brazilian
// Portuguese locale, with the class registry and the settings store in a private folder so
// tests never touch the user's own.
#include "com/Locale.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A test may run its own binary again at another screen resolution (sizes must not follow it).
    const char* dpi = std::getenv("TALVEX_TEST_FONT_DPI");
    setenv("QT_FONT_DPI", dpi && *dpi ? dpi : "96", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    const QByteArray root = home.path().toLocal8Bit();
    setenv("TALVEX_REGISTRY", (root + "/classes.reg").constData(), 0);
    setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    setenv("TMPDIR", root.constData(), 0);

    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    talvex::com::Locale::setUser(talvex::com::Locale::brazilianPortuguese());
    return RUN_ALL_TESTS();
}
