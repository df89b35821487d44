// The identity of every class the three control libraries serve, checked the way the program
// meets them: each library registered through its own entry point, each class created by its
// prog-id and reached only through dispatch. For every class: its ids are its own across all
// libraries, every member its type information declares answers by id and by name, and its
// property bag comes back from the form's stored form unchanged, keys in the published order.
//
// To add a class: add a row to kClasses with its prog-id, the class id its description gives
// (or null), whether it saves every key or leaves out defaults, and its saved keys in the order
// they are written. A registered class without a row fails the first test, so a new control
// cannot be left out.
#include "com/ClassRegistry.h"
#include "com/PropertyBag.h"
#include "com/RuntimeError.h"
#include "com/StdFont.h"
#include "printing/Printers.h"
#include "usercontrol/UserControl.h"
#include "usercontrol/testing/StandaloneSite.h"

#include "testsupport/TestHelpers.h"
#include "testsupport/TestLibraries.h"

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

using namespace talvex;
using talvex::test::errorOf;
using com::Variant;
using com::VarType;

namespace {

enum class Saving {
    EveryKey,       // every key on every save, defaults included
    OmitsDefaults,  // a value equal to its default is not stored
};

struct ClassRow {
    const char* progId;
    const char* clsid;  // as its description publishes it; null where the library alone fixes it
    Saving saving;
    std::vector<const char*> savedKeys;  // in the order they are written
    // For a control whose own rules set some values on loading (the report control takes its
    // paper from the printer) or refuse some on a running form: the keys it stores instead, as
    // created and with every property changed.
    std::optional<std::vector<const char*>> createdKeys = std::nullopt;
    std::optional<std::vector<const char*>> changedKeys = std::nullopt;
};

// clang-format off
const std::vector<ClassRow> kClasses = {
    {"KavenumLib.Kavenum", "{238A42D2-1BE6-47A6-9CFE-68699A39E3AC}", Saving::OmitsDefaults,
     {"BackColor", "ForeColor", "Enabled", "Font", "Valor", "Mascara", "Inteiro_Sing", "Inteiro_Plur",
      "Decimais_Sing", "Decimais_Plur", "Extenso", "CasasDec"}},
    {"TovanControlsLight.TovanActiveCommand", "{7546F55E-AE1B-11D2-87F5-444553540000}", Saving::EveryKey,
     {"Caption", "Enabled", "Font", "ForeColor", "BackColor", "FocusedFRColor", "FocusedBKColor", "LightColorIn",
      "LightColorOut", "ShadowColorIn", "ShadowColorOut", "Picture", "DisabledPicture", "DownPicture",
      "FocusedPicture", "PictPosition", "PictSize", "Margin", "Distance", "FocusedBold", "FocusedUnderline",
      "ActiveBorder", "Style"}},
    {"TovanControlsLight.TovanTBButton", "{7546F564-AE1B-11D2-87F5-444553540000}", Saving::EveryKey,
     {"Caption", "Enabled", "Font", "ForeColor", "BackColor", "FocusedFRColor", "FocusedBKColor", "LightColorIn",
      "LightColorOut", "ShadowColorIn", "ShadowColorOut", "Picture", "DisabledPicture", "DownPicture",
      "FocusedPicture", "PictPosition", "PictSize", "Margin", "Distance", "FocusedBold", "FocusedUnderline",
      "ActiveBorder", "Style", "AutoSize"}},
    {"TovanControlsLight.TovanPanel3D", "{7546F56A-AE1B-11D2-87F5-444553540000}", Saving::EveryKey,
     {"BackColor", "Light3DColor", "Shadow3DColor", "BorderIn", "BorderOut", "BorderWidth"}},
    {"TovanControlsLight.TovanTBBar", "{7546F55A-AE1B-11D2-87F5-444553540000}", Saving::EveryKey,
     {"Light3DColor", "Shadow3DColor", "BackColor", "ShowLeftLines", "AutoHeight", "ShowTwoLeftLines"}},
    {"TovanControlsLight.TovanTBSeparator", nullptr, Saving::EveryKey,
     {"Light3DColor", "Shadow3DColor", "BackColor", "AutoHeight"}},
    {"TovanControlsLight.TovanLine3D", nullptr, Saving::EveryKey,
     {"Light3DColor", "Shadow3DColor", "LineStyle", "LineOrientation"}},
    {"TovanControlsLight.TovanNumberEdit", nullptr, Saving::EveryKey,
     {"dcDataValue", "Border3D", "Shadow", "ShadowColor", "BackColor", "ForeColor", "NegativeColor", "Text",
      "Enabled", "Font", "Selection3D", "AutoSelect", "DecMaxLength", "IntMaxLength", "AllowNegative",
      "ThSeparator", "NumberFormat"}},
    {"TovanControlsLight.TovanTextEdit", "{7546F556-AE1B-11D2-87F5-444553540000}", Saving::EveryKey,
     {"dcDataValue", "Border3D", "Shadow", "ShadowColor", "BackColor", "ForeColor", "SelectColor", "Text", "Mask",
      "MaxLength", "IncludeLit", "TextStyle", "FillChar", "Enabled", "Font", "Selection3D", "AutoSelect",
      "AllowSpaceChar", "DefaultValue"}},
    {"TovanControlsLight.TovanCopyFile", nullptr, Saving::EveryKey,
     {"StartCaption", "BlockSize", "ForeColor"}},
    // Grid and rulers change at design time only, the paper size with a user paper only.
    {"Folhara.ReportMain", nullptr, Saving::OmitsDefaults,
     {"Pagina", "Divisao", "Regua", "Escala", "Orientacao", "MargemEsquerda", "MargemDireita", "MargemSuperior",
      "MargemInferior", "Titulo", "Copias", "UserPapelAtual", "LarguraPapel", "AlturaPapel", "NomeImpressora",
      "NumeroColunas", "TipoColunas", "NumeroRegistros", "PaginaReal"},
     {{"Pagina"}},
     {{"Pagina", "Divisao", "Escala", "Orientacao", "MargemEsquerda", "MargemDireita", "MargemSuperior",
       "MargemInferior", "Titulo", "Copias", "UserPapelAtual", "NomeImpressora", "NumeroColunas", "TipoColunas",
       "NumeroRegistros", "PaginaReal"}}},
    // A band's group level changes at design time only.
    {"Folhara.ReportSection", nullptr, Saving::OmitsDefaults,
     {"Tipo", "Mostrar", "QuebraAntes", "QuebraDepois", "Ordem"},
     std::nullopt,
     {{"Tipo", "Mostrar", "QuebraAntes", "QuebraDepois"}}},
    // A field's larger font, set after its lines, fits its height in one line again.
    {"Folhara.ReportField", nullptr, Saving::OmitsDefaults,
     {"Linhas", "Campo", "Formato", "Caption", "TipoCampo", "Formula", "Alignment", "WordWrap", "MostrarSeRepetir",
      "Mostrar", "Font", "ForeColor"},
     std::nullopt,
     {{"Campo", "Formato", "Caption", "TipoCampo", "Formula", "Alignment", "WordWrap", "MostrarSeRepetir", "Mostrar",
       "Font", "ForeColor"}}},
    // The report control's property page keeps no settings of its own.
    {"Folhara.Config", nullptr, Saving::EveryKey, {}},
};
// clang-format on

void registerLibraries()
{
    for (const char* path : {KAVENUM_LIBRARY_PATH, PACK_LIBRARY_PATH, REPORT_LIBRARY_PATH}) test::registerLibrary(path);
    // The report control takes its paper from the current printer: the same A4 printer everywhere.
    printing::PrinterInfo a4;
    a4.deviceName = QStringLiteral("A4");
    printing::Printers::configure({a4});
}

QStringList keyList(const std::vector<const char*>& keys)
{
    QStringList list;
    for (const char* key : keys) list << QString::fromLatin1(key);
    return list;
}

const com::ClassInfo& classInfoOf(const QString& progId)
{
    auto& registry = com::ClassRegistry::instance();
    return registry.factory(*registry.clsidFromProgId(progId)).classInfo();
}

// One instance of a class on a form of its own, through the site a host gives it.
struct Hosted {
    explicit Hosted(const QString& progId)
    {
        object = com::ClassRegistry::instance().create(progId);
        control = dynamic_cast<uc::UserControl*>(object.get());
        if (!control) return;
        form.resize(300, 120);
        site.host(*control);
        form.show();
    }
    ~Hosted()
    {
        if (control) control->terminate();
    }
    QWidget form;
    uc::StandaloneSite site{&form};
    com::ObjectRef object;
    uc::UserControl* control = nullptr;
};

// A method may open a modal window (an About box); it is closed as soon as it is up.
struct ModalCloser {
    ModalCloser()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        timer.start();
    }
    QTimer timer;
};

