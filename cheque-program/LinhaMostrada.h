// LinhaMostrada: the row a register form shows, remembered as it was read and as its fields
// showed it. A save of that row writes only the fields the clerk changed, so it never writes
// back over another program's newer value a field the clerk left alone; and when a save is
// refused because another program changed the row meanwhile, the form shows the row as it now
// stands with the clerk's own changes kept on top, and the next save writes those.
#pragma once

#include "com/Variant.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace talvex::data {
class Recordset;
}

namespace cheques {

class LinhaMostrada {
public:
    // One column of the row and the field that edits it.
    struct Campo {
        const char16_t* coluna;
        QString rotulo;                                            // the field's name for the clerk
        std::function<talvex::com::Variant()> valor;               // what a save writes from the field
        std::function<void(const talvex::com::Variant&)> mostrar;  // shows a stored value (Null too)
    };

    explicit LinhaMostrada(std::vector<Campo> campos);

    // Shows every column of rs's current row in its field and remembers the row.
    void mostrar(const talvex::data::Recordset& rs);
    // Forgets the row: the fields now hold a new row, which a save writes whole.
    void esquecer();
    bool temLinha() const { return !lembrados_.empty(); }

    // Writes into rs's current row (the shown row, found again) the fields the clerk changed;
    // with no row remembered, every field. Raises RowChanged, writing nothing, when rs holds the
    // row otherwise than it was shown (another program changed it, and rs was read since).
    void escrever(talvex::data::Recordset& rs) const;
    // Whether a save writes this column: with no row remembered every one, else only where the
    // clerk changed its field.
    bool escreve(const char16_t* coluna) const;

    // After a save refused because another program changed the row: rs stands on the row as it
    // now is. Shows each column the clerk left alone as it now stands, keeps the clerk's
    // changes and remembers the row. Gives the names of the fields where the clerk's change
    // now stands over a value the other program wrote.
    QStringList atualizar(const talvex::data::Recordset& rs);

    // Whether two stored or field values are the same value (Null and Empty alike).
    static bool mesmoValor(const talvex::com::Variant& a, const talvex::com::Variant& b);

private:
    struct Lembrado {
        talvex::com::Variant guardado;                 // the column as the database held it
        std::optional<talvex::com::Variant> mostrado;  // the field's value as shown; none: the
                                                       // clerk's change kept over another's
    };
    bool alterado(size_t i) const;

    std::vector<Campo> campos_;
    std::vector<Lembrado> lembrados_;
};

// The advice after a save refused because the shown row changed (`atualizar` showed it as it
// now stands; `sobrepostos` are the fields it named) or was deleted by another program.
QString ConselhoLinhaAlterada(const QStringList& sobrepostos);
QString ConselhoLinhaExcluida();

}  // namespace cheques
