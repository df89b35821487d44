// cheques-register: registers (or with -u unregisters) the control libraries of a folder in
// this user's class registry, by calling each library's own DllRegisterServer, as an
// installer does.
//
//   cheques-register [-u] <folder or library>...
#include "com/ClassRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <dlfcn.h>

namespace {

// Only these file names are looked for inside a folder argument; any other file in that folder is
// ignored.
const QStringList kControlLibraries = {QStringLiteral("libKavenum.so"), QStringLiteral("libTovanControlsLight.so"),
                                       QStringLiteral("libFolhara.so")};

bool registerLibrary(const QString& path, bool unregister)
{
    // RTLD_NOW resolves every symbol at load time, so a library with unresolved dependencies fails
    // here rather than partway through its registration call.
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "cheques-register: cannot load %s: %s\n", qPrintable(path), dlerror());
        return false;
    }
    const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    // Both entry points are cast to the same DllRegisterServerFn type, so they are taken to share
    // one signature.
    auto fn = reinterpret_cast<talvex::com::DllRegisterServerFn>(dlsym(library, entry));
    if (!fn) {
        std::fprintf(stderr, "cheques-register: %s has no %s\n", qPrintable(path), entry);
        return false;
    }
    if (fn() != talvex::com::hresult::Ok) {
        std::fprintf(stderr, "cheques-register: %s failed for %s\n", entry, qPrintable(path));
        return false;
    }
    std::printf("%s: %s\n", unregister ? "unregistered" : "registered", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // The flag may appear anywhere and more than once; removing every copy keeps it from being
    // treated as a path.
    const bool unregister = args.removeAll(QStringLiteral("-u")) > 0;
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: cheques-register [-u] <folder or library>...\n");
        return 2;
    }
    bool ok = true;
    for (const QString& arg : args) {
        const QFileInfo info(arg);
        // A folder with none of the listed libraries registers nothing and still leaves ok true.
        if (info.isDir()) {
            for (const QString& name : kControlLibraries) {
                const QString path = QDir(info.absoluteFilePath()).filePath(name);
                // The call comes before `&& ok`, so an earlier failure never skips the libraries
                // after it.
                if (QFileInfo::exists(path)) ok = registerLibrary(path, unregister) && ok;
            }
        } else {
            ok = registerLibrary(info.absoluteFilePath(), unregister) && ok;
        }
    }
    std::printf("registry: %s\n", qPrintable(talvex::com::ClassRegistry::registryPath()));
    // Exit code 1 means at least one library failed; 2 means usage error.
    return ok ? 0 : 1;
}
