// TRAMEX: the shared state and the shared routines of the program.
#include "Tramex.h"

#include "proxies/KavenumProxy.h"

#include "data/Recordset.h"
#include "forms/Form.h"
#include "forms/Forms.h"
#include "forms/Services.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"
#include "runtime/Conversion.h"
#include "runtime/EndCleanup.h"
#include "runtime/Strings.h"

#include <QApplication>
#include <QDate>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

namespace cheques {

using namespace talvex;
using forms::vb::Critical;
using forms::vb::Information;
using forms::vb::OKOnly;

QString Modo;
QString CaminhoDados;
bool Selecionou = false;
int32_t LancamentoSelecionado = 0;

namespace {
std::function<void()>& endHandler()
{
    static std::function<void()> fn;
    return fn;
}
}  // namespace

void setEndHandler(std::function<void()> handler) { endHandler() = std::move(handler); }

void End()
{
    if (endHandler()) {
        endHandler()();
        return;
    }
    // At once: no window is touched again, whatever nested loop (a modal form, a report
    // preview) is running. The data objects are already closed; the temporary files the
    // libraries hold (a preview's pages) go now.
    runtime::runEndCleanups();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}

namespace {
std::function<void()>& fimDoLaco()
{
    static std::function<void()> fn;
    return fn;
}
}  // namespace

void setFimDoLaco(std::function<void()> quit) { fimDoLaco() = std::move(quit); }

void FimQuandoSemJanelas()
{
    // Checked once the unload has finished, so the window that unloads no longer counts.
    QTimer::singleShot(0, qApp, [] {
        for (forms::Form* f : forms::Forms::loaded())
            if (f->Visible()) return;
        if (fimDoLaco()) fimDoLaco()();
    });
}

namespace {
struct LinhaStatus {
    QString texto;
    std::function<void(const QString&)> painel;
};
LinhaStatus& linhaStatus()
{
    static LinhaStatus linha;
    return linha;
}
}  // namespace

void MostrarStatus(const QString& texto)
{
    linhaStatus().texto = texto;
    if (linhaStatus().painel) linhaStatus().painel(texto);
}

void setPainelStatus(std::function<void(const QString&)> painel)
{
    linhaStatus().painel = std::move(painel);
    if (linhaStatus().painel) linhaStatus().painel(linhaStatus().texto);
}

QString StatusMostrado() { return linhaStatus().texto; }

bool EnterComoTab(int16_t keyCode)
{
    if (keyCode != 13) return false;
    forms::SendKeys(QStringLiteral("{TAB}"));
    return true;
}

void LimparCampos(forms::Form& form)
{
    for (forms::Control* c : form.Controls()) {
        if (auto* text = dynamic_cast<forms::TextBox*>(c)) {
            text->setText({});
        } else if (auto* combo = dynamic_cast<forms::ComboBox*>(c)) {
            combo->setListIndex(-1);
            combo->setText({});
        } else if (auto* check = dynamic_cast<forms::CheckBox*>(c)) {
            check->setValue(forms::vb::Unchecked);
        } else if (auto* picker = dynamic_cast<forms::DTPicker*>(c)) {
            // Today, or no date where the form's design lets the picker start empty.
            picker->reset();
        } else if (auto* masked = dynamic_cast<forms::MaskedEdit*>(c)) {
            masked->setText({});
        } else if (proxies::KavenumProxy::is(*c)) {
            // Late-bound by name, as the routine addresses every library control.
            c->setProperty(proxies::KavenumProxy::name(proxies::kavenum::Member::Valor), com::Currency());
        }
    }
}

QString excluirRegistroSql(const QString& tabela, const QString& campo, const com::Variant& valor, bool texto)
{
    QString sql = QStringLiteral("select * from ") + tabela + QStringLiteral(" where ") + campo;
    if (texto) return sql + QStringLiteral(" ='") + valor.toString().replace(u'\'', QStringLiteral("''")) + u'\'';
    // Only a number may stand unquoted in the statement, written from its value (never the
    // caller's text); anything else is the caller's error and deletes nothing.
    if (valor.isNull() || !runtime::IsNumeric(valor)) com::raise(com::err::TypeMismatch);
    const double n = runtime::CDbl(valor);
    if (!std::isfinite(n)) com::raise(com::err::TypeMismatch);
    const QString digits =
        n == std::floor(n) && std::fabs(n) < 9e15 ? QString::number(qint64(n)) : runtime::Trim(runtime::Str(n));
    return sql + QStringLiteral(" = ") + digits;
}

void ExcluirRegistro(const QString& tabela, const QString& campo, const com::Variant& valor, bool texto,
                     data::Connection& conexao)
{
    const QString sql = excluirRegistroSql(tabela, campo, valor, texto);
    data::Recordset rs;
    rs.Open(sql, conexao, data::adOpenKeyset, data::adLockPessimistic, -1);
    rs.Delete();
    rs.Close();
}

namespace {
QString typedCharacter(int16_t keyAscii)
{
    return keyAscii >= 0 && keyAscii <= 255 ? runtime::Chr(keyAscii) : QString(QChar(char16_t(keyAscii)));
}
}  // namespace

void AutoCompletar(forms::ComboBox& combo, int16_t& keyAscii)
{
    // A key of 0 (Enter, after Enter as Tab) adds nothing: the prefix typed so far is completed.
    // An empty prefix completes nothing, so Enter through an empty box chooses no item.
    const QString busca = combo.Text().left(combo.SelStart()) + (keyAscii == 0 ? QString() : typedCharacter(keyAscii));
    if (busca.isEmpty()) return;
    const int i = combo.FindString(busca, -1);
    if (i < 0) return;
    combo.setListIndex(i);
    combo.setText(combo.List(i));
    combo.setSelStart(int(busca.size()));
    combo.setSelLength(int(combo.Text().size()));
    keyAscii = 0;
}

bool ProcurarCombo(forms::ComboBox& combo, const QString& texto)
{
    const QString busca = combo.Text().left(combo.SelStart()) + texto;
    const int i = combo.FindString(busca, -1);
    if (i < 0) return false;
    combo.setListIndex(i);
    combo.setText(combo.List(i));
    return true;
}

void SelecionarPorCodigo(forms::ComboBox& combo, int32_t codigo)
{
    for (int i = 0; i < combo.ListCount(); ++i) {
        if (combo.ItemData(i) == codigo) {
            combo.setListIndex(i);
            return;
        }
    }
    combo.setListIndex(-1);
    combo.setText(QString());
}

QString ZerosEsquerda(const QString& texto)
{
    if (texto.size() < 8) return QString(8 - texto.size(), u'0') + texto;
    return texto;
}

void CentralizarForm(forms::Form& form)
{
    form.Move((forms::Screen::Width() - form.Width()) / 2, (forms::Screen::Height() - form.Height()) / 2);
}

namespace {
// The runtime error whose handler is running, if any: the program's current error state. The
// report control raises Erro from its run's handler of the failure, so the clerk reads what
// the failure said (the folder the report may not write, the rows it could not read back).
std::optional<com::RuntimeError> erroEmTratamento()
{
    const std::exception_ptr atual = std::current_exception();
    if (!atual) return std::nullopt;
    try {
        std::rethrow_exception(atual);
    } catch (const com::RuntimeError& e) {
        return e;
    } catch (...) {}
    return std::nullopt;
}
}  // namespace

void ErroRelatorio(int32_t numero, const com::RuntimeError* erroAtual)
{
    const std::optional<com::RuntimeError> emTratamento = erroAtual ? std::nullopt : erroEmTratamento();
    if (emTratamento) erroAtual = &*emTratamento;
    const QString titulo = QStringLiteral("Impressão");
    const QString crlf = QStringLiteral("\r\n");
    const auto textoPadrao = [](int32_t n) {
        const QString t = com::standardErrorText(n);
        return t.isEmpty() ? QStringLiteral("Application-defined or object-defined error") : t;
    };
    if (numero < 0) {
        const int64_t resto = int64_t(numero) - int64_t(com::err::UserBase);
        QString texto;
        switch (resto) {
        case 1001: texto = QStringLiteral("É necessário existir uma impressora instalada no Windows."); break;
        case 1002: texto = QStringLiteral("Não há registros a imprimir."); break;
        case 1003:
        case 1004:
        case 1005: texto = QStringLiteral("Erro na configuração interna do relatório."); break;
        case 1006:
            texto =
                QStringLiteral("A página configurada para o relatório não possuí espaço suficiente para a impressão.");
            break;
        case 1007: texto = QStringLiteral("Já existe um relatório em andamento."); break;
        default:
            // Not one of the report's own codes: say what it was rather than show an empty box.
            texto =
                QStringLiteral("Erro não previsto:") + QString::number(numero) + crlf
                + (erroAtual && !erroAtual->description().isEmpty() ? erroAtual->description() : textoPadrao(numero));
            break;
        }
        forms::MsgBox(texto, OKOnly | Information, titulo);
        return;
    }
    // The error's own description where it says more than the runtime's text for its number
    // (in place of the runtime's generic text for a number it does not know).
    const QString padrao = com::standardErrorText(numero);
    const bool descricaoPropria = erroAtual && erroAtual->number() != 0 && !erroAtual->description().isEmpty()
                                  && erroAtual->description() != com::standardErrorText(erroAtual->number());
    QString texto = QStringLiteral("Erro não previsto:") + QString::number(numero) + crlf;
    if (padrao.isEmpty() && descricaoPropria) texto += erroAtual->description();
    else if (descricaoPropria) texto += padrao + crlf + erroAtual->description();
    else texto += textoPadrao(numero);
    forms::MsgBox(texto, OKOnly | Critical, titulo);
}

QString TirarMascaraCGC(const QString& texto)
{
    using runtime::Mid;
    switch (texto.size()) {
    case 14: return Mid(texto, 1, 3) + Mid(texto, 5, 3) + Mid(texto, 9, 3) + Mid(texto, 13, 2);
    case 18: return Mid(texto, 1, 2) + Mid(texto, 4, 3) + Mid(texto, 8, 3) + Mid(texto, 12, 4) + Mid(texto, 17, 2);
    default: return texto;
    }
}

QString FormatarCGC(const QString& texto)
{
    using runtime::Mid;
    switch (texto.size()) {
    case 11: return Mid(texto, 1, 3) + u'.' + Mid(texto, 4, 3) + u'.' + Mid(texto, 7, 3) + u'-' + Mid(texto, 10, 2);
    case 14:
        return Mid(texto, 1, 2) + u'.' + Mid(texto, 3, 3) + u'.' + Mid(texto, 6, 3) + u'/' + Mid(texto, 9, 4) + u'-'
               + Mid(texto, 13, 2);
    case 0:
    case 1: return {};
    default: forms::MsgBox(QStringLiteral("CGC/CPF Inválido !"), OKOnly, QStringLiteral("Mensagem")); return {};
    }
}

}  // namespace cheques
