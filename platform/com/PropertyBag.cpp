/*
 * Keeps a control's saved properties as a vector of key/value pairs in write order, found by a
 * case-insensitive linear scan. write compares a value with its optional default through sameValue
 * and drops values equal to it, so only differences are stored. toJson turns each value into a
 * type-tagged JSON object through valueToJson and adds its key. fromJson reverses this with
 * valueFromJson and raises 380 on an entry with no key or an unknown type.
 */
#include "PropertyBag.h"

#include "RuntimeError.h"
#include "StdFont.h"

#include <QJsonObject>

namespace talvex::com {

namespace {
bool sameValue(const Variant& a, const Variant& b)
{
    // Of values with different types, only two numerics can match, compared by value. A Long 1
    // default matches an Integer 1, but a String "1" never matches a Long 1.
    if (a.type() != b.type()) {
        // A default given as a Long still matches an Integer value of the same number.
        if (a.isNumeric() && b.isNumeric()) return equals(a, b);
        return false;
    }
    // Fonts compare by content through sameAs, so a new font with the default attributes still
    // counts as the default. Any other pair of objects compares the references from toObject.
    if (a.isObject()) {
        const auto fa = fontOf(a), fb = fontOf(b);
        if (fa && fb) return fa->sameAs(*fb);
        return a.toObject() == b.toObject();
    }
    // Two Empty values, or two Null values, are always equal. Arrays never equal a default, so
    // they are always stored.
    if (a.isEmpty() || a.isNull()) return true;
    if (a.isArray()) return false;
    return equals(a, b);
}
}  // namespace

Variant PropertyBag::read(QStringView key, const Variant& defaultValue) const
{
    // The first case-insensitive match in write order wins, so "caption" finds "Caption".
    for (const auto& [k, v] : entries_)
        if (QStringView(k).compare(key, Qt::CaseInsensitive) == 0) return v;
    return defaultValue;
}

bool PropertyBag::contains(QStringView key) const
{
    for (const auto& entry : entries_)
        if (QStringView(entry.first).compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void PropertyBag::write(const QString& key, const Variant& value, const std::optional<Variant>& defaultValue)
{
    // The existing entry is found first so that a value equal to its default also removes an entry
    // stored earlier.
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return e.first.compare(key, Qt::CaseInsensitive) == 0; });
    if (defaultValue && sameValue(value, *defaultValue)) {
        if (it != entries_.end()) entries_.erase(it);
        return;
    }
    // Overwriting keeps the original key spelling and position. New keys go at the end.
    if (it != entries_.end()) it->second = value;
    else entries_.emplace_back(key, value);
}

QStringList PropertyBag::keys() const
{
    QStringList k;
    for (const auto& e : entries_) k << e.first;
    return k;
}

namespace {

QJsonObject valueToJson(const Variant& v)
{
    QJsonObject o;
    switch (v.type()) {
    case VarType::Empty: o[u"type"] = QStringLiteral("Empty"); break;
    case VarType::Null: o[u"type"] = QStringLiteral("Null"); break;
    case VarType::Boolean:
        o[u"type"] = QStringLiteral("Boolean");
        o[u"value"] = v.toBool();
        break;
    case VarType::Integer:
        o[u"type"] = QStringLiteral("Integer");
        o[u"value"] = v.toInteger();
        break;
    case VarType::Long:
        o[u"type"] = QStringLiteral("Long");
        o[u"value"] = static_cast<qint64>(v.toLong());
        break;
    case VarType::Byte:
        o[u"type"] = QStringLiteral("Byte");
        o[u"value"] = v.toByte();
        break;
    case VarType::Single:
        o[u"type"] = QStringLiteral("Single");
        // The Single is widened to double exactly and narrowed back on load, so it round-trips.
        o[u"value"] = static_cast<double>(v.toSingle());
        break;
    case VarType::Double:
        o[u"type"] = QStringLiteral("Double");
        o[u"value"] = v.toDouble();
        break;
    case VarType::Currency:
        o[u"type"] = QStringLiteral("Currency");
        // Currency is saved as invariant text and read back with tryParseInvariant, so its value
        // never passes through a double.
        o[u"value"] = v.toCurrency().toInvariantString();
        break;
    case VarType::Date:
        o[u"type"] = QStringLiteral("Date");
        o[u"value"] = v.toDate().serial();
        break;
    case VarType::String:
        o[u"type"] = QStringLiteral("String");
        o[u"value"] = v.toString();
        break;
    case VarType::Object: {
        // Fonts are checked before pictures. An object that is neither, or an empty reference, is
        // saved as "Nothing" and loads as an empty object reference.
        if (const auto f = fontOf(v)) {
            o[u"type"] = QStringLiteral("Font");
            o[u"name"] = f->name;
            o[u"size"] = f->size;
            o[u"bold"] = f->bold;
            o[u"italic"] = f->italic;
            o[u"underline"] = f->underline;
            o[u"strikethrough"] = f->strikethrough;
            o[u"charset"] = f->charset;
        } else if (const auto p = pictureOf(v)) {
            o[u"type"] = QStringLiteral("Picture");
            o[u"kind"] = p->kind();
            // The picture is stored as PNG bytes in base64 together with its kind.
            o[u"png"] = QString::fromLatin1(p->toPng().toBase64());
        } else {
            o[u"type"] = QStringLiteral("Nothing");
        }
        break;
    }
    // Any other type raises 380 naming the type, so one unsavable value fails the whole toJson.
    default: raise(err::InvalidPropertyValue, QStringLiteral("A %1 value cannot be saved").arg(v.typeName()));
    }
    return o;
}

Variant valueFromJson(const QJsonObject& o)
{
    // A missing "type" reads as "" and reaches the final raise. A missing "value" falls back to
    // QJsonValue's zero, false or "".
    const QString type = o[u"type"].toString();
    const QJsonValue value = o[u"value"];
    if (type == u"Empty") return {};
    if (type == u"Null") return Variant::null();
    if (type == u"Boolean") return Variant(value.toBool());
    if (type == u"Integer") return Variant::integer(static_cast<int16_t>(value.toInt()));
    if (type == u"Long") return Variant(static_cast<int32_t>(value.toInteger()));
    if (type == u"Byte") return Variant::byte(static_cast<uint8_t>(value.toInt()));
    if (type == u"Single") return Variant::single(static_cast<float>(value.toDouble()));
    if (type == u"Double") return Variant(value.toDouble());
    if (type == u"Currency") {
        Currency c;
        if (!Currency::tryParseInvariant(value.toString(), c)) raise(err::InvalidPropertyValue);
        return Variant(c);
    }
    if (type == u"Date") return Variant(Date::fromSerial(value.toDouble()));
    if (type == u"String") return Variant(value.toString());
    if (type == u"Font") {
        // A font entry missing fields gets "MS Sans Serif", size 8.25 and all styles off.
        auto f = StdFont::create(o[u"name"].toString(QStringLiteral("MS Sans Serif")), o[u"size"].toDouble(8.25),
                                 o[u"bold"].toBool(), o[u"italic"].toBool(), o[u"underline"].toBool());
        f->strikethrough = o[u"strikethrough"].toBool();
        f->charset = static_cast<int16_t>(o[u"charset"].toInt());
        return Variant(ObjectRef(f));
    }
    if (type == u"Picture") {
        const auto p = StdPicture::fromPng(QByteArray::fromBase64(o[u"png"].toString().toLatin1()),
                                           static_cast<StdPicture::Kind>(o[u"kind"].toInt(StdPicture::Bitmap)));
        // PNG data that fromPng cannot turn into a picture loads as an empty reference rather than
        // raising.
        return p ? Variant(ObjectRef(p)) : Variant(ObjectRef());
    }
    if (type == u"Nothing") return Variant(ObjectRef());
    raise(err::InvalidPropertyValue, QStringLiteral("Unknown saved property type \"%1\"").arg(type));
}

}  // namespace

QJsonArray PropertyBag::toJson() const
{
    QJsonArray array;
    for (const auto& [key, value] : entries_) {
        QJsonObject o = valueToJson(value);
        o[u"key"] = key;
        array.append(o);
    }
    return array;
}

PropertyBag PropertyBag::fromJson(const QJsonArray& json)
{
    PropertyBag bag;
    for (const auto& entry : json) {
        const QJsonObject o = entry.toObject();
        const QString key = o[u"key"].toString();
        // An entry with a missing or empty key raises 380 and discards the whole bag.
        if (key.isEmpty()) raise(err::InvalidPropertyValue, QStringLiteral("A saved property has no key"));
        // Entries are appended in JSON order without checking for duplicate keys. read then
        // returns the first one.
        bag.entries_.emplace_back(key, valueFromJson(o));
    }
    return bag;
}

}  // namespace talvex::com
