// TRAMEX: the state forms hand to each other, the program's end, and the small routines every
// form shares (status hint, Enter as Tab, clearing a form, deleting one row,
// combo completion and search, leading zeros, centring, report error
// messages, the CPF/CNPJ mask).
#pragma once

#include "com/RuntimeError.h"
#include "com/Variant.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace talvex::data {
class Connection;
}
namespace talvex::forms {
class ComboBox;
class Form;
}  // namespace talvex::forms

namespace cheques {

// The operation mode handed to the next form ("Baixar", "localizarCH", "localizarSF",
// "relch", "relsf", "Consulta" or "").
extern QString Modo;
// The database folder, read once at start-up.
extern QString CaminhoDados;
// A cheque was picked in the cheque list, and its entry number.
extern bool Selecionou;
// Entry numbers are the database's 32-bit keys: held whole so that large ones pick the right
// cheque and are written as plain digits in criteria.
extern int32_t LancamentoSelecionado;

// Ends the program at once: no further unload handler runs. Tests replace it.
void End();
void setEndHandler(std::function<void()> handler);

// The program ends when its last window has gone; the main window's unload asks for that
// check. `quit` leaves the event loop (the program's main sets it; tests leave it unset).
void FimQuandoSemJanelas();
void setFimDoLaco(std::function<void()> quit);

// The hint in the main window's status panel. The text is kept and handed to the panel the main
// window registers while it is loaded (a window that loads later shows it): the shared routines
// name no form.
void MostrarStatus(const QString& texto);
void setPainelStatus(std::function<void(const QString&)> painel);
QString StatusMostrado();
bool EnterComoTab(int16_t keyCode);
void LimparCampos(talvex::forms::Form& form);
void ExcluirRegistro(const QString& tabela, const QString& campo, const talvex::com::Variant& valor, bool texto,
                     talvex::data::Connection& conexao);
void AutoCompletar(talvex::forms::ComboBox& combo, int16_t& keyAscii);
QString ZerosEsquerda(const QString& texto);
void CentralizarForm(talvex::forms::Form& form);
// `erroAtual` is the error being handled, by default the runtime error whose handler is running
// (the report's run, which raises Erro from it): its description is added where it says more
// than the runtime's text for the number.
void ErroRelatorio(int32_t numero, const talvex::com::RuntimeError* erroAtual = nullptr);
QString TirarMascaraCGC(const QString& texto);
QString FormatarCGC(const QString& texto);
bool ProcurarCombo(talvex::forms::ComboBox& combo, const QString& texto);
// Choice by key: selects the item whose key (item data) is `codigo`, whatever the names look
// like (namesakes, names that begin alike, apostrophes). When no item has that key (the row is
// gone from the shared register, or is a supplier) nothing is chosen and the box is emptied,
// rather than showing another's name.
void SelecionarPorCodigo(talvex::forms::ComboBox& combo, int32_t codigo);

// The statement ExcluirRegistro runs (text values with their quotes doubled).
QString excluirRegistroSql(const QString& tabela, const QString& campo, const talvex::com::Variant& valor, bool texto);

}  // namespace cheques
