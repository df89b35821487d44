// FormCheques: what the program's forms share in handling their fields, each form giving its
// own tables: a field's hint on the status bar while it has the focus, Enter as Tab (with
// prefix completion in the combo boxes that complete from their lists), the warning that
// names a missing required field and puts the focus on it, the fields checked in the table's
// order, and the money and date fields read and shown.
#pragma once

#include "LinhaMostrada.h"
#include "com/Currency.h"
#include "forms/Form.h"

#include <QDate>
#include <QString>
#include <span>

namespace talvex::data {
class Recordset;
}

namespace cheques {

// A field's hint, shown on the main window's status bar while the field has the focus.
struct Dica {
    const char16_t* controle;
    const char* texto;  // UTF-8
};

// How a required field counts as missing.
enum class Falta {
    SemEscolha,  // a combo box with no item chosen
    SemTexto,    // a text box, or a combo box's text, that is empty
    SemNumero,   // a text box that holds no whole number of zero or more (empty, or pasted text)
    ValorZero,   // a money box whose amount is zero
};

// A required field: how it counts as missing, and the warning then shown.
struct Exigido {
    const char16_t* campo;
    Falta falta;
    const char* mensagem;  // UTF-8
};

// A money field a save writes: its box, its column and its name for the clerk (UTF-8).
struct Quantia {
    const char16_t* caixa;
    const char16_t* coluna;
    const char* nome;
};

class FormCheques : public talvex::forms::Form {
protected:
    using Form::Form;

    // Each field of the table shows its hint while it has the focus.
    void ligarDicas(std::span<const Dica> dicas);
    // Enter moves on from each of these controls, whose KeyPress has nothing else to do.
    void ligarEnterComoTab(std::span<const char16_t* const> controles);
    // Enter moves on from each of these combo boxes, and a typed key completes from its list.
    void ligarCompletar(std::span<const char16_t* const> combos);

    // The KeyPress step every field shares: Enter moves to the next field and is swallowed.
    void EnterComoTabEm(int16_t& KeyAscii);

    // A validation warning (title "Advertência", exclamation icon, OK) that leaves the focus on
    // `campo`.
    void Avisar(const QString& texto, const char16_t* campo);
    // Checks the required fields in the table's order and warns about the first one missing
    // (Avisar); false then, true when every one is there.
    bool Exigir(std::span<const Exigido> campos);
    // Whether one required field is missing.
    bool faltando(const Exigido& campo);
    // An amount the database cannot keep exactly (cents on 100.000.000.000,00 or more) is
    // refused before anything is written, with a warning that names the limit (Avisar); false
    // then. Only the amounts the save of `linha` writes count.
    bool QuantiasGravaveis(std::span<const Quantia> quantias, const LinhaMostrada& linha);

    // The amount of a money box, and a new one for it.
    talvex::com::Currency quantia(const char16_t* caixa);
    void setQuantia(const char16_t* caixa, talvex::com::Currency valor);
    // Shows a date column in a date picker; a Null or Empty column (a row another program wrote
    // without the date) shows the picker empty until the clerk sets a date.
    void mostrarData(const char16_t* campo, const talvex::com::Variant& valor);
    // A date a form sets itself (today, a month on): the picker holds a date again.
    void novaData(const char16_t* campo, const QDate& data);
    // The date column as the picker holds it: Null when it shows none.
    talvex::com::Variant dataGravada(const char16_t* campo);

    // A column of the row a form shows (LinhaMostrada) and the field that edits it, by the
    // field's kind; `rotulo` (UTF-8) is the field's name for the clerk.
    // A combo box of a shared register: the key of the chosen item (Null with none); showing a
    // key moves the register to it (other forms see where it stands) and chooses its item.
    LinhaMostrada::Campo campoEscolha(const char16_t* coluna, const char* rotulo, const char16_t* combo,
                                      talvex::data::Recordset* (*registro)());
    LinhaMostrada::Campo campoTexto(const char16_t* coluna, const char* rotulo, const char16_t* caixa);
    // A date the database holds none of shows empty and reads back as none, so it is not
    // written unless the clerk sets one.
    LinhaMostrada::Campo campoData(const char16_t* coluna, const char* rotulo, const char16_t* picker);
    LinhaMostrada::Campo campoQuantia(const char16_t* coluna, const char* rotulo, const char16_t* caixa);

    // Where a warning leaves the focus; a form whose fields stand on pages shows the field's
    // page first.
    virtual void focarCampo(const char16_t* campo);
};

}  // namespace cheques
