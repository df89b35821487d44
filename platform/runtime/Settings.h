// The per-user settings store: GetSetting, SaveSetting and DeleteSetting, as the libraries
// keep their preferences (application, section, key, text value). Each application has an
// INI file under the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config) in
// "talvex/settings/". Names compare without regard to case (they are stored in lower case);
// "/" and "\" in them are escaped so that a name never reaches another file or group.
#pragma once

#include <QString>

namespace talvex::runtime {

// The stored text, or `defaultValue` when the application, section or key has none.
QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = {});
// Error 5 when a name is empty; 75 when the store cannot be written.
void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
// Deletes one key, or the whole section when `key` is empty; error 5 when there is no such
// section or key.
void DeleteSetting(const QString& appName, const QString& section, const QString& key = {});

// The file that holds an application's settings.
QString settingsFilePath(const QString& appName);

}  // namespace talvex::runtime
