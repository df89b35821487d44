#include "RuntimeError.h"

namespace talvex::com {

QString standardErrorText(int32_t number)
{
    switch (number) {
    case err::InvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case err::Overflow: return QStringLiteral("Overflow");
    case err::OutOfMemory: return QStringLiteral("Out of memory");
    case err::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case err::DivisionByZero: return QStringLiteral("Division by zero");
    case err::TypeMismatch: return QStringLiteral("Type mismatch");
    case err::BadFileNameOrNumber: return QStringLiteral("Bad file name or number");
    case err::FileNotFound: return QStringLiteral("File not found");
    case err::FileAlreadyOpen: return QStringLiteral("File already open");
    case err::DiskFull: return QStringLiteral("Disk full");
    case err::InputPastEnd: return QStringLiteral("Input past end of file");
    case err::PermissionDenied: return QStringLiteral("Permission denied");
    case err::PathFileAccess: return QStringLiteral("Path/File access error");
    case err::PathNotFound: return QStringLiteral("Path not found");
    case err::ObjectNotSet: return QStringLiteral("Object variable or With block variable not set");
    case err::InvalidUseOfNull: return QStringLiteral("Invalid use of Null");
    case err::InvalidPropertyValue: return QStringLiteral("Invalid property value");
    case err::ObjectRequired: return QStringLiteral("Object required");
    case err::CantCreateObject: return QStringLiteral("ActiveX component can't create object");
    case err::NotSupported: return QStringLiteral("Object doesn't support this property or method");
    case err::WrongArgumentCount: return QStringLiteral("Wrong number of arguments or invalid property assignment");
    case err::PrinterError: return QStringLiteral("Printer error");
    default: return {};
    }
}

RuntimeError::RuntimeError(int32_t number, QString description, QString source)
    : number_(number)
    , description_(description.isEmpty() ? standardErrorText(number) : std::move(description))
    , source_(std::move(source))
{
    what_ = QStringLiteral("Run-time error %1: %2").arg(number_).arg(description_).toStdString();
}

void raise(int32_t number, const QString& description, const QString& source)
{
    throw RuntimeError(number, description, source);
}

}  // namespace talvex::com
