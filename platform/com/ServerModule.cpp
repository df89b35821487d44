// The library side of the class registry: the entry points a control library exports.
#include "ServerModule.h"

#include "RuntimeError.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace talvex::com {

namespace server {

// dladdr maps an address to the shared object that contains it. The canonical path resolves links
// and is "" when dladdr fails or the file no longer exists.
QString libraryPathOf(const void* symbolInLibrary)
{
    Dl_info info{};
    if (!dladdr(symbolInLibrary, &info) || !info.dli_fname) return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath();
}

int32_t registerServer(std::initializer_list<ClassFactory*> factories, const void* symbol)
{
    const QString path = libraryPathOf(symbol);
    // Without a library path no entry can be written, so registration fails before touching the
    // registry.
    if (path.isEmpty()) return hresult::RegistryWriteFailed;
    std::vector<RegistryEntry> added;
    // One entry per factory, each pairing its clsid and progId with the same library path.
    for (ClassFactory* f : factories) added.push_back(RegistryEntry{f->classInfo().clsid, f->classInfo().progId, path});
    try {
        ClassRegistry::instance().registerClasses(added);
    } catch (const RuntimeError&) {
        return hresult::RegistryWriteFailed;
    }
    return hresult::Ok;
}

int32_t unregisterServer(const void* symbol)
{
    try {
        ClassRegistry::instance().unregisterLibrary(libraryPathOf(symbol));
    } catch (const RuntimeError&) {
        return hresult::RegistryWriteFailed;
    }
    return hresult::Ok;
}

int32_t getClassObject(std::initializer_list<ClassFactory*> factories, const char* clsid, ClassFactory** out)
{
    // Factories are matched in order by clsid. When none matches, out is set to null and
    // ClassNotAvailable is returned.
    const QUuid wanted(QString::fromLatin1(clsid));
    for (ClassFactory* f : factories) {
        if (f->classInfo().clsid == wanted) {
            *out = f;
            return hresult::Ok;
        }
    }
    *out = nullptr;
    return hresult::ClassNotAvailable;
}

}  // namespace server

}  // namespace talvex::com
