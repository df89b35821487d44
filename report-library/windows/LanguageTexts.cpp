// The two windows' tables of texts.
#include "LanguageTexts.h"

#include "store/ExportWriter.h"

#include <QDir>
#include <cerrno>
#include <cstring>

namespace folhara {

namespace {

using M = TextMember;

// Portuguese, English, Spanish, French.
constexpr TextRow kPreview[] = {
    {u"",
     M::FileTypeText,
     0,
     {u"Arquivos de Relatório", u"Report Files", u"Archivos de informe", u"Fichiers de rapport"}},
    {u"cmd_Volta", M::ToolTipText, 0, {nullptr, u"Previous Page", nullptr, u"Página Antérieure"}},
    {u"cmd_Continua", M::ToolTipText, 0, {nullptr, u"Next Page", nullptr, u"Prochaine Page"}},
    {u"cmd_Ultima", M::ToolTipText, 0, {nullptr, u"Last Page", nullptr, u"Dernière Page"}},
    {u"cmd_Primeira", M::ToolTipText, 0, {nullptr, u"First Page", nullptr, u"Première Page"}},
    {u"cmd_Imprimir", M::ToolTipText, 0, {nullptr, u"Print", nullptr, u"Imprimer"}},
    {u"cmd_Cancela", M::ToolTipText, 0, {nullptr, u"Cancel", nullptr, u"Annuler"}},
    {u"cmd_Salvar", M::ToolTipText, 0, {nullptr, u"Save to File", u"Salvar en Archivo", u"Sauvegarder en Fichier"}},
    {u"cmb_Zoom", M::ListEntry, 6, {nullptr, u"Fit", nullptr, nullptr}},
    {u"lbl_Pagina", M::Caption, 0, {nullptr, u"Pages:", nullptr, u"Pages:"}},
    {u"lbl_Impressora", M::Caption, 0, {nullptr, u"Printer:", u"Impresora:", u"Imprimante:"}},
    {u"lbl_Ate", M::Caption, 0, {nullptr, u"to", nullptr, u"à"}},
    {u"lbl_Copias", M::Caption, 0, {nullptr, u"Copies:", nullptr, u"Copies:"}},
};

// Every page word ends with one space: the message puts ": " after it.
constexpr TextRow kPrintProgress[] = {
    {u"cmd_Cancela", M::Caption, 0, {nullptr, u"Cancel", nullptr, u"Annuler"}},
    {u"cmd_Cancela", M::ToolTipText, 0, {nullptr, u"Cancel Print", u"Cancela la Impresión", u"Annuler Impression"}},
    {u"lbl_Msg",
     M::Caption,
     0,
     {nullptr, u"Printing... Please, Wait.", u"A Imprimir... Aguarde.", u"À Imprimer... Attendez."}},
    {u"lbl_Msg", M::Tag, 0, {nullptr, u"Printing... Page ", u"A Imprimir... Página ", u"À Imprimer... Page "}},
};

// The report file's failures: what failed, the reasons the user can act on, and the end.
// Portuguese, English, Spanish, French.
using Texts = std::array<const char16_t*, kLinguas>;
// Every cell in these tables is filled, unlike the window rows, so `in` always has a text to
// return.
constexpr Texts kSaveTitle = {u"Salvar em Arquivo", u"Save to File", u"Salvar en Archivo", u"Sauvegarder en Fichier"};
constexpr Texts kNotCreated = {u"Não foi possível criar o arquivo de relatório:",
                               u"The report file could not be created:", u"No se pudo crear el archivo de informe:",
                               u"Impossible de créer le fichier de rapport :"};
constexpr Texts kNotWritten = {u"Não foi possível gravar o arquivo de relatório:",
                               u"The report file could not be written:", u"No se pudo escribir el archivo de informe:",
                               u"Impossible d'écrire le fichier de rapport :"};
constexpr Texts kNoPermission = {
    u"Não há permissão para gravar nesta pasta.", u"There is no permission to write in this folder.",
    u"No hay permiso para escribir en esta carpeta.", u"Il n'y a pas d'autorisation d'écrire dans ce dossier."};
constexpr Texts kDiskFull = {u"O disco está cheio.", u"The disk is full.", u"El disco está lleno.",
                             u"Le disque est plein."};
constexpr Texts kNoFolder = {u"A pasta não existe.", u"The folder does not exist.", u"La carpeta no existe.",
                             u"Le dossier n'existe pas."};
constexpr Texts kNothingChanged = {u"Nenhum arquivo foi alterado. Escolha outro local para salvar.",
                                   u"No file was changed. Choose another place to save.",
                                   u"Ningún archivo fue modificado. Elija otro lugar para guardar.",
                                   u"Aucun fichier n'a été modifié. Choisissez un autre emplacement."};

// Picks a language's text. A language outside 0..3 falls back to cell 0, Portuguese: lingua 7 or
// -1 reads texts[0].
QString in(const Texts& texts, int lingua)
{
    return QString::fromUtf16(texts[static_cast<size_t>(lingua >= 0 && lingua < kLinguas ? lingua : 0)]);
}

// The reason in the user's words where the user can act on it; the system's own text otherwise.
QString reason(int lingua, const ExportFailure& f)
{
    // A systemError of 0 yields an empty reason, and saveFailureMessage then adds no reason line.
    switch (f.systemError) {
    case 0: return {};
    case EACCES:
    case EPERM:
    case EROFS: return in(kNoPermission, lingua);
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return in(kDiskFull, lingua);
    // A missing path means a missing folder only when the file is being created. At a later step,
    // ENOENT and ENOTDIR fall through to the system's own text.
    case ENOENT:
    case ENOTDIR:
        if (f.step == ExportFailure::Step::Create) return in(kNoFolder, lingua);
        break;
    default: break;
    }
    // Any other error shows the C library's message, decoded from the local 8-bit encoding and not
    // translated.
    return QString::fromLocal8Bit(std::strerror(f.systemError));
}

}  // namespace

QString saveFailureTitle(int lingua) { return in(kSaveTitle, lingua); }

QString saveFailureMessage(int lingua, const ExportFailure& f)
{
    // A Write or Finish step means the file was already created, so the message says it could not
    // be written. A Create step, or any other step, says it could not be created.
    const bool created = f.step == ExportFailure::Step::Write || f.step == ExportFailure::Step::Finish;
    // The message reads as the headline, then the path with native separators on its own line,
    // then the reason line if there is one, then a blank line and the closing advice.
    QString text = in(created ? kNotWritten : kNotCreated, lingua) + u'\n' + QDir::toNativeSeparators(f.path);
    const QString why = reason(lingua, f);
    if (!why.isEmpty()) text += u'\n' + why;
    return text + QStringLiteral("\n\n") + in(kNothingChanged, lingua);
}

std::span<const TextRow> previewTexts() { return kPreview; }
std::span<const TextRow> printProgressTexts() { return kPrintProgress; }

std::optional<QString> textFor(const TextRow& row, int lingua)
{
    // Unlike `in`, an out-of-range language gives nothing here instead of Portuguese, so the
    // window leaves its built-in text alone.
    if (lingua < 0 || lingua >= kLinguas) return std::nullopt;
    const char16_t* text = row.texts[static_cast<size_t>(lingua)];
    // A null cell means the built-in text stays. The caller gets nullopt and writes nothing.
    if (!text) return std::nullopt;
    return QString::fromUtf16(text);
}

}  // namespace folhara
