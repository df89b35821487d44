// The message about values another program stored that the program cannot show.
#include "ValoresEstranhos.h"

#include "forms/Services.h"

#include <QCoreApplication>
#include <QTimer>

namespace cheques {

using talvex::data::ForeignValue;

namespace {

// Values noted and not yet told. AnotarValorEstranho adds to this list and AvisarValoresEstranhos
// empties it.
std::vector<ForeignValue>& anotados()
{
    static std::vector<ForeignValue> valores;
    return valores;
}
// True while a message is already scheduled, so that the many values one read may note schedule
// only one message. AvisarValoresEstranhos clears it before anything else.
bool g_marcado = false;

// The row as the clerk knows it: what it is and its key, then the column and what it holds.
QString linhaDe(const ForeignValue& v)
{
    struct Nome {
        const char* tabela;
        const char* descricao;
        const char* chave;
    };
    // Table names are compared without regard to case; a table not listed keeps "Tabela <name>"
    // and its own key column, and a value with no table reads as "Consulta". For example, table
    // "CHEQUES", key 15, column valor holding abc gives: Cheque, lançamento 15, campo valor:
    // "abc".
    static const Nome kNomes[] = {{"cheques", "Cheque", "lançamento"},
                                  {"semfundos", "Cheque sem fundos", "lançamento"},
                                  {"cliente_fornecedor", "Cliente", "código"},
                                  {"bancos", "Banco", "código"}};
    QString linha = v.table.isEmpty() ? QStringLiteral("Consulta") : QStringLiteral("Tabela ") + v.table;
    QString nomeChave = v.keyColumn;
    for (const Nome& n : kNomes) {
        if (v.table.compare(QLatin1String(n.tabela), Qt::CaseInsensitive) != 0) continue;
        linha = QString::fromUtf8(n.descricao);
        nomeChave = QString::fromUtf8(n.chave);
    }
    // A value whose key is Null gets no key part.
    if (!v.key.isNull()) linha += QStringLiteral(", %1 %2").arg(nomeChave, v.key.toString());
    return linha + QStringLiteral(", campo %1: \"%2\"").arg(v.column, v.stored);
}

}  // namespace

QString MensagemValoresEstranhos(const std::vector<ForeignValue>& valores)
{
    constexpr size_t kMaximo = 12;
    QString texto = QStringLiteral(
        "Há valores gravados por outro programa que este programa não consegue mostrar. Eles aparecem em branco e "
        "continuam gravados como estão, a menos que você digite outro valor no lugar:\r\n");
    // With 15 values, 12 lines are written, then "... e mais 3 valor(es)."
    for (size_t i = 0; i < valores.size() && i < kMaximo; ++i) texto += QStringLiteral("\r\n") + linhaDe(valores[i]);
    if (valores.size() > kMaximo) texto += QStringLiteral("\r\n... e mais %1 valor(es).").arg(valores.size() - kMaximo);
    return texto;
}

void AnotarValorEstranho(const ForeignValue& valor)
{
    anotados().push_back(valor);
    // Without an application object no timer can run, so the values stay noted until
    // AvisarValoresEstranhos is called.
    if (g_marcado || !QCoreApplication::instance()) return;
    g_marcado = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { AvisarValoresEstranhos(); });
}

void AvisarValoresEstranhos()
{
    // Cleared first, so a value noted while the message box is open schedules a message of its
    // own.
    g_marcado = false;
    if (anotados().empty()) return;
    // The list is taken and emptied before the modal box opens. Values noted meanwhile go into the
    // next message rather than being shown twice. The clear is needed because a moved-from
    // vector's contents are unspecified.
    const std::vector<ForeignValue> valores = std::move(anotados());
    anotados().clear();
    talvex::forms::MsgBox(MensagemValoresEstranhos(valores), talvex::forms::vb::OKOnly | talvex::forms::vb::Exclamation,
                          QStringLiteral("Advertência"));
}

}  // namespace cheques