bool sameValue(const Variant& a, const Variant& b)
{
    if (a.type() != b.type()) return false;
    if (a.isObject()) return a.toObject() == b.toObject();
    if (a.isEmpty() || a.isNull()) return true;
    return com::equals(a, b);
}

// Arguments of their declared types, for calling a member that takes some.
std::vector<Variant> argumentsFor(const com::MemberInfo& m)
{
    std::vector<Variant> args;
    for (const com::ParamInfo& p : m.params) {
        switch (p.type) {
        case VarType::String: args.emplace_back(QString()); break;
        case VarType::Boolean: args.emplace_back(false); break;
        case VarType::Integer: args.push_back(Variant::integer(0)); break;
        case VarType::Long: args.emplace_back(int32_t(0)); break;
        case VarType::Single:
        case VarType::Double: args.emplace_back(0.0); break;
        default: args.emplace_back(); break;
        }
    }
    return args;
}

bool isSettable(const com::MemberInfo& m)
{
    return (m.kinds & com::PropertyGet) && (m.kinds & (com::PropertyPut | com::PropertyPutRef)) && m.params.empty();
}

// A value of the member's own kind that differs from `now`; none where no such value can be made.
std::optional<Variant> changed(const com::MemberInfo& m, const Variant& now)
{
    if (m.result == VarType::Object || now.isObject()) {
        if (m.name.contains(u"Font", Qt::CaseInsensitive))
            return Variant(com::ObjectRef(com::StdFont::create(QStringLiteral("Courier New"), 13, true)));
        if (m.name.contains(u"Picture", Qt::CaseInsensitive)) {
            QImage image(4, 3, QImage::Format_RGB32);
            image.fill(Qt::red);
            return Variant(com::ObjectRef(com::StdPicture::fromImage(image)));
        }
        return std::nullopt;
    }
    switch (now.type()) {
    case VarType::Boolean: return Variant(!now.toBool());
    case VarType::Integer: return Variant::integer(static_cast<int16_t>(now.toInteger() == 1 ? 2 : 1));
    case VarType::Byte: return Variant::byte(now.toByte() == 1 ? 2 : 1);
    case VarType::Long: return Variant(now.toLong() == 0x00336699 ? int32_t(0x00996633) : int32_t(0x00336699));
    case VarType::Currency: return Variant(com::Currency::fromRaw(now.toCurrency().raw() + 12345000));
    case VarType::Single:
    case VarType::Double: return Variant(now.toDouble() + 1.5);
    case VarType::String: return Variant(now.toString() + QStringLiteral("7"));
    default: return std::nullopt;
    }
}

