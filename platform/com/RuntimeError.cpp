/*
 * Supplies the runtime's standard error texts and the exception that carries them. A fixed table
 * pairs each known error number with English and Portuguese text. standardErrorText chooses the
 * language by locale id, using the user locale when none is given, and returns "" for numbers not
 * in the table. RuntimeError fills an empty description from that table and builds its what() text
 * once, and raise throws it.
 */
#include "RuntimeError.h"

#include "ErrorTexts.h"

#include "Locale.h"

namespace talvex::com {

namespace {
// The runtime's own description of each error number, in the languages of the locales the
// runtime knows: a Portuguese desktop's runtime says "Estouro" where an English one says
// "Overflow".
struct ErrorText {
    // One of the err:: constants; each appears once in the table.
    int32_t number;
    // Both texts are null-terminated UTF-16 literals with static lifetime, read with
    // QString::fromUtf16.
    const char16_t* english;
    const char16_t* portuguese;
};
// Searched linearly; every number is distinct, so the order of the entries does not affect
// lookups.
constexpr ErrorText kErrorTexts[] = {
    {err::InvalidCall, u"Invalid procedure call or argument", u"Chamada de procedimento ou argumento inválido"},
    {err::Overflow, u"Overflow", u"Estouro"},
    {err::OutOfMemory, u"Out of memory", u"Memória insuficiente"},
    {err::SubscriptOutOfRange, u"Subscript out of range", u"Índice fora do intervalo"},
    {err::DivisionByZero, u"Division by zero", u"Divisão por zero"},
    {err::TypeMismatch, u"Type mismatch", u"Tipo incompatível"},
    {err::Internal, u"Internal error", u"Erro interno"},
    {err::BadFileNameOrNumber, u"Bad file name or number", u"Nome ou número de arquivo incorreto"},
    {err::FileNotFound, u"File not found", u"Arquivo não encontrado"},
    {err::FileAlreadyOpen, u"File already open", u"Arquivo já aberto"},
    {err::DiskFull, u"Disk full", u"Disco cheio"},
    {err::InputPastEnd, u"Input past end of file", u"Entrada após o fim do arquivo"},
    {err::DeviceUnavailable, u"Device unavailable", u"Dispositivo não disponível"},
    {err::PermissionDenied, u"Permission denied", u"Permissão negada"},
    {err::PathFileAccess, u"Path/File access error", u"Erro de acesso ao caminho/arquivo"},
    {err::PathNotFound, u"Path not found", u"Caminho não encontrado"},
    {err::ObjectNotSet, u"Object variable or With block variable not set",
     u"Variável de objeto ou variável do bloco With não definida"},
    {err::InvalidUseOfNull, u"Invalid use of Null", u"Uso inválido de Null"},
    {err::NoSuchArrayElement, u"Control array element doesn't exist", u"O elemento da matriz de controles não existe"},
    {err::NotAnArray, u"Object not an array", u"O objeto não é uma matriz"},
    {err::InvalidPropertyValue, u"Invalid property value", u"Valor de propriedade inválido"},
    {err::SetNotAtRunTime, u"Can't set this property at run time",
     u"Não é possível definir esta propriedade em tempo de execução"},
    {err::ReadOnlyProperty, u"Property is read-only", u"A propriedade é somente leitura"},
    {err::AlreadyShownModeless, u"Form already displayed; can't show modally",
     u"O formulário já está exibido; não é possível exibi-lo como janela restrita"},
    {err::ObjectRequired, u"Object required", u"Objeto necessário"},
    {err::CantCreateObject, u"ActiveX component can't create object", u"O componente ActiveX não pode criar o objeto"},
    {err::NotSupported, u"Object doesn't support this property or method",
     u"O objeto não dá suporte a esta propriedade ou método"},
    {err::WrongArgumentCount, u"Wrong number of arguments or invalid property assignment",
     u"Número de argumentos incorreto ou atribuição de propriedade inválida"},
    {err::PrinterError, u"Printer error", u"Erro de impressora"},
    {err::IndexOutOfBounds, u"Index out of bounds", u"Índice fora dos limites"},
    {err::ElementNotFound, u"Element not found", u"Elemento não encontrado"},
    {err::KeyNotUnique, u"Key is not unique in collection", u"A chave não é exclusiva na coleção"},
};
}  // namespace

// Brazilian Portuguese (1046) and Portugal's (2070).
bool portugueseDescriptions(uint32_t lcid) { return lcid == 1046 || lcid == 2070; }

// Any lcid other than the two Portuguese ones, 0 included, gets the English text.
QString standardErrorText(int32_t number, uint32_t lcid)
{
    for (const ErrorText& t : kErrorTexts)
        if (t.number == number) return QString::fromUtf16(portugueseDescriptions(lcid) ? t.portuguese : t.english);
    return {};
}

// The language follows the user locale at the moment of the call, so an error raised by default
// names its text in the current locale.
QString standardErrorText(int32_t number) { return standardErrorText(number, Locale::user().lcid); }

// Returns the numbers in table order, one per entry.
std::vector<int32_t> standardErrorNumbers()
{
    std::vector<int32_t> numbers;
    for (const ErrorText& t : kErrorTexts) numbers.push_back(t.number);
    return numbers;
}

// Only an empty description is replaced. A number missing from the table, such as a user error,
// then keeps an empty description.
RuntimeError::RuntimeError(int32_t number, QString description, QString source)
    : number_(number)
    , description_(description.isEmpty() ? standardErrorText(number) : std::move(description))
    , source_(std::move(source))
{
    // what_ is built once as a std::string so that what() can return a pointer that lives as long
    // as the exception, such as "Run-time error 6: Overflow".
    what_ = QStringLiteral("Run-time error %1: %2").arg(number_).arg(description_).toStdString();
}

void raise(int32_t number, const QString& description, const QString& source)
{
    // Thrown by value; handlers catch RuntimeError by reference and read number(), description()
    // and source().
    throw RuntimeError(number, description, source);
}

}  // namespace talvex::com
