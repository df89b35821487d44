// Object: a component object that answers calls by member id and by case-insensitive name.
// Arguments travel as a span of Variants in declaration order; a callee writes by-reference
// arguments back into that span, and the caller reads them from there. For a property put the
// new value is the last argument.
#pragma once

#include "TypeInfo.h"
#include "Variant.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <unordered_map>

namespace talvex::com {

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object();

    virtual const TypeInfo& typeInfo() const = 0;
    // Raises 438 for an id the object does not know, 450 for a wrong argument count.
    virtual Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) = 0;

    // Late binding by name, as the language did for an object of unknown type.
    Variant invoke(QStringView name, InvokeKind kind, std::span<Variant> args);

    Variant get(DispId id);
    void put(DispId id, const Variant& value);
    void putRef(DispId id, const Variant& value);
    Variant call(DispId id, std::span<Variant> args = {});

    Variant get(QStringView name);
    void put(QStringView name, const Variant& value);
    Variant call(QStringView name, std::span<Variant> args = {});
};

// The member table of a class: each dispatch id bound to the code of its get, put and method
// sides. A class keeps one static DispatchMap and forwards invoke() to it.
template <class T>
class DispatchMap {
public:
    using Getter = std::function<Variant(T&, std::span<Variant> index)>;
    using Putter = std::function<void(T&, std::span<Variant> index, const Variant& value)>;
    using Caller = std::function<Variant(T&, std::span<Variant> args)>;

    DispatchMap& property(DispId id, std::function<Variant(T&)> get, std::function<void(T&, const Variant&)> put = {})
    {
        Entry& e = entries_[id];
        if (get) e.get = [get](T& self, std::span<Variant>) { return get(self); };
        if (put) e.put = [put](T& self, std::span<Variant>, const Variant& v) { put(self, v); };
        return *this;
    }
    DispatchMap& propertyRef(DispId id, std::function<void(T&, const Variant&)> putRef)
    {
        entries_[id].putRef = [putRef](T& self, std::span<Variant>, const Variant& v) { putRef(self, v); };
        return *this;
    }
    DispatchMap& indexedProperty(DispId id, Getter get, Putter put = {})
    {
        Entry& e = entries_[id];
        e.get = std::move(get);
        e.put = std::move(put);
        return *this;
    }
    DispatchMap& method(DispId id, Caller call)
    {
        entries_[id].call = std::move(call);
        return *this;
    }

    Variant invoke(T& self, DispId id, InvokeKind kind, std::span<Variant> args) const;

private:
    struct Entry {
        Getter get;
        Putter put;
        Putter putRef;
        Caller call;
    };
    std::unordered_map<DispId, Entry> entries_;
};

[[noreturn]] void raiseNotSupported();
[[noreturn]] void raiseWrongArgumentCount();

template <class T>
Variant DispatchMap<T>::invoke(T& self, DispId id, InvokeKind kind, std::span<Variant> args) const
{
    const auto it = entries_.find(id);
    if (it == entries_.end()) raiseNotSupported();
    const Entry& e = it->second;
    switch (kind) {
    case PropertyGet:
        if (e.get) return e.get(self, args);
        // A method without a result may be invoked as a get by late binding.
        if (e.call) return e.call(self, args);
        break;
    case Method:
        if (e.call) return e.call(self, args);
        if (e.get) return e.get(self, args);
        break;
    case PropertyPut:
    case PropertyPutRef: {
        const Putter& put = (kind == PropertyPutRef && e.putRef) ? e.putRef : (e.put ? e.put : e.putRef);
        if (!put) break;
        if (args.empty()) raiseWrongArgumentCount();
        put(self, args.first(args.size() - 1), args.back());
        return {};
    }
    }
    raiseNotSupported();
}

}  // namespace talvex::com
