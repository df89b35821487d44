/*
 * Keeps a registry of classes as a text file with one tab-separated line per class: its class id,
 * prog-id and library path. entries() parses the file afresh on every call. registerClasses and
 * unregisterLibrary edit that list and hand it to writeEntries, which replaces the whole file.
 * factory() looks first in loaded_, which holds both in-process factories and those loaded from
 * libraries. Otherwise it finds the class id in the file, loads the library with dlopen, asks its
 * DllGetClassObject for a factory and caches that factory in loaded_.
 */
#include "ClassRegistry.h"

#include "RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

#include <dlfcn.h>

namespace talvex::com {

ClassFactory::~ClassFactory() = default;

ClassRegistry& ClassRegistry::instance()
{
    // A function-local static, constructed on the first call; every caller shares the same loaded_
    // map.
    static ClassRegistry registry;
    return registry;
}

QString ClassRegistry::registryPath()
{
    // A non-empty TALVEX_REGISTRY is used as the path as it stands.
    const QByteArray overridden = qgetenv("TALVEX_REGISTRY");
    if (!overridden.isEmpty()) return QString::fromLocal8Bit(overridden);
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/talvex/classes.reg");
}

std::vector<RegistryEntry> ClassRegistry::entries() const
{
    std::vector<RegistryEntry> result;
    QFile file(registryPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return result;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(u'\t');
        // A line that does not split into exactly three fields is skipped, as is one whose class
        // id does not parse. A prog-id containing a tab, for instance, yields four fields and
        // drops the whole line.
        if (parts.size() != 3) continue;
        const QUuid clsid(parts[0]);
        if (clsid.isNull()) continue;
        result.push_back(RegistryEntry{clsid, parts[1], parts[2]});
    }
    return result;
}

namespace {
void writeEntries(const std::vector<RegistryEntry>& entries)
{
    const QString path = ClassRegistry::registryPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file, and commit() replaces the target. A raise before
    // commit leaves the old registry in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        raise(err::PathFileAccess, QStringLiteral("Cannot write the class registry %1").arg(path));
    QTextStream out(&file);
    for (const RegistryEntry& e : entries)
        out << e.clsid.toString(QUuid::WithBraces).toUpper() << '\t' << e.progId << '\t' << e.libraryPath << '\n';
    out.flush();
    if (!file.commit()) raise(err::PathFileAccess, QStringLiteral("Cannot write the class registry %1").arg(path));
}
}  // namespace

void ClassRegistry::registerClasses(const std::vector<RegistryEntry>& added)
{
    std::vector<RegistryEntry> all = entries();
    for (const RegistryEntry& e : added) {
        // An added entry removes any older entry with the same class id or a prog-id that matches
        // ignoring case. An entry later in `added` can therefore displace one added earlier in the
        // same call.
        std::erase_if(all, [&](const RegistryEntry& old) {
            return old.clsid == e.clsid || old.progId.compare(e.progId, Qt::CaseInsensitive) == 0;
        });
        all.push_back(e);
    }
    writeEntries(all);
}

void ClassRegistry::unregisterLibrary(const QString& libraryPath)
{
    std::vector<RegistryEntry> all = entries();
    std::erase_if(all, [&](const RegistryEntry& e) { return e.libraryPath == libraryPath; });
    writeEntries(all);
}

std::optional<QUuid> ClassRegistry::clsidFromProgId(const QString& progId) const
{
    // In-process and already loaded factories are matched first. The file is read only when none
    // of them has the prog-id.
    for (const auto& [clsid, factory] : loaded_)
        if (factory->classInfo().progId.compare(progId, Qt::CaseInsensitive) == 0) return clsid;
    for (const RegistryEntry& e : entries())
        if (e.progId.compare(progId, Qt::CaseInsensitive) == 0) return e.clsid;
    return std::nullopt;
}

void ClassRegistry::addInProcess(ClassFactory* factory) { loaded_[factory->classInfo().clsid] = factory; }

ClassFactory& ClassRegistry::factory(const QUuid& clsid)
{
    if (const auto it = loaded_.find(clsid); it != loaded_.end()) return *it->second;
    const QString id = clsid.toString(QUuid::WithBraces).toUpper();
    for (const RegistryEntry& e : entries()) {
        if (e.clsid != clsid) continue;
        // RTLD_NOW resolves every symbol at load time, so a library with unresolved symbols fails
        // here, with dlerror's text in the message.
        void* library = dlopen(QFile::encodeName(e.libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!library)
            raise(err::CantCreateObject, QStringLiteral("Cannot load %1 for the class %2: %3")
                                             .arg(e.libraryPath, id, QString::fromLocal8Bit(dlerror())));
        auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(library, "DllGetClassObject"));
        ClassFactory* f = nullptr;
        // The library receives the class id as braced, upper-case Latin-1 text. It must return Ok
        // and a non-null factory.
        if (!getClassObject || getClassObject(id.toLatin1().constData(), &f) != hresult::Ok || !f)
            raise(err::CantCreateObject, QStringLiteral("%1 does not serve the class %2").arg(e.libraryPath, id));
        loaded_[clsid] = f;
        return *f;
    }
    raise(err::CantCreateObject, QStringLiteral("The class %1 is not registered").arg(id));
}

ObjectRef ClassRegistry::create(const QUuid& clsid) { return factory(clsid).createInstance(); }

ObjectRef ClassRegistry::create(const QString& progIdOrClsid)
{
    // A string is treated as a class id only if it starts with "{" and parses to a non-null uuid.
    // Any other string, including a malformed braced one, falls through to the prog-id lookup.
    if (progIdOrClsid.startsWith(u'{')) {
        const QUuid clsid(progIdOrClsid);
        if (!clsid.isNull()) return create(clsid);
    }
    const auto clsid = clsidFromProgId(progIdOrClsid);
    if (!clsid) raise(err::CantCreateObject, QStringLiteral("The class %1 is not registered").arg(progIdOrClsid));
    return create(*clsid);
}

}  // namespace talvex::com
