// The class registry: class ids and prog-ids mapped to the libraries that serve them.
// Registration writes a per-user registry file (TALVEX_REGISTRY overrides its path, so tests
// use their own); creation by prog-id or class id loads the library with dlopen on first use
// and asks its DllGetClassObject for a factory.
#pragma once

#include "Object.h"
#include "TypeInfo.h"

#include <QString>
#include <QUuid>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace talvex::com {

// What a library hands out for each class it serves.
class ClassFactory {
public:
    virtual ~ClassFactory();
    virtual const ClassInfo& classInfo() const = 0;
    virtual ObjectRef createInstance() = 0;
};

struct RegistryEntry {
    QUuid clsid;
    QString progId;
    QString libraryPath;
};

class ClassRegistry {
public:
    static ClassRegistry& instance();

    // The registry file of this user: $TALVEX_REGISTRY, else <config>/talvex/classes.reg.
    static QString registryPath();

    // The registry file's entries (read afresh: another process may have registered).
    std::vector<RegistryEntry> entries() const;
    // Writes or removes entries; the file is replaced whole, never half-written.
    void registerClasses(const std::vector<RegistryEntry>& added);
    void unregisterLibrary(const QString& libraryPath);

    std::optional<QUuid> clsidFromProgId(const QString& progId) const;  // case-insensitive

    // Creates an object by prog-id ("KavenumLib.Kavenum") or class id ("{...}"). Raises 429
    // naming the id when no library serves it or the library cannot be loaded.
    ObjectRef create(const QString& progIdOrClsid);
    ObjectRef create(const QUuid& clsid);
    ClassFactory& factory(const QUuid& clsid);

    // Factories served from inside this process (the program's own classes and test doubles);
    // they take precedence over the registry file.
    void addInProcess(ClassFactory* factory);

private:
    ClassRegistry() = default;
    std::map<QUuid, ClassFactory*> loaded_;
};

// Result codes of the library entry points.
namespace hresult {
inline constexpr int32_t Ok = 0;
inline constexpr int32_t False = 1;
inline constexpr int32_t ClassNotAvailable = static_cast<int32_t>(0x80040111u);
inline constexpr int32_t RegistryWriteFailed = static_cast<int32_t>(0x80040201u);
}  // namespace hresult

// The entry points every control library exports (extern "C").
using DllGetClassObjectFn = int32_t (*)(const char* clsid, ClassFactory** factory);
using DllRegisterServerFn = int32_t (*)();

}  // namespace talvex::com