// Gives every settable property a changed value; a value the control refuses is left out.
void changeEverything(com::Object& object)
{
    for (const com::MemberInfo& m : object.typeInfo().members()) {
        if (!isSettable(m)) continue;
        const auto value = changed(m, object.get(m.id));
        if (!value) continue;
        errorOf([&] {
            if (value->isObject() && (m.kinds & com::PropertyPutRef)) object.putRef(m.id, *value);
            else object.put(m.id, *value);
        });
    }
}

// The bag as the form's design file keeps it.
QByteArray stored(const com::PropertyBag& bag) { return QJsonDocument(bag.toJson()).toJson(QJsonDocument::Compact); }

// The same bag with its keys in lower case, as some host forms keep them.
com::PropertyBag lowerCaseKeys(const com::PropertyBag& bag)
{
    QJsonArray entries = bag.toJson();
    for (auto entry : entries) {
        QJsonObject o = entry.toObject();
        o[u"key"] = o[u"key"].toString().toLower();
        entry = o;
    }
    return com::PropertyBag::fromJson(entries);
}

}  // namespace

TEST(LibraryIdentity, EveryRegisteredClassHasARowAndItsPublishedIdentity)
{
    registerLibraries();
    std::set<QString> registered;
    for (const com::RegistryEntry& e : com::ClassRegistry::instance().entries()) registered.insert(e.progId);
    for (const QString& progId : registered) {
        const bool hasRow = std::any_of(kClasses.begin(), kClasses.end(),
                                        [&](const ClassRow& r) { return progId == QLatin1String(r.progId); });
        EXPECT_TRUE(hasRow) << progId.toStdString() << " is registered but has no row";
    }
    for (const ClassRow& row : kClasses) {
        SCOPED_TRACE(row.progId);
        const QString progId = QString::fromLatin1(row.progId);
        ASSERT_TRUE(registered.count(progId));
        const com::ClassInfo& info = classInfoOf(progId);
        if (row.clsid) {
            EXPECT_EQ(info.clsid, QUuid(QString::fromLatin1(row.clsid)));
        }
        const QString className = progId.section(u'.', 1);
        ASSERT_NE(info.dispatch, nullptr);
        EXPECT_EQ(info.dispatch->name(), u'_' + className);
        if (info.events) {
            EXPECT_EQ(info.events->name(), QStringLiteral("__") + className);
        }
    }
}

