// The handler table of a form: handlers named "control_Event" bound to member functions of
// the form class. Event arguments travel as Variants; a handler declares them with their
// types, and a parameter taken by non-const reference writes its new value back, so a
// KeyPress handler that sets KeyAscii to 0 is seen by the control.
//
//   on("txtvalor", "KeyPress", &FrmX::txtvalor_KeyPress);   // void txtvalor_KeyPress(int16_t& KeyAscii)
//   on("btnNavegacao", "Click", &FrmX::btnNavegacao_Click); // void btnNavegacao_Click(int16_t Index)
#pragma once

#include "com/Object.h"
#include "com/RuntimeError.h"
#include "com/Variant.h"

#include <QHash>
#include <QString>
#include <functional>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

namespace talvex::forms {

using HandlerFn = std::function<void(std::span<com::Variant> args)>;

namespace detail {

template <class T, class = void>
struct ArgConv;

template <>
struct ArgConv<int16_t> {
    static int16_t from(const com::Variant& v) { return v.isEmpty() ? int16_t(0) : v.toInteger(); }
    static com::Variant to(int16_t x) { return com::Variant::integer(x); }
};
template <>
struct ArgConv<int32_t> {
    static int32_t from(const com::Variant& v) { return v.isEmpty() ? 0 : v.toLong(); }
    static com::Variant to(int32_t x) { return x; }
};
template <>
struct ArgConv<bool> {
    static bool from(const com::Variant& v) { return v.isEmpty() ? false : v.toBool(); }
    static com::Variant to(bool x) { return x; }
};
template <>
struct ArgConv<float> {
    static float from(const com::Variant& v) { return v.isEmpty() ? 0.f : v.toSingle(); }
    static com::Variant to(float x) { return com::Variant::single(x); }
};
template <>
struct ArgConv<double> {
    static double from(const com::Variant& v) { return v.isEmpty() ? 0.0 : v.toDouble(); }
    static com::Variant to(double x) { return x; }
};
template <>
struct ArgConv<QString> {
    static QString from(const com::Variant& v) { return v.isEmpty() ? QString() : v.toString(); }
    static com::Variant to(const QString& x) { return x; }
};
template <>
struct ArgConv<com::Currency> {
    static com::Currency from(const com::Variant& v) { return v.toCurrency(); }
    static com::Variant to(com::Currency x) { return x; }
};
template <>
struct ArgConv<com::Date> {
    static com::Date from(const com::Variant& v) { return v.toDate(); }
    static com::Variant to(com::Date x) { return x; }
};
template <>
struct ArgConv<com::Variant> {
    static com::Variant from(const com::Variant& v) { return v; }
    static com::Variant to(const com::Variant& x) { return x; }
};
template <>
struct ArgConv<com::ObjectRef> {
    static com::ObjectRef from(const com::Variant& v) { return v.isObject() ? v.toObject() : nullptr; }
    static com::Variant to(const com::ObjectRef& x) { return x; }
};
// An object argument taken as a pointer to its class (a list item, a toolbar button).
template <class T>
struct ArgConv<T*, std::enable_if_t<std::is_base_of_v<com::Object, T>>> {
    static T* from(const com::Variant& v) { return v.isObject() ? dynamic_cast<T*>(v.toObject().get()) : nullptr; }
    static com::Variant to(T*) { return {}; }
};

template <class A>
constexpr bool writesBack = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;

template <class Obj, class... A, size_t... I>
void callWith(Obj* self, void (Obj::*fn)(A...), std::span<com::Variant> args, std::index_sequence<I...>)
{
    if (args.size() < sizeof...(A)) com::raise(com::err::WrongArgumentCount);
    std::tuple<std::decay_t<A>...> values{ArgConv<std::decay_t<A>>::from(args[I])...};
    (self->*fn)(std::get<I>(values)...);
    ((writesBack<A> ? void(args[I] = ArgConv<std::decay_t<A>>::to(std::get<I>(values))) : void()), ...);
}

}  // namespace detail

template <class Obj, class... A>
HandlerFn bindHandler(Obj* self, void (Obj::*fn)(A...))
{
    return
        [self, fn](std::span<com::Variant> args) { detail::callWith(self, fn, args, std::index_sequence_for<A...>{}); };
}

}  // namespace talvex::forms
