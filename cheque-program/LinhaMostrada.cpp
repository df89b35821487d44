// LinhaMostrada: the shown row, what a save of it writes, and the row shown again after another
// program changed it.
#include "LinhaMostrada.h"

#include "com/RuntimeError.h"
#include "data/DataErrors.h"
#include "data/Recordset.h"

#include <string_view>

namespace cheques {

using namespace talvex;
using com::Variant;

LinhaMostrada::LinhaMostrada(std::vector<Campo> campos) : campos_(std::move(campos)) {}

bool LinhaMostrada::mesmoValor(const Variant& a, const Variant& b)
{
    const bool aVazio = a.isNull() || a.isEmpty(), bVazio = b.isNull() || b.isEmpty();
    if (aVazio || bVazio) return aVazio && bVazio;
    if (a.type() != b.type()) return false;
    try {
        return com::equals(a, b, com::CompareMode::Binary);
    } catch (const com::RuntimeError&) {
        return false;
    }
}

void LinhaMostrada::mostrar(const data::Recordset& rs)
{
    lembrados_.clear();
    for (const Campo& c : campos_) c.mostrar(rs.value(c.coluna));
    // What each field shows is read once all are shown: showing one may change another.
    for (const Campo& c : campos_) lembrados_.push_back({rs.value(c.coluna), c.valor()});
}

void LinhaMostrada::esquecer() { lembrados_.clear(); }

bool LinhaMostrada::alterado(size_t i) const
{
    const Lembrado& l = lembrados_[i];
    return !l.mostrado || !mesmoValor(campos_[i].valor(), *l.mostrado);
}

void LinhaMostrada::escrever(data::Recordset& rs) const
{
    if (!temLinha()) {
        for (const Campo& c : campos_) rs.setValue(c.coluna, c.valor());
        return;
    }
    // The row read again since it was shown may hold another program's change: the save is
    // refused as the data layer refuses a row changed in the file.
    for (size_t i = 0; i < campos_.size(); ++i)
        if (!mesmoValor(rs.value(campos_[i].coluna), lembrados_[i].guardado))
            com::raise(data::err::RowChanged, QStringLiteral("The column '%1' changed since the row was shown")
                                                  .arg(QString::fromUtf16(campos_[i].coluna)));
    for (size_t i = 0; i < campos_.size(); ++i)
        if (alterado(i)) rs.setValue(campos_[i].coluna, campos_[i].valor());
}

bool LinhaMostrada::escreve(const char16_t* coluna) const
{
    for (size_t i = 0; i < campos_.size(); ++i)
        if (std::u16string_view(campos_[i].coluna) == coluna) return !temLinha() || alterado(i);
    return false;
}

QStringList LinhaMostrada::atualizar(const data::Recordset& rs)
{
    if (!temLinha()) return {};
    QStringList sobrepostos;
    std::vector<bool> doEscriturario(campos_.size());
    for (size_t i = 0; i < campos_.size(); ++i) doEscriturario[i] = alterado(i);
    for (size_t i = 0; i < campos_.size(); ++i) {
        const Campo& c = campos_[i];
        Lembrado& l = lembrados_[i];
        const Variant agora = rs.value(c.coluna);
        if (!doEscriturario[i]) {
            c.mostrar(agora);
        } else if (!mesmoValor(agora, l.guardado)) {
            // Both changed it: the clerk's value stays and is written by the next save, even
            // when the clerk then types the first value again.
            sobrepostos << c.rotulo;
            l.mostrado.reset();
        }
        l.guardado = agora;
    }
    for (size_t i = 0; i < campos_.size(); ++i)
        if (!doEscriturario[i]) lembrados_[i].mostrado = campos_[i].valor();
    return sobrepostos;
}

QString ConselhoLinhaAlterada(const QStringList& sobrepostos)
{
    QString texto = QStringLiteral("Outro usuário o alterou depois que ele apareceu aqui. A tela mostra agora como "
                                   "ele está gravado, com as suas alterações por cima; confira os dados e salve de "
                                   "novo.");
    if (!sobrepostos.isEmpty())
        texto += QStringLiteral("\r\nNestes campos fica o que você digitou, no lugar do que o outro usuário gravou: ")
                 + sobrepostos.join(QStringLiteral(", ")) + u'.';
    return texto;
}

QString ConselhoLinhaExcluida()
{
    return QStringLiteral("Outro usuário o excluiu depois que ele apareceu aqui; o que você digitou continua na tela.");
}

}  // namespace cheques