TEST(LibraryIdentity, ClassAndInterfaceIdsAreUniqueAcrossTheLibraries)
{
    registerLibraries();
    std::map<QUuid, QString> owner;  // every class and interface id, and what it names
    std::set<QString> progIds;
    for (const ClassRow& row : kClasses) {
        const QString progId = QString::fromLatin1(row.progId);
        EXPECT_TRUE(progIds.insert(progId.toLower()).second) << row.progId;
        const com::ClassInfo& info = classInfoOf(progId);
        const auto claim = [&](const QUuid& id, const QString& what) {
            ASSERT_FALSE(id.isNull()) << what.toStdString();
            const auto [it, fresh] = owner.emplace(id, what);
            EXPECT_TRUE(fresh) << what.toStdString() << " shares its id with " << it->second.toStdString();
        };
        claim(info.clsid, progId);
        claim(info.dispatch->iid(), info.dispatch->name());
        if (info.events) claim(info.events->iid(), info.events->name());
    }
}

TEST(LibraryIdentity, EveryDeclaredMemberAnswersByIdAndByName)
{
    registerLibraries();
    ModalCloser closer;
    for (const ClassRow& row : kClasses) {
        Hosted h(QString::fromLatin1(row.progId));
        ASSERT_TRUE(h.object) << row.progId;
        h.control->load(com::PropertyBag());
        const com::TypeInfo& type = h.object->typeInfo();
        std::set<com::DispId> ids;
        std::set<QString> names;
        for (const com::MemberInfo& m : type.members()) {
            SCOPED_TRACE(std::string(row.progId) + "." + m.name.toStdString());
            EXPECT_TRUE(ids.insert(m.id).second) << "id used twice";
            EXPECT_TRUE(names.insert(m.name.toLower()).second) << "name used twice";
            EXPECT_EQ(type.idOf(m.name.toUpper()), m.id);

            std::vector<Variant> args = argumentsFor(m);
            if (m.kinds & com::Method) {
                EXPECT_NE(errorOf([&] { h.object->call(m.id, args); }), com::err::NotSupported);
                args = argumentsFor(m);
                EXPECT_NE(errorOf([&] { h.object->call(QStringView(m.name), args); }), com::err::NotSupported);
                continue;
            }
            Variant byId, byName;
            if (m.kinds & com::PropertyGet) {
                EXPECT_EQ(errorOf([&] { byId = h.object->invoke(m.id, com::PropertyGet, args); }), 0);
                args = argumentsFor(m);
                EXPECT_EQ(errorOf([&] { byName = h.object->invoke(QStringView(m.name), com::PropertyGet, args); }), 0);
                EXPECT_TRUE(sameValue(byId, byName));
            }
            if (m.kinds & (com::PropertyPut | com::PropertyPutRef)) {
                // The value read is put back; a set-only member gets an empty one of its kind.
                const auto kind = (m.kinds & com::PropertyPut) ? com::PropertyPut : com::PropertyPutRef;
                args = argumentsFor(m);
                args.push_back(byId);
                EXPECT_NE(errorOf([&] { h.object->invoke(m.id, kind, args); }), com::err::NotSupported);
                args = argumentsFor(m);
                args.push_back(byId);
                EXPECT_NE(errorOf([&] { h.object->invoke(QStringView(m.name), kind, args); }), com::err::NotSupported);
            }
        }
        if (const com::TypeInfo* events = classInfoOf(QString::fromLatin1(row.progId)).events) {
            std::set<com::DispId> eventIds;
            for (const com::MemberInfo& e : events->members())
                EXPECT_TRUE(eventIds.insert(e.id).second) << row.progId << " event " << e.name.toStdString();
        }
    }
}

