// The recordset used late-bound: its members by name and dispatch id, as the report library
// reads the rows it is handed (MoveFirst, MoveNext, EOF, Fields(name) ...).
#include "Recordset.h"

#include "com/RuntimeError.h"

namespace talvex::data {

using com::Variant;

namespace {
// Ids are numbered from 1 in this order. recordsetInterface publishes them under their names and
// invoke's map registers a handler for each, so a new member needs an entry in both places.
enum : com::DispId {
    idMoveFirst = 1,
    idMoveLast,
    idMoveNext,
    idMovePrevious,
    idEOF,
    idBOF,
    idRecordCount,
    idAbsolutePosition,
    idFields,
    idCollect,
    idFilter,
    idSort,
    idFind,
    idAddNew,
    idUpdate,
    idCancelUpdate,
    idDelete,
    idRequery,
    idClose,
    idState,
};
}

// Describes the late-bound members: the name, kind (method or property get/put), parameters and
// result type of each, under one interface id.
const com::TypeInfo& Recordset::recordsetInterface()
{
    using com::MemberInfo;
    using com::ParamInfo;
    using com::VarType;
    // Fields and Collect share this single Variant parameter, which may be a column name or a
    // 0-based number.
    const ParamInfo index{QStringLiteral("Index"), VarType::Variant};
    // Static, so it is built on the first call and every later call returns the same description.
    static const com::TypeInfo info(
        QStringLiteral("_Recordset"), QUuid(QStringLiteral("{5B1F7A30-2C8E-4D6B-9F41-7A0D0B000001}")),
        {{idMoveFirst, QStringLiteral("MoveFirst"), com::Method, {}, VarType::Empty},
         {idMoveLast, QStringLiteral("MoveLast"), com::Method, {}, VarType::Empty},
         {idMoveNext, QStringLiteral("MoveNext"), com::Method, {}, VarType::Empty},
         {idMovePrevious, QStringLiteral("MovePrevious"), com::Method, {}, VarType::Empty},
         {idEOF, QStringLiteral("EOF"), com::PropertyGet, {}, VarType::Boolean},
         {idBOF, QStringLiteral("BOF"), com::PropertyGet, {}, VarType::Boolean},
         {idRecordCount, QStringLiteral("RecordCount"), com::PropertyGet, {}, VarType::Long},
         {idAbsolutePosition,
          QStringLiteral("AbsolutePosition"),
          com::PropertyGet | com::PropertyPut,
          {},
          VarType::Long},
         {idFields, QStringLiteral("Fields"), com::PropertyGet | com::PropertyPut, {index}, VarType::Variant},
         {idCollect, QStringLiteral("Collect"), com::PropertyGet | com::PropertyPut, {index}, VarType::Variant},
         {idFilter, QStringLiteral("Filter"), com::PropertyGet | com::PropertyPut, {}, VarType::Variant},
         {idSort, QStringLiteral("Sort"), com::PropertyGet | com::PropertyPut, {}, VarType::String},
         {idFind,
          QStringLiteral("Find"),
          com::Method,
          {{QStringLiteral("Criteria"), VarType::String},
           {QStringLiteral("SkipRecords"), VarType::Long, false, true},
           {QStringLiteral("SearchDirection"), VarType::Long, false, true}},
          VarType::Empty},
         {idAddNew, QStringLiteral("AddNew"), com::Method, {}, VarType::Empty},
         {idUpdate, QStringLiteral("Update"), com::Method, {}, VarType::Empty},
         {idCancelUpdate, QStringLiteral("CancelUpdate"), com::Method, {}, VarType::Empty},
         {idDelete, QStringLiteral("Delete"), com::Method, {}, VarType::Empty},
         {idRequery, QStringLiteral("Requery"), com::Method, {}, VarType::Empty},
         {idClose, QStringLiteral("Close"), com::Method, {}, VarType::Empty},
         {idState, QStringLiteral("State"), com::PropertyGet, {}, VarType::Long}});
    return info;
}

// Every recordset reports the one shared description, whatever it has open.
const com::TypeInfo& Recordset::typeInfo() const { return recordsetInterface(); }

// Handlers receive the recordset as an argument instead of capturing it, so one map built on the
// first call serves every instance.
Variant Recordset::invoke(com::DispId id, com::InvokeKind kind, std::span<Variant> args)
{
    using Map = com::DispatchMap<Recordset>;
    // Turns the index argument into a column number. A string goes through requireField, so
    // Fields("bancos.nome") finds the joined column. A number is taken as 0-based, so Fields(2) is
    // the third column. fieldName(i) runs first, so a bad number fails as reading its name would,
    // before value or setValue sees it.
    auto column = [](Recordset& rs, std::span<Variant> index) {
        // Exactly one index: Fields() or Fields(a, b) raises a wrong-argument-count error.
        if (index.size() != 1) com::raiseWrongArgumentCount();
        if (index[0].isString()) return rs.requireField(index[0].toString());
        const int i = index[0].toLong();
        rs.fieldName(i);
        return i;
    };
    // The handlers below capture column by value, so they hold their own copies and stay usable
    // after this first call's frame is gone.
    static const Map map = [&column] {
        Map m;
        // Adapts a member taking no arguments into a method handler: any arguments passed are
        // ignored and the result is an empty Variant.
        auto action = [](void (Recordset::*f)()) {
            return [f](Recordset& rs, std::span<Variant>) {
                (rs.*f)();
                return Variant();
            };
        };
        m.method(idMoveFirst, action(&Recordset::MoveFirst));
        m.method(idMoveLast, action(&Recordset::MoveLast));
        m.method(idMoveNext, action(&Recordset::MoveNext));
        m.method(idMovePrevious, action(&Recordset::MovePrevious));
        m.method(idAddNew, action(&Recordset::AddNew));
        m.method(idUpdate, action(&Recordset::Update));
        m.method(idCancelUpdate, action(&Recordset::CancelUpdate));
        m.method(idDelete, action(&Recordset::Delete));
        m.method(idRequery, action(&Recordset::Requery));
        m.method(idClose, action(&Recordset::Close));
        // Only a getter is given, so these four are read-only.
        m.property(idEOF, [](Recordset& rs) { return Variant(rs.Eof()); });
        m.property(idBOF, [](Recordset& rs) { return Variant(rs.Bof()); });
        m.property(idRecordCount, [](Recordset& rs) { return Variant(rs.RecordCount()); });
        m.property(idState, [](Recordset& rs) { return Variant(rs.State()); });
        // The put converts to a number; the position is 1-based, as the header states.
        m.property(
            idAbsolutePosition, [](Recordset& rs) { return Variant(rs.AbsolutePosition()); },
            [](Recordset& rs, const Variant& v) { rs.setAbsolutePosition(v.toLong()); });
        // The Variant is passed unconverted because setFilter takes either criteria text or 0 to
        // remove the filter.
        m.property(
            idFilter, [](Recordset& rs) { return rs.Filter(); },
            [](Recordset& rs, const Variant& v) { rs.setFilter(v); });
        m.property(
            idSort, [](Recordset& rs) { return Variant(rs.Sort()); },
            [](Recordset& rs, const Variant& v) { rs.setSort(v.toString()); });
        // Fields and Collect behave identically: a get reads the column's value, a put assigns it.
        for (com::DispId id : {com::DispId(idFields), com::DispId(idCollect)}) {
            m.indexedProperty(
                id, [column](Recordset& rs, std::span<Variant> index) { return rs.value(column(rs, index)); },
                [column](Recordset& rs, std::span<Variant> index, const Variant& v) {
                    rs.setValue(column(rs, index), v);
                });
        }
        // Criteria is required. Skip and direction fall back to 0 and adSearchForward when absent,
        // Missing or Empty. Find("x = 1") searches forward from the current row, while Find("x =
        // 1", 1, -1) skips one row and searches backward.
        m.method(idFind, [](Recordset& rs, std::span<Variant> a) {
            if (a.empty()) com::raiseWrongArgumentCount();
            const int skip = a.size() > 1 && !a[1].isMissing() && !a[1].isEmpty() ? a[1].toLong() : 0;
            const int direction =
                a.size() > 2 && !a[2].isMissing() && !a[2].isEmpty() ? a[2].toLong() : adSearchForward;
            rs.Find(a[0].toString(), skip, direction);
            return Variant();
        });
        return m;
    }();
    return map.invoke(*this, id, kind, args);
}

}  // namespace talvex::data
