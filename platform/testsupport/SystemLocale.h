// A host that pins no locale, for a test: while alive, the environment names the given
// locale (LC_ALL, LC_MESSAGES, LANG; an empty value unsets the variable) and the runtime follows
// the system's locale, as in such a host; afterwards the environment is as it was and the
// tests' pinned Brazilian Portuguese is back.
#pragma once

#include "com/Locale.h"

#include <QByteArray>
#include <QtGlobal>

#include <array>

namespace talvex::test {

class SystemLocale {
public:
    SystemLocale(const char* lcAll, const char* lcMessages, const char* lang)
    {
        const std::array<const char*, 3> values = {lcAll, lcMessages, lang};
        for (size_t i = 0; i < kNames.size(); ++i) {
            saved_[i] = qgetenv(kNames[i]);
            had_[i] = qEnvironmentVariableIsSet(kNames[i]);
            set(kNames[i], values[i]);
        }
        com::Locale::followSystem();
    }
    ~SystemLocale()
    {
        for (size_t i = 0; i < kNames.size(); ++i) {
            if (had_[i]) qputenv(kNames[i], saved_[i]);
            else qunsetenv(kNames[i]);
        }
        com::Locale::setUser(com::Locale::brazilianPortuguese());
    }
    SystemLocale(const SystemLocale&) = delete;
    SystemLocale& operator=(const SystemLocale&) = delete;

private:
    static void set(const char* name, const char* value)
    {
        if (value && *value) qputenv(name, value);
        else qunsetenv(name);
    }
    static constexpr std::array<const char*, 3> kNames = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::array<QByteArray, 3> saved_;
    std::array<bool, 3> had_{};
};

}  // namespace talvex::test
