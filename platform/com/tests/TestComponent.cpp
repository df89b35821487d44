/*
 * Defines the counter's type information and its dispatch. Each of the three accessors builds a
 * function-local static once and returns a reference to it, so the ClassInfo can hold pointers to
 * the two TypeInfos. Counter::invoke routes every call through one DispatchMap shared by all
 * instances, built on first use. Fire raises Ping through the object's EventSource and then
 * records the two arguments as they stand after the raise.
 */
#include "TestComponent.h"

namespace testcomponent {

const TypeInfo& counterInterface()
{
    static const TypeInfo info(
        QStringLiteral("_Counter"), QUuid(QStringLiteral("{0E3E1B9A-4E61-4B1E-9C41-6A0D0A000001}")),
        {{kCount, QStringLiteral("Count"), PropertyGet | PropertyPut, {}, VarType::Long},
         {kDouble, QStringLiteral("Double"), Method, {{QStringLiteral("n"), VarType::Long, true}}, VarType::Long},
         {kFire, QStringLiteral("Fire"), Method, {}, VarType::Empty}});
    return info;
}

const TypeInfo& counterEvents()
{
    static const TypeInfo info(
        QStringLiteral("__Counter"), QUuid(QStringLiteral("{0E3E1B9A-4E61-4B1E-9C41-6A0D0A000002}")),
        {{kPing,
          QStringLiteral("Ping"),
          Method,
          {{QStringLiteral("KeyAscii"), VarType::Integer, true}, {QStringLiteral("Shift"), VarType::Integer, false}}}});
    return info;
}

const ClassInfo& counterClass()
{
    // Binds the class id and the ProgID "TestLib.Counter" to the interface and event TypeInfos;
    // registry lookups by either id reach this record.
    static const ClassInfo info{QUuid(QStringLiteral("{0E3E1B9A-4E61-4B1E-9C41-6A0D0A000003}")),
                                QStringLiteral("TestLib.Counter"), &counterInterface(), &counterEvents()};
    return info;
}

Variant Counter::invoke(DispId id, InvokeKind kind, std::span<Variant> args)
{
    // The map is built once and shared; its lambdas take the Counter as a parameter, so they
    // capture no instance.
    static const DispatchMap<Counter> map = [] {
        DispatchMap<Counter> m;
        m.property(
            kCount, [](Counter& c) { return Variant(c.count); },
            [](Counter& c, const Variant& v) { c.count = v.toLong(); });
        // The argument span is writable, so the doubled value goes back to a ByRef caller: with n
        // = 5, a[0] becomes 10 and 5 is returned.
        m.method(kDouble, [](Counter&, std::span<Variant> a) {
            const int32_t old = a[0].toLong();
            a[0] = Variant(old * 2);
            return Variant(old);
        });
        m.method(kFire, [](Counter& c, std::span<Variant>) {
            // The arguments live in a vector the raise can write into, so a handler's change to
            // KeyAscii can be seen after the call.
            std::vector<Variant> args{Variant::integer(65), Variant::integer(1)};
            c.events.raise(kPing, args);
            // Recording both values after the raise lets a test tell a ByRef change that came back
            // from a ByVal one that did not.
            c.keySeenAfterPing = args[0].toLong();
            c.shiftSeenAfterPing = args[1].toLong();
            return Variant();
        });
        return m;
    }();
    return map.invoke(*this, id, kind, args);
}

}  // namespace testcomponent