TEST(LibraryIdentity, PropertyBagsComeBackFromTheStoredFormUnchanged)
{
    registerLibraries();
    for (const ClassRow& row : kClasses) {
        SCOPED_TRACE(row.progId);
        QStringList keys;
        for (const char* key : row.savedKeys) keys << QString::fromLatin1(key);
        for (const bool changedFirst : {false, true}) {
            SCOPED_TRACE(changedFirst ? "every property changed" : "as created");
            com::PropertyBag first;
            {
                Hosted h(QString::fromLatin1(row.progId));
                ASSERT_NE(h.control, nullptr);
                h.control->load(com::PropertyBag());
                if (changedFirst) changeEverything(*h.object);
                h.control->save(first);
            }
            if (changedFirst && row.changedKeys) {
                EXPECT_EQ(first.keys(), keyList(*row.changedKeys));
            } else if (!changedFirst && row.createdKeys) {
                EXPECT_EQ(first.keys(), keyList(*row.createdKeys));
            } else if (changedFirst || row.saving == Saving::EveryKey) {
                EXPECT_EQ(first.keys(), keys);
            } else {
                EXPECT_EQ(first.keys(), QStringList()) << "a value as created differs from its default";
            }

            for (const bool lowerCase : {false, true}) {
                SCOPED_TRACE(lowerCase ? "keys read in lower case" : "keys as written");
                const com::PropertyBag kept = com::PropertyBag::fromJson(first.toJson());
                com::PropertyBag second;
                {
                    Hosted h(QString::fromLatin1(row.progId));
                    h.control->load(lowerCase ? lowerCaseKeys(kept) : kept);
                    h.control->save(second);
                }
                EXPECT_EQ(second.keys(), first.keys());
                EXPECT_EQ(stored(second), stored(first));
            }
        }
    }
}
