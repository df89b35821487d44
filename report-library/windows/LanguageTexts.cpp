// The two windows' tables of texts.
#include "LanguageTexts.h"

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

}  // namespace

std::span<const TextRow> previewTexts() { return kPreview; }
std::span<const TextRow> printProgressTexts() { return kPrintProgress; }

std::optional<QString> textFor(const TextRow& row, int lingua)
{
    if (lingua < 0 || lingua >= kLinguas) return std::nullopt;
    const char16_t* text = row.texts[static_cast<size_t>(lingua)];
    if (!text) return std::nullopt;
    return QString::fromUtf16(text);
}

}  // namespace folhara
