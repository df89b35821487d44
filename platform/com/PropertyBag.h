// Property bag: the saved properties of one control, as its form keeps them. Keys keep the
// order they were written in and are found without regard to case; values may be fonts and
// pictures. A bag has a JSON form for the form design files.
#pragma once

#include "Variant.h"

#include <QJsonArray>
#include <optional>
#include <utility>
#include <vector>

namespace talvex::com {

class PropertyBag {
public:
    // The stored value, or `defaultValue` when the key is absent.
    Variant read(QStringView key, const Variant& defaultValue = {}) const;
    bool contains(QStringView key) const;

    // Stores the value; with a default given, a value equal to it is not stored (and an older
    // entry under the key is removed), so a saved control keeps only what differs from its defaults.
    void write(const QString& key, const Variant& value, const std::optional<Variant>& defaultValue = std::nullopt);

    const std::vector<std::pair<QString, Variant>>& entries() const { return entries_; }
    QStringList keys() const;
    bool isEmpty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    // [{"key": "Caption", "type": "String", "value": "&Salvar"}, ...]; fonts and pictures as
    // objects of their own.
    QJsonArray toJson() const;
    static PropertyBag fromJson(const QJsonArray& json);  // raises 380 on a malformed entry

private:
    std::vector<std::pair<QString, Variant>> entries_;
};

}  // namespace talvex::com
