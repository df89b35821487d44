// Runtime errors of the component model and language runtime: an exception that carries the
// runtime's error number and text, so handlers and tests see the numbers users knew.
#pragma once

#include <QString>
#include <cstdint>
#include <exception>
#include <string>

namespace talvex::com {

// The runtime's trappable error numbers that this system raises.
namespace err {
inline constexpr int32_t InvalidCall = 5;  // Invalid procedure call or argument
inline constexpr int32_t Overflow = 6;
inline constexpr int32_t OutOfMemory = 7;
inline constexpr int32_t SubscriptOutOfRange = 9;
inline constexpr int32_t DivisionByZero = 11;
inline constexpr int32_t TypeMismatch = 13;
inline constexpr int32_t BadFileNameOrNumber = 52;
inline constexpr int32_t FileNotFound = 53;
inline constexpr int32_t FileAlreadyOpen = 55;
inline constexpr int32_t DiskFull = 61;
inline constexpr int32_t InputPastEnd = 62;
inline constexpr int32_t DeviceUnavailable = 68;
inline constexpr int32_t PermissionDenied = 70;
inline constexpr int32_t PathFileAccess = 75;
inline constexpr int32_t PathNotFound = 76;
inline constexpr int32_t ObjectNotSet = 91;
inline constexpr int32_t InvalidUseOfNull = 94;
inline constexpr int32_t NoSuchArrayElement = 340;  // Control array element doesn't exist
inline constexpr int32_t NotAnArray = 343;          // Object not an array
inline constexpr int32_t InvalidPropertyValue = 380;
inline constexpr int32_t SetNotAtRunTime = 382;       // the property cannot be set at run time
inline constexpr int32_t ReadOnlyProperty = 383;      // Set not supported (read-only property)
inline constexpr int32_t AlreadyShownModeless = 400;  // Form already displayed; can't show modally
inline constexpr int32_t ObjectRequired = 424;
inline constexpr int32_t CantCreateObject = 429;
inline constexpr int32_t NotSupported = 438;  // Object doesn't support this property or method
inline constexpr int32_t PrinterError = 482;
inline constexpr int32_t WrongArgumentCount = 450;
inline constexpr int32_t IndexOutOfBounds = 35600;  // of the common controls' collections
inline constexpr int32_t ElementNotFound = 35601;
inline constexpr int32_t KeyNotUnique = 35602;

// vbObjectError: user-defined errors are this base plus a code.
inline constexpr int32_t UserBase = static_cast<int32_t>(0x80040000u);
constexpr int32_t user(int32_t code) { return UserBase + code; }
}  // namespace err

// The standard text of an error number ("" for numbers the table does not know).
QString standardErrorText(int32_t number);

class RuntimeError : public std::exception {
public:
    explicit RuntimeError(int32_t number, QString description = {}, QString source = {});

    int32_t number() const noexcept { return number_; }
    const QString& description() const noexcept { return description_; }
    const QString& source() const noexcept { return source_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int32_t number_;
    QString description_;
    QString source_;
    std::string what_;
};

[[noreturn]] void raise(int32_t number, const QString& description = {}, const QString& source = {});

}  // namespace talvex::com
