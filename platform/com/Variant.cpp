/*
 * Implements Variant's storage, type queries, conversions and comparisons, together with the
 * multi-dimensional Array it can hold. A Variant keeps one alternative in a std::variant, and
 * type() maps its index to a VarType. Most numeric conversions first reduce the value to an Int,
 * Cur or Dbl Numeric through VariantAccess::numeric. roundedInteger then rounds half to even and
 * raises Overflow outside the target range. Text becomes a number through locale parsing or the
 * True/False words, and becomes a date through a list of patterns. compare gives no order when
 * either side is Null. Otherwise it orders text by mode, Currency pairs exactly, and everything
 * else as doubles.
 */
#include "Variant.h"

#include "Locale.h"
#include "NumberText.h"
#include "RuntimeError.h"

#include <QVarLengthArray>
#include <cmath>
#include <limits>
#include <optional>

namespace talvex::com {

// ---- Array ---------------------------------------------------------------------------------

Array::Array(VarType elementType, std::vector<Bound> bounds) : elementType_(elementType), bounds_(std::move(bounds))
{
    // The element count is the product of the dimension counts. For example, bounds {1,3} and
    // {0,2} give 6 elements, any count of 0 gives none, and a negative count raises
    // SubscriptOutOfRange.
    size_t total = 1;
    for (const Bound& b : bounds_) {
        if (b.count < 0) raise(err::SubscriptOutOfRange);
        total *= static_cast<size_t>(b.count);
    }
    // An array with no dimensions holds no elements, even though the empty product left total at
    // 1.
    elements_.resize(bounds_.empty() ? 0 : total);
}

Array Array::oneDimension(VarType elementType, int32_t lower, int32_t upper)
{
    // When upper is below lower the dimension is empty; for example, (5,4) gives count 0 and
    // (1,10) gives {1,10}.
    return Array(elementType, {Bound{lower, upper >= lower ? upper - lower + 1 : 0}});
}

size_t Array::size() const { return elements_.size(); }

int32_t Array::lBound(int dimension) const
{
    if (dimension < 1 || dimension > dimensions()) raise(err::SubscriptOutOfRange);
    return bounds_[dimension - 1].lower;
}

int32_t Array::uBound(int dimension) const
{
    if (dimension < 1 || dimension > dimensions()) raise(err::SubscriptOutOfRange);
    // The upper bound is lower + count - 1, so an empty dimension reports lower - 1.
    return bounds_[dimension - 1].lower + bounds_[dimension - 1].count - 1;
}

size_t Array::offset(const int32_t* indexes, size_t count) const
{
    if (count != bounds_.size()) raise(err::SubscriptOutOfRange);
    size_t result = 0;
    for (size_t d = 0; d < count; ++d) {
        // The relative index is worked out in int64 so that subtracting the lower bound cannot
        // overflow int32.
        const int64_t rel = static_cast<int64_t>(indexes[d]) - bounds_[d].lower;
        if (rel < 0 || rel >= bounds_[d].count) raise(err::SubscriptOutOfRange);
        // The last index varies fastest. For example, with bounds {1,3} and {0,2}, index (2,1)
        // gives rel 1, then 1*2 + 1 = offset 3.
        result = result * static_cast<size_t>(bounds_[d].count) + static_cast<size_t>(rel);
    }
    return result;
}

Variant& Array::at(std::initializer_list<int32_t> indexes)
{
    return elements_[offset(indexes.begin(), indexes.size())];
}
const Variant& Array::at(std::initializer_list<int32_t> indexes) const
{
    return elements_[offset(indexes.begin(), indexes.size())];
}
Variant& Array::operator[](int32_t index) { return elements_[offset(&index, 1)]; }
const Variant& Array::operator[](int32_t index) const { return elements_[offset(&index, 1)]; }

void Array::redimPreserve(int32_t newUpper)
{
    if (bounds_.size() != 1) raise(err::SubscriptOutOfRange);
    // Only a one-dimensional array can be resized. A newUpper of lower - 1 empties it, and resize
    // keeps existing elements while default-constructing any new ones.
    const int32_t count = newUpper - bounds_[0].lower + 1;
    if (count < 0) raise(err::SubscriptOutOfRange);
    bounds_[0].count = count;
    elements_.resize(static_cast<size_t>(count));
}

// ---- Variant basics ------------------------------------------------------------------------

Variant::Variant(Array v) : value_(std::make_unique<Array>(std::move(v))) {}

// Delegating to operator= lets the copy constructor share the deep copy of arrays.
Variant::Variant(const Variant& other) { *this = other; }

Variant& Variant::operator=(const Variant& other)
{
    if (this == &other) return *this;
    // An Array held by unique_ptr is deep-copied, so a copied Variant owns an independent array.
    // ObjectRef copies still share the object.
    if (const auto* a = std::get_if<std::unique_ptr<Array>>(&other.value_)) value_ = std::make_unique<Array>(**a);
    else
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The unique_ptr alternative is excluded at compile time because it cannot be
                // copy-assigned; it is handled by the branch above.
                if constexpr (!std::is_same_v<T, std::unique_ptr<Array>>) value_ = v;
            },
            other.value_);
    return *this;
}

