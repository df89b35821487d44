/*
 * Keeps settings through QSettings in one INI file per application, at the path settingsFilePath
 * gives. Each call opens the file and reads, writes or removes a single entry, and a write syncs
 * at once and then checks the status. Section and key are lowercased, escaped and joined with "/",
 * so the section becomes a QSettings group and the key becomes an entry in it.
 */
#include "Settings.h"

#include "com/RuntimeError.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace talvex::runtime {

using namespace talvex::com;

namespace {

// Names compare without regard to case, as the system's settings store did; and "/" and "\"
// are escaped, since QSettings reads them as group separators.
QString escaped(const QString& name)
{
    QString out;
    for (QChar c : name.toLower()) {
        // '%' is escaped as well, so an escaped name cannot match a literal one: "a/b" becomes
        // "a%2Fb" and "a%2fb" becomes "a%252fb".
        if (c == u'%' || c == u'/' || c == u'\\')
            out += u'%' + QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else out += c;
    }
    return out;
}

// A file name from an application name: nothing in it may step out of the folder.
QString fileNameOf(const QString& appName)
{
    QString out;
    // Every other character, "." and "/" among them, becomes '_', so "../My App" gives "___my
    // app.ini".
    for (QChar c : appName.toLower())
        out += (c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u' ') ? c : QChar(u'_');
    return out + QStringLiteral(".ini");
}

QString groupPath(const QString& section, const QString& key) { return escaped(section) + u'/' + escaped(key); }

void requireName(const QString& name)
{
    if (name.isEmpty()) raise(err::InvalidCall);
}

}  // namespace

QString settingsFilePath(const QString& appName)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QStringLiteral("/talvex/settings/") + fileNameOf(appName);
}

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue)
{
    // Reading never raises: an empty name, a missing entry or a missing file all give the default.
    if (appName.isEmpty() || section.isEmpty() || key.isEmpty()) return defaultValue;
    QSettings store(settingsFilePath(appName), QSettings::IniFormat);
    const QVariant value = store.value(groupPath(section, key));
    return value.isValid() ? value.toString() : defaultValue;
}

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value)
{
    requireName(appName);
    requireName(section);
    requireName(key);
    const QString path = settingsFilePath(appName);
    // The folder is created first so that the first save of a new application can write its file.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings store(path, QSettings::IniFormat);
    store.setValue(groupPath(section, key), value);
    store.sync();
    // The status is read only after sync, when the write has actually been attempted.
    if (store.status() != QSettings::NoError) raise(err::PathFileAccess, {}, path);
}

void DeleteSetting(const QString& appName, const QString& section, const QString& key)
{
    requireName(appName);
    requireName(section);
    QSettings store(settingsFilePath(appName), QSettings::IniFormat);
    // An empty key targets the whole section group. A missing section or key raises InvalidCall
    // before anything is removed.
    const QString target = key.isEmpty() ? escaped(section) : groupPath(section, key);
    const bool present = key.isEmpty() ? store.childGroups().contains(target) : store.contains(target);
    if (!present) raise(err::InvalidCall);
    store.remove(target);
    store.sync();
    if (store.status() != QSettings::NoError) raise(err::PathFileAccess);
}

}  // namespace talvex::runtime
