// The four entry points of a control library, from its list of class factories:
//
//   TALVEX_SERVER_MODULE(&kavenumFactory)
//
// defines DllRegisterServer (writes each class with this library's path into the registry
// file), DllUnregisterServer, DllGetClassObject and DllCanUnloadNow.
#pragma once

#include "ClassRegistry.h"

#include <initializer_list>

namespace talvex::com {

// A factory for a class with a default constructor that takes no arguments.
template <class T>
class SimpleFactory : public ClassFactory {
public:
    // Only a reference to the ClassInfo is kept, so the object passed in must outlive the factory.
    explicit SimpleFactory(const ClassInfo& info) : info_(info) {}
    const ClassInfo& classInfo() const override { return info_; }
    // Each call makes a new, separate T through its no-argument constructor, so T must be
    // default-constructible.
    ObjectRef createInstance() override { return std::make_shared<T>(); }

private:
    const ClassInfo& info_;
};

namespace server {
// The macro below passes the address of its own DllRegisterServer here, so the path found is that
// of the library in which the macro was expanded.
QString libraryPathOf(const void* symbolInLibrary);
// Receives the same braced factory list the macro builds from its arguments, together with the
// symbol used to locate the library.
int32_t registerServer(std::initializer_list<ClassFactory*> factories, const void* symbol);
int32_t unregisterServer(const void* symbol);
// The factory found is handed back through out, and the int32_t return carries the status.
int32_t getClassObject(std::initializer_list<ClassFactory*> factories, const char* clsid, ClassFactory** out);
}  // namespace server

}  // namespace talvex::com

// The arguments are pasted into a braced list twice, so they are evaluated again on every
// DllRegisterServer and DllGetClassObject call and must stay valid for the life of the library.
// The functions are extern "C" with default visibility so that a loader can find them by their
// plain names. DllUnregisterServer passes the same &DllRegisterServer symbol as registration, so
// both resolve the same library path. DllCanUnloadNow always answers hresult::False. Because the
// macro defines functions, it can be expanded only once per library.
#define TALVEX_SERVER_MODULE(...)                                                                                      \
    extern "C" __attribute__((visibility("default"))) int32_t DllRegisterServer()                                      \
    {                                                                                                                  \
        return ::talvex::com::server::registerServer({__VA_ARGS__},                                                    \
                                                     reinterpret_cast<const void*>(&DllRegisterServer));               \
    }                                                                                                                  \
    extern "C" __attribute__((visibility("default"))) int32_t DllUnregisterServer()                                    \
    {                                                                                                                  \
        return ::talvex::com::server::unregisterServer(reinterpret_cast<const void*>(&DllRegisterServer));             \
    }                                                                                                                  \
    extern "C" __attribute__((visibility("default"))) int32_t DllGetClassObject(const char* clsid,                     \
                                                                                ::talvex::com::ClassFactory** factory) \
    {                                                                                                                  \
        return ::talvex::com::server::getClassObject({__VA_ARGS__}, clsid, factory);                                   \
    }                                                                                                                  \
    extern "C" __attribute__((visibility("default"))) int32_t DllCanUnloadNow()                                        \
    {                                                                                                                  \
        return ::talvex::com::hresult::False; /* libraries stay loaded for the process */                              \
    }