Variant::~Variant() = default;

VarType Variant::type() const
{
    // The case numbers must follow the order of the Storage alternatives. Any higher index is an
    // array, reported as the Array flag ORed with its element type.
    switch (value_.index()) {
    case 0: return VarType::Empty;
    case 1: return VarType::Null;
    case 2: return VarType::Integer;
    case 3: return VarType::Long;
    case 4: return VarType::Single;
    case 5: return VarType::Double;
    case 6: return VarType::Currency;
    case 7: return VarType::Date;
    case 8: return VarType::String;
    case 9: return VarType::Object;
    case 10: return VarType::Error;
    case 11: return VarType::Boolean;
    case 12: return VarType::Byte;
    default:
        return static_cast<VarType>(static_cast<uint16_t>(VarType::Array)
                                    | static_cast<uint16_t>(std::get<std::unique_ptr<Array>>(value_)->elementType()));
    }
}

bool Variant::isMissing() const
{
    const auto* e = std::get_if<ErrorValue>(&value_);
    return e && e->code == ErrorValue::ParamNotFound;
}

bool Variant::isNumeric() const
{
    switch (type()) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Byte:
    // Boolean counts as numeric, but Date, String and Empty do not.
    case VarType::Boolean: return true;
    default: return false;
    }
}

QString Variant::typeName() const
{
    switch (type()) {
    case VarType::Empty: return QStringLiteral("Empty");
    case VarType::Null: return QStringLiteral("Null");
    case VarType::Integer: return QStringLiteral("Integer");
    case VarType::Long: return QStringLiteral("Long");
    case VarType::Single: return QStringLiteral("Single");
    case VarType::Double: return QStringLiteral("Double");
    case VarType::Currency: return QStringLiteral("Currency");
    case VarType::Date: return QStringLiteral("Date");
    case VarType::String: return QStringLiteral("String");
    // An Object variant holding a null reference is named Nothing.
    case VarType::Object: return std::get<ObjectRef>(value_) ? QStringLiteral("Object") : QStringLiteral("Nothing");
    case VarType::Error: return QStringLiteral("Error");
    case VarType::Boolean: return QStringLiteral("Boolean");
    case VarType::Byte: return QStringLiteral("Byte");
    default: return QStringLiteral("Variant()");
    }
}

// ---- numeric reading -----------------------------------------------------------------------

