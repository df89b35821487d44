// Variant: the runtime's universal value. It holds one of the automation types,
// converts between them by the runtime's rules (locale-aware for text, overflow error 6,
// type mismatch 13, invalid use of Null 94) and compares the way the language did.
#pragma once

#include "Currency.h"
#include "Date.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace talvex::com {

class Object;
using ObjectRef = std::shared_ptr<Object>;

enum class VarType : uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Error = 10,
    Boolean = 11,
    Variant = 12,
    Byte = 17,
    Array = 0x2000,
};

// An error value (VT_ERROR); a missing optional argument is passed as ParamNotFound.
struct ErrorValue {
    int32_t code = 0;
    static constexpr int32_t ParamNotFound = static_cast<int32_t>(0x80020004u);
    bool operator==(const ErrorValue&) const = default;
};

struct NullValue {
    bool operator==(const NullValue&) const = default;
};

class Variant;

// A safe array: any number of dimensions, each with its own lower bound.
class Array {
public:
    struct Bound {
        int32_t lower = 0;
        int32_t count = 0;
    };

    Array(VarType elementType, std::vector<Bound> bounds);
    static Array oneDimension(VarType elementType, int32_t lower, int32_t upper);

    VarType elementType() const { return elementType_; }
    int dimensions() const { return static_cast<int>(bounds_.size()); }
    int32_t lBound(int dimension = 1) const;
    int32_t uBound(int dimension = 1) const;
    size_t size() const;

    Variant& at(std::initializer_list<int32_t> indexes);  // error 9 out of range
    const Variant& at(std::initializer_list<int32_t> indexes) const;
    Variant& operator[](int32_t index);  // one dimension
    const Variant& operator[](int32_t index) const;
    void redimPreserve(int32_t newUpper);  // last dimension only

private:
    size_t offset(const int32_t* indexes, size_t count) const;
    VarType elementType_;
    std::vector<Bound> bounds_;
    std::vector<Variant> elements_;
};

// How text compares: Binary by code unit, Text ignoring case (the "Option Compare Text" rule).
enum class CompareMode { Binary, Text };

class Variant {
public:
    Variant() = default;
    static Variant null()
    {
        Variant v;
        v.value_ = NullValue{};
        return v;
    }
    static Variant missing() { return Variant(ErrorValue{ErrorValue::ParamNotFound}); }
    static Variant integer(int16_t v)
    {
        Variant r;
        r.value_ = v;
        return r;
    }
    static Variant single(float v)
    {
        Variant r;
        r.value_ = v;
        return r;
    }
    static Variant byte(uint8_t v)
    {
        Variant r;
        r.value_ = v;
        return r;
    }

    Variant(bool v) : value_(v) {}
    Variant(int32_t v) : value_(v) {}
    Variant(double v) : value_(v) {}
    Variant(Currency v) : value_(v) {}
    Variant(Date v) : value_(v) {}
    Variant(const QString& v) : value_(v) {}
    Variant(QString&& v) : value_(std::move(v)) {}
    Variant(const char16_t* v) : value_(QString::fromUtf16(v)) {}
    Variant(const char* v) : value_(QString::fromUtf8(v)) {}
    Variant(ObjectRef v) : value_(std::move(v)) {}
    Variant(ErrorValue v) : value_(v) {}
    Variant(Array v);

    Variant(const Variant& other);
    Variant(Variant&& other) noexcept = default;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept = default;
    ~Variant();

    VarType type() const;
    bool isEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    bool isNull() const { return std::holds_alternative<NullValue>(value_); }
    bool isMissing() const;
    bool isNumeric() const;  // a numeric type (not text that reads as a number)
    bool isObject() const { return std::holds_alternative<ObjectRef>(value_); }
    bool isArray() const { return std::holds_alternative<std::unique_ptr<Array>>(value_); }
    bool isString() const { return std::holds_alternative<QString>(value_); }

    // Conversions as CBool, CInt, CLng, CSng, CDbl, CCur, CDate, CStr: locale-aware for text,
    // rounding half to even for the integer types.
    bool toBool() const;
    int16_t toInteger() const;
    int32_t toLong() const;
    uint8_t toByte() const;
    float toSingle() const;
    double toDouble() const;
    Currency toCurrency() const;
    Date toDate() const;
    QString toString() const;
    ObjectRef toObject() const;  // error 424 when not an object; null ref for Nothing
    ErrorValue toError() const;
    const Array& toArray() const;  // error 13 when not an array
    Array& toArray();

    // Converts to the given type; Empty/Null pass through for Variant.
    Variant convertedTo(VarType type) const;

    // Type name as TypeName() gives it ("Integer", "String", "Nothing" ...).
    QString typeName() const;

private:
    using Storage = std::variant<std::monostate, NullValue, int16_t, int32_t, float, double, Currency, Date, QString,
                                 ObjectRef, ErrorValue, bool, uint8_t, std::unique_ptr<Array>>;
    Storage value_;
    friend class VariantAccess;
};

// The language's comparison: nullopt when either side is Null; numbers with numbers, text
// with text; a number against text reads the text as a number when it can, otherwise the
// number is less (the Variant rule).
std::optional<int> compare(const Variant& a, const Variant& b, CompareMode mode = CompareMode::Binary);
// a = b as a test: false when either is Null.
bool equals(const Variant& a, const Variant& b, CompareMode mode = CompareMode::Binary);

// Text comparison as the language's Text mode does it: case-insensitive, accents kept apart.
int compareText(const QString& a, const QString& b, CompareMode mode);

}  // namespace talvex::com
