// FormCheques: the binders of the hint, Enter and completion tables, and the required-field
// warnings.
#include "FormCheques.h"

#include "Registros.h"
#include "Tramex.h"
#include "proxies/KavenumProxy.h"

#include "data/StoredMoney.h"
#include "forms/Services.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"
#include "runtime/Format.h"

namespace cheques {

using namespace talvex;
using com::Variant;
using forms::ComboBox;
using forms::DTPicker;
using forms::TextBox;

// Each control's GotFocus puts its hint in the status panel. The text is converted once and
// captured by value.
void FormCheques::ligarDicas(std::span<const Dica> dicas)
{
    for (const Dica& d : dicas) {
        const QString texto = QString::fromUtf8(d.texto);
        on(QString::fromUtf16(d.controle), QStringLiteral("GotFocus"),
           forms::HandlerFn([texto](std::span<Variant>) { MostrarStatus(texto); }));
    }
}

// Each control named gets a KeyPress handler that turns Enter into Tab and swallows the key.
void FormCheques::ligarEnterComoTab(std::span<const char16_t* const> controles)
{
    for (const char16_t* nome : controles)
        on(QString::fromUtf16(nome), QStringLiteral("KeyPress"), &FormCheques::EnterComoTabEm);
}

void FormCheques::ligarCompletar(std::span<const char16_t* const> combos)
{
    for (const char16_t* nome : combos) {
        on(QString::fromUtf16(nome), QStringLiteral("KeyPress"),
           forms::HandlerFn([this, nome](std::span<Variant> args) {
               // args[0] is the KeyAscii the control passes in. It is written back at the end, so
               // a 0 left by Enter or by a completion stops the key from being typed.
               if (args.empty()) com::raise(com::err::WrongArgumentCount);
               int16_t KeyAscii = args[0].isEmpty() ? int16_t(0) : args[0].toInteger();
               // Completion sees the key as Enter as Tab left it: 0 after Enter.
               EnterComoTabEm(KeyAscii);
               // This runs after EnterComoTabEm, so Enter (13) arrives as 0. AutoCompletar then
               // completes the prefix already typed without adding a character.
               AutoCompletar(control<ComboBox>(nome), KeyAscii);
               args[0] = Variant::integer(KeyAscii);
           }));
    }
}

void FormCheques::EnterComoTabEm(int16_t& KeyAscii)
{
    if (EnterComoTab(KeyAscii)) KeyAscii = 0;
}

// The clerk reads the warning first; only then does focus go to the field it names, ready for
// correction.
void FormCheques::Avisar(const QString& texto, const char16_t* campo)
{
    forms::MsgBox(texto, forms::vb::Exclamation | forms::vb::OKOnly, QStringLiteral("Advertência"));
    focarCampo(campo);
}

void FormCheques::focarCampo(const char16_t* campo) { control(campo).SetFocus(); }

// Amount boxes are the library's control, reached by name through KavenumProxy.
com::Currency FormCheques::quantia(const char16_t* caixa) { return proxies::KavenumProxy(control(caixa)).Valor(); }

void FormCheques::setQuantia(const char16_t* caixa, com::Currency valor)
{
    proxies::KavenumProxy(control(caixa)).setValor(valor);
}

void FormCheques::mostrarData(const char16_t* campo, const Variant& valor)
{
    auto& picker = control<DTPicker>(campo);
    if (valor.isNull() || valor.isEmpty()) {
        // Never the date of the row shown before, nor today: the save then writes Null back
        // unless the clerk sets a date.
        picker.setAllowEmpty(true);
        picker.setValue(Variant::null());
        return;
    }
    // The value is set before empty is disallowed, so the picker never falls back to a default
    // date in between.
    picker.setValue(valor);
    picker.setAllowEmpty(false);
}

// A date the program sets itself, for example a new cheque's, is never left empty.
void FormCheques::novaData(const char16_t* campo, const QDate& data)
{
    auto& picker = control<DTPicker>(campo);
    picker.setDate(data);
    picker.setAllowEmpty(false);
}

Variant FormCheques::dataGravada(const char16_t* campo)
{
    const auto& picker = control<DTPicker>(campo);
    // An empty picker reads as Null, so the save writes Null rather than a date the clerk never
    // chose.
    return picker.isEmpty() ? Variant::null() : Variant(picker.Value());
}

// When read, the field gives Null if nothing is chosen, else the chosen item's key. When written,
// it moves the shared register and the combo to that key. The register is fetched through
// `registro` each time a value is written.
LinhaMostrada::Campo FormCheques::campoEscolha(const char16_t* coluna, const char* rotulo, const char16_t* combo,
                                               data::Recordset* (*registro)())
{
    return {coluna, QString::fromUtf8(rotulo),
            [this, combo] {
                auto& c = control<ComboBox>(combo);
                return c.ListIndex() == -1 ? Variant::null() : Variant(c.ItemData(c.ListIndex()));
            },
            [this, combo, registro](const Variant& v) {
                SelecionarRegistro(*registro(), control<ComboBox>(combo), ChaveDe(v));
            }};
}

// A Null or Empty column shows as "" in the text box.
LinhaMostrada::Campo FormCheques::campoTexto(const char16_t* coluna, const char* rotulo, const char16_t* caixa)
{
    return {coluna, QString::fromUtf8(rotulo), [this, caixa] { return Variant(control<TextBox>(caixa).Text()); },
            [this, caixa](const Variant& v) { control<TextBox>(caixa).setText(TextoDe(v)); }};
}

LinhaMostrada::Campo FormCheques::campoData(const char16_t* coluna, const char* rotulo, const char16_t* picker)
{
    return {coluna, QString::fromUtf8(rotulo), [this, picker] { return dataGravada(picker); },
            [this, picker](const Variant& v) { mostrarData(picker, v); }};
}

// A Null or Empty column shows as an amount of 0.
LinhaMostrada::Campo FormCheques::campoQuantia(const char16_t* coluna, const char* rotulo, const char16_t* caixa)
{
    return {coluna, QString::fromUtf8(rotulo), [this, caixa] { return Variant(quantia(caixa)); },
            [this, caixa](const Variant& v) { setQuantia(caixa, QuantiaDe(v)); }};
}

bool FormCheques::faltando(const Exigido& campo)
{
    switch (campo.falta) {
    case Falta::SemEscolha: return control<ComboBox>(campo.campo).ListIndex() == -1;
    case Falta::SemTexto: {
        forms::Control& c = control(campo.campo);
        // For a combo box, any text counts, whether typed or chosen from the list.
        if (auto* combo = dynamic_cast<ComboBox*>(&c)) return combo->Text().isEmpty();
        return control<TextBox>(campo.campo).Text().isEmpty();
    }
    case Falta::SemNumero: {
        bool ok = false;
        // The text is trimmed before it is read: " 7 " passes, while "", "abc" and "-1" count as
        // missing.
        const int numero = control<TextBox>(campo.campo).Text().trimmed().toInt(&ok);
        return !ok || numero < 0;
    }
    case Falta::ValorZero: return quantia(campo.campo) == com::Currency();
    }
    // Reached only by a value outside the four listed, which counts as not missing.
    return false;
}

// Columns this row does not write are skipped. The first amount the database cannot store exactly
// warns with the value, the field's name and the limit, focuses its box, and stops the save.
bool FormCheques::QuantiasGravaveis(std::span<const Quantia> quantias, const LinhaMostrada& linha)
{
    for (const Quantia& q : quantias) {
        const com::Currency valor = quantia(q.caixa);
        if (!linha.escreve(q.coluna) || data::storedExactly(valor)) continue;
        const QString formato = QStringLiteral("##,##0.00");
        Avisar(QStringLiteral("Não é possível gravar o valor %1 em %2: a partir de %3, o banco de dados só guarda "
                              "valores sem centavos.")
                   .arg(runtime::Format(Variant(valor), formato), QString::fromUtf8(q.nome),
                        runtime::Format(Variant(com::Currency::fromUnits(data::kExactFractionLimit)), formato)),
               q.caixa);
        return false;
    }
    return true;
}

// Fields are checked in the order given; only the first missing one is warned about and focused.
bool FormCheques::Exigir(std::span<const Exigido> campos)
{
    for (const Exigido& campo : campos) {
        if (!faltando(campo)) continue;
        Avisar(QString::fromUtf8(campo.mensagem), campo.campo);
        return false;
    }
    return true;
}

}  // namespace cheques