namespace {

// A value reduced to the numeric kinds conversions work from.
struct Numeric {
    enum Kind { Int, Cur, Dbl };
    Numeric() = default;
    Numeric(Kind k, int64_t v) : kind(k), i(v) {}
    Kind kind = Int;
    int64_t i = 0;
    Currency c;
    double d = 0.0;
    double asDouble() const { return kind == Int ? static_cast<double>(i) : kind == Cur ? c.toDouble() : d; }
};

Numeric fromText(const QString& s)
{
    const auto n = parseLocaleNumber(s);
    if (!n) {
        const Locale& loc = Locale::user();
        const QString t = s.trimmed();
        // Text that is not a number is trimmed and matched, ignoring case, against the locale's
        // words and English True/False. True gives -1 and False gives 0, and anything else raises
        // TypeMismatch.
        if (t.compare(loc.trueText, Qt::CaseInsensitive) == 0 || t.compare(u"True", Qt::CaseInsensitive) == 0)
            return Numeric{Numeric::Int, -1};
        if (t.compare(loc.falseText, Qt::CaseInsensitive) == 0 || t.compare(u"False", Qt::CaseInsensitive) == 0)
            return Numeric{Numeric::Int, 0};
        raise(err::TypeMismatch);
    }
    Numeric r;
    r.kind = Numeric::Dbl;
    r.d = n->toDouble();
    // A number too large for a finite double raises Overflow instead of carrying infinity.
    if (!std::isfinite(r.d)) raise(err::Overflow);
    return r;
}

}  // namespace

class VariantAccess {
public:
    static Numeric numeric(const Variant& v)
    {
        return std::visit(
            [](const auto& x) -> Numeric {
                using T = std::decay_t<decltype(x)>;
                // Empty reads as 0, Null raises InvalidUseOfNull, a Date reads as its serial, and
                // Object, Error or array values raise TypeMismatch.
                if constexpr (std::is_same_v<T, std::monostate>) return Numeric{};
                else if constexpr (std::is_same_v<T, NullValue>) raise(err::InvalidUseOfNull);
                else if constexpr (std::is_same_v<T, bool>) return Numeric{Numeric::Int, x ? -1 : 0};
                else if constexpr (std::is_same_v<T,
                                                  int16_t> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint8_t>)
                    return Numeric{Numeric::Int, x};
                else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                    Numeric r;
                    r.kind = Numeric::Dbl;
                    r.d = x;
                    return r;
                } else if constexpr (std::is_same_v<T, Currency>) {
                    Numeric r;
                    r.kind = Numeric::Cur;
                    r.c = x;
                    return r;
                } else if constexpr (std::is_same_v<T, Date>) {
                    Numeric r;
                    r.kind = Numeric::Dbl;
                    r.d = x.serial();
                    return r;
                } else if constexpr (std::is_same_v<T, QString>) return fromText(x);
                else raise(err::TypeMismatch);
            },
            v.value_);
    }
    static const Variant::Storage& storage(const Variant& v) { return v.value_; }
};

namespace {

int64_t roundedInteger(const Numeric& n, int64_t low, int64_t high)
{
    int64_t v = 0;
    switch (n.kind) {
    case Numeric::Int: v = n.i; break;
    case Numeric::Cur: {
        const int64_t raw = n.c.raw();
        // Floor division, with the remainder brought into 0..Scale-1, so that negative amounts
        // round the same way as positive ones.
        int64_t q = raw / Currency::Scale;
        int64_t r = raw % Currency::Scale;
        if (r < 0) {
            r += Currency::Scale;
            q -= 1;
        }
        // Halves round to even. A raw value of 2.5 units keeps q = 2 and 3.5 becomes 4. For -2.5,
        // division gives -2 with a negative remainder, which is adjusted to q = -3 with r = half;
        // -3 is odd, so q becomes -2.
        if (r * 2 > Currency::Scale || (r * 2 == Currency::Scale && (q & 1))) q += 1;
        v = q;
        break;
    }
    case Numeric::Dbl: {
        if (!std::isfinite(n.d)) raise(err::Overflow);
        const double r = std::nearbyint(n.d);  // ties to even
        // The range is checked before the cast because converting an out-of-range double to int64
        // is undefined. For example, 32767.5 rounds to 32768, which raises Overflow for an
        // Integer.
        if (r < static_cast<double>(low) || r > static_cast<double>(high)) raise(err::Overflow);
        v = static_cast<int64_t>(r);
        break;
    }
    }
    // This check covers the Int and Cur cases, which skip the double test above.
    if (v < low || v > high) raise(err::Overflow);
    return v;
}

}  // namespace

// ---- conversions ---------------------------------------------------------------------------

bool Variant::toBool() const
{
    if (const auto* b = std::get_if<bool>(&value_)) return *b;
    // Non-bool values go through numeric, so Empty and "0" read as false and "abc" raises
    // TypeMismatch.
    const Numeric n = VariantAccess::numeric(*this);
    switch (n.kind) {
    case Numeric::Int: return n.i != 0;
    case Numeric::Cur: return n.c.raw() != 0;
    case Numeric::Dbl: return n.d != 0.0;
    }
    return false;
}

int16_t Variant::toInteger() const
{
    // Integer takes the int16 range with halves to even, so 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int16_t>(roundedInteger(VariantAccess::numeric(*this), INT16_MIN, INT16_MAX));
}

int32_t Variant::toLong() const
{
    return static_cast<int32_t>(roundedInteger(VariantAccess::numeric(*this), INT32_MIN, INT32_MAX));
}

// 255.5 rounds to 256 and raises Overflow.
uint8_t Variant::toByte() const { return static_cast<uint8_t>(roundedInteger(VariantAccess::numeric(*this), 0, 255)); }

double Variant::toDouble() const { return VariantAccess::numeric(*this).asDouble(); }

float Variant::toSingle() const
{
    const double d = toDouble();
    // Only magnitudes beyond float's maximum raise. Digits beyond float precision are dropped
    // without an error.
    if (std::fabs(d) > std::numeric_limits<float>::max()) raise(err::Overflow);
    return static_cast<float>(d);
}

Currency Variant::toCurrency() const
{
    // Numeric text is parsed straight to Currency, without passing through double, so its decimal
    // digits stay exact.
    if (const auto* s = std::get_if<QString>(&value_)) {
        const auto n = parseLocaleNumber(*s);
        if (!n) {
            // This call raises TypeMismatch for text that is neither a number nor a True/False
            // word, so only those words reach the next line, giving -1 or 0 units.
            VariantAccess::numeric(*this);  // booleans as text, else type mismatch
            return Currency::fromUnits(toBool() ? -1 : 0);
        }
        const auto c = n->toCurrency();
        if (!c) raise(err::Overflow);
        return *c;
    }
    const Numeric n = VariantAccess::numeric(*this);
    switch (n.kind) {
    case Numeric::Int: return Currency::fromUnits(n.i);
    case Numeric::Cur: return n.c;
    case Numeric::Dbl: return Currency::fromDouble(n.d);
    }
    return {};
}

namespace {

std::optional<Date> parseDateText(const QString& input)
{
    const QString s = input.trimmed();
    const Locale& loc = Locale::user();
    // The locale's short date is tried first. For each date pattern, the date alone is tried, then
    // the date followed by each time pattern, and the first valid reading wins.
    const QStringList datePatterns = {loc.shortDate, QStringLiteral("d/M/yyyy"), QStringLiteral("d/M/yy"),
                                      QStringLiteral("yyyy-MM-dd"), QStringLiteral("d-M-yyyy")};
    const QStringList timePatterns = {QStringLiteral("H:mm:ss"), QStringLiteral("H:mm"), QStringLiteral("h:mm:ss AP"),
                                      QStringLiteral("h:mm AP")};
    for (const QString& dp : datePatterns) {
        QDate d = QDate::fromString(s, dp);
        if (d.isValid()) {
            // Qt reads "yy" as 1900 to 1999, so two-digit years below 30 move up a century. For
            // example, "5/3/29" gives 2029, while "5/3/30" stays 1930.
            if (dp.endsWith(u"yy") && !dp.endsWith(u"yyyy") && d.year() < 1930) d = d.addYears(100);
            return Date::fromDate(d);
        }
        for (const QString& tp : timePatterns) {
            const QDateTime dt = QDateTime::fromString(s, dp + u' ' + tp);
            if (dt.isValid()) return Date::fromDateTime(dt);
        }
    }
    for (const QString& tp : timePatterns) {
        const QTime t = QTime::fromString(s, tp);
        // A time alone becomes a fraction of day 0; for example, "12:00" gives serial 0.5.
        if (t.isValid()) return Date::fromSerial(t.msecsSinceStartOfDay() / 86400000.0);
    }
    return std::nullopt;
}

}  // namespace

Date Variant::toDate() const
{
    if (const auto* d = std::get_if<Date>(&value_)) return *d;
    if (const auto* s = std::get_if<QString>(&value_)) {
        if (auto d = parseDateText(*s)) return *d;
        // Text that is not a date but parses as a number becomes that serial day.
        if (parseLocaleNumber(*s)) return Date::fromSerial(toDouble());
        raise(err::TypeMismatch);
    }
    const double serial = toDouble();
    // The date type spans the years 100 to 9999.
    if (serial < -657434.0 || serial >= 2958466.0) raise(err::Overflow);
    return Date::fromSerial(serial);
}

namespace {

// A date in a pattern made only of day, month and year numbers and the marks between them
// ("dd/MM/yyyy", "M/d/yyyy"), written as QDate::toString writes it: a report shows two dates
// on every line, and Qt formats each through the locale and its calendar. Any other pattern
// (names of months or days, quoted text) and years outside 1000..9999 are left to Qt.
std::optional<QString> numericDateText(const QDate& d, const QString& pattern)
{
    // Each of QDate's year(), month() and day() works the calendar date out again.
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (year < 1000 || year > 9999) return std::nullopt;
    // The characters gather on the stack: the text is made once, at its length.
    QVarLengthArray<char16_t, 32> out;
    // digit writes only the units digit of its argument, so number can pass value/100 and the like
    // without a modulus.
    auto digit = [&out](int value) { out.append(char16_t(u'0' + value % 10)); };
    auto number = [&digit](int value, qsizetype digits) {
        if (digits >= 4) {
            digit(value / 1000);
            digit(value / 100);
        }
        // A run of one writes the tens digit only when the value needs it, so day 7 gives "7" for
        // "d" and "07" for "dd".
        if (digits >= 2 || value >= 10) digit(value / 10);
        digit(value);
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c) ++run;
        // For 2024-03-07, "dd/MM/yyyy" gives "07/03/2024". Runs such as "ddd" or "yyy" fall
        // through to the letter test and return nullopt, which leaves them to Qt. Other characters
        // are copied as many times as they repeat.
        if (c == u'd' && run <= 2) number(day, run);
        else if (c == u'M' && run <= 2) number(month, run);
        else if (c == u'y' && run == 4) number(year, 4);
        else if (c == u'y' && run == 2) number(year % 100, 2);
        else if (c.isLetter() || c == u'\'') return std::nullopt;
        else
            for (qsizetype k = 0; k < run; ++k) out.append(c.unicode());
        i += run;
    }
    return QString(reinterpret_cast<const QChar*>(out.constData()), out.size());
}

}  // namespace

QString Variant::toString() const
{
    const Locale& loc = Locale::user();
    return std::visit(
        [&](const auto& x) -> QString {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) return QString();
            else if constexpr (std::is_same_v<T, NullValue>) raise(err::InvalidUseOfNull);
            else if constexpr (std::is_same_v<T, bool>) return x ? loc.trueText : loc.falseText;
            else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint8_t>)
                return QString::number(x);
            else if constexpr (std::is_same_v<T, float>) return generalNumberText(x, 7, loc.decimal, true);
            else if constexpr (std::is_same_v<T, double>) return generalNumberText(x, 15, loc.decimal, true);
            else if constexpr (std::is_same_v<T, Currency>) {
                QString s = x.toInvariantString();
                s.replace(u'.', loc.decimal);
                return s;
            } else if constexpr (std::is_same_v<T, Date>) {
                const QDate d = x.date();
                const QTime t = x.time();
                // A serial within (-1, 1), non-zero and on the base date 1899-12-30, prints as a
                // time only. Serial 0 is midnight and prints as the base date.
                const bool onlyTime = std::fabs(x.serial()) < 1.0 && x.serial() != 0.0 && d == QDate(1899, 12, 30);
                if (onlyTime) return t.toString(loc.longTime);
                // A date at midnight prints without a time, trying the fast numeric formatter
                // first and falling back to Qt's.
                if (t == QTime(0, 0)) {
                    if (auto text = numericDateText(d, loc.shortDate)) return *std::move(text);
                    return d.toString(loc.shortDate);
                }
                return d.toString(loc.shortDate) + u' ' + t.toString(loc.longTime);
            } else if constexpr (std::is_same_v<T, QString>) return x;
            else if constexpr (std::is_same_v<T, ErrorValue>) return QStringLiteral("Error %1").arg(x.code);
            else raise(err::TypeMismatch);
        },
        value_);
}

ObjectRef Variant::toObject() const
{
    // A Nothing value is returned as a null reference. Only non-object values raise
    // ObjectRequired.
    if (const auto* o = std::get_if<ObjectRef>(&value_)) return *o;
    raise(err::ObjectRequired);
}

ErrorValue Variant::toError() const
{
    if (const auto* e = std::get_if<ErrorValue>(&value_)) return *e;
    raise(err::TypeMismatch);
}

const Array& Variant::toArray() const
{
    if (const auto* a = std::get_if<std::unique_ptr<Array>>(&value_)) return **a;
    raise(err::TypeMismatch);
}

Array& Variant::toArray()
{
    if (auto* a = std::get_if<std::unique_ptr<Array>>(&value_)) return **a;
    raise(err::TypeMismatch);
}

Variant Variant::convertedTo(VarType type) const
{
    switch (type) {
    case VarType::Empty: return Variant();
    case VarType::Null: return Variant::null();
    // Variant as the target returns an unchanged copy.
    case VarType::Variant: return *this;
    case VarType::Integer: return Variant::integer(toInteger());
    case VarType::Long: return Variant(toLong());
    case VarType::Single: return Variant::single(toSingle());
    case VarType::Double: return Variant(toDouble());
    case VarType::Currency: return Variant(toCurrency());
    case VarType::Date: return Variant(toDate());
    case VarType::String: return Variant(toString());
    case VarType::Object: return Variant(toObject());
    case VarType::Error: return Variant(toError());
    case VarType::Boolean: return Variant(toBool());
    case VarType::Byte: return Variant::byte(toByte());
    default:
        // An array is returned unchanged for any array type; every other target type not listed
        // raises TypeMismatch.
        if (isArray()) return *this;
        raise(err::TypeMismatch);
    }
}

// ---- comparison ----------------------------------------------------------------------------

int compareText(const QString& a, const QString& b, CompareMode mode)
{
    const int c = QString::compare(a, b, mode == CompareMode::Text ? Qt::CaseInsensitive : Qt::CaseSensitive);
    // Qt's result is reduced to -1, 0 or 1. Text mode ignores case and Binary mode does not.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::optional<int> compare(const Variant& a, const Variant& b, CompareMode mode)
{
    // Null on either side gives no order, so equals is false even for Null against Null.
    if (a.isNull() || b.isNull()) return std::nullopt;
    const bool aText = a.isString(), bText = b.isString();
    if (aText && bText) return compareText(a.toString(), b.toString(), mode);
    // Empty against text compares as the empty string.
    if (aText && b.isEmpty()) return compareText(a.toString(), QString(), mode);
    if (bText && a.isEmpty()) return compareText(QString(), b.toString(), mode);
    if (aText != bText) {
        // A number against text: the text is read as a number when it is one.
        const Variant& text = aText ? a : b;
        // Text that is not a number sorts after any number; for example, compare(5, "abc") gives
        // -1.
        if (!parseLocaleNumber(text.toString())) return aText ? 1 : -1;
    }
    // Two Currency values are compared exactly instead of through doubles.
    if (a.type() == VarType::Currency && b.type() == VarType::Currency) {
        const Currency x = a.toCurrency(), y = b.toCurrency();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Everything else compares as doubles: Empty is 0, True is -1 and a date is its serial.
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool equals(const Variant& a, const Variant& b, CompareMode mode)
{
    // Two objects are equal only when they are the same object, and Nothing equals Nothing. An
    // object against any other value goes on to compare.
    if (a.isObject() && b.isObject()) return a.toObject() == b.toObject();
    const auto c = compare(a, b, mode);
    return c && *c == 0;
}

}  // namespace talvex::com
