#include "TextEditIdentity.h"

#include <QUuid>
#include <array>

namespace talvex::pack {

using com::Variant;
using com::VarType;

namespace {

constexpr uint16_t kReadWrite = com::PropertyGet | com::PropertyPut;

struct PropRow {
    const char* name;
    VarType type;
    uint16_t kinds;
};

// In the order of TextEditProp, so each property's id follows from its place.
constexpr PropRow kProps[textEditPropCount] = {
    {"Border3D", VarType::Boolean, kReadWrite},
    {"Shadow", VarType::Boolean, kReadWrite},
    {"ShadowColor", VarType::Long, kReadWrite},
    {"BackColor", VarType::Long, kReadWrite},
    {"ForeColor", VarType::Long, kReadWrite},
    {"SelectColor", VarType::Long, kReadWrite},
    {"Text", VarType::Variant, kReadWrite},
    {"DefaultValue", VarType::String, kReadWrite},
    {"Mask", VarType::String, kReadWrite},
    {"MaxLength", VarType::Integer, kReadWrite},
    {"IncludeLiterals", VarType::Boolean, kReadWrite},
    {"TextStyle", VarType::Integer, kReadWrite},
    {"Font", VarType::Object, com::PropertyGet | com::PropertyPutRef},
    {"FillChar", VarType::String, kReadWrite},
    {"Enabled", VarType::Boolean, kReadWrite},
    {"Selection3D", VarType::Boolean, kReadWrite},
    {"AutoSelect", VarType::Boolean, kReadWrite},
    {"hDC", VarType::Long, com::PropertyGet},
    {"hwnd", VarType::Long, com::PropertyGet},
    {"SelStart", VarType::Integer, com::PropertyGet},
    {"CursorPos", VarType::Integer, com::PropertyGet},
    {"SelLength", VarType::Integer, com::PropertyGet},
    {"SelText", VarType::String, com::PropertyPut},
    {"IsEmpty", VarType::Boolean, com::PropertyGet},
    {"TextWithoutMask", VarType::String, com::PropertyGet},
    {"dcDataValue", VarType::Variant, kReadWrite},
};

com::ParamInfo byRef(const char* name, VarType type) { return {QString::fromLatin1(name), type, true, false}; }
com::ParamInfo byValue(const char* name, VarType type) { return {QString::fromLatin1(name), type, false, false}; }

Variant colour(uint32_t c) { return Variant(static_cast<int32_t>(c)); }

using P = TextEditProp;
constexpr auto kProp = TextEditSetting::Property;

// Saved settings in the order they are written.
const std::array<TextEditBagKey, 19>& saveOrder()
{
    static const std::array<TextEditBagKey, 19> keys = {{
        {u"dcDataValue", kProp, P::DcDataValue, Variant(), Variant()},
        {u"Border3D", kProp, P::Border3D, Variant(true), Variant(true)},
        {u"Shadow", kProp, P::Shadow, Variant(false), Variant(false)},
        {u"ShadowColor", kProp, P::ShadowColor, colour(0), colour(0)},
        {u"BackColor", kProp, P::BackColor, colour(0x80000005), colour(0x80000005)},
        {u"ForeColor", kProp, P::ForeColor, colour(0x80000008), colour(0x80000008)},
        {u"SelectColor", kProp, P::SelectColor, colour(0x8000000D), colour(0x8000000D)},
        {u"Text", kProp, P::Text, Variant(), Variant(QString())},
        {u"Mask", kProp, P::Mask, Variant(QString()), Variant(QString())},
        {u"MaxLength", kProp, P::MaxLength, Variant::integer(30), Variant::integer(10)},
        {u"IncludeLit", kProp, P::IncludeLiterals, Variant(true), Variant(true)},
        {u"TextStyle", kProp, P::TextStyle, Variant(int32_t{0}), Variant(int32_t{0})},
        {u"FillChar", kProp, P::FillChar, Variant(QString()), Variant(QString())},
        {u"Enabled", kProp, P::Enabled, Variant(true), Variant(true)},
        {u"Font", kProp, P::Font, Variant(), Variant()},
        {u"Selection3D", kProp, P::Selection3D, Variant(false), Variant(false)},
        {u"AutoSelect", kProp, P::AutoSelect, Variant(true), Variant(false)},
        {u"AllowSpaceChar", TextEditSetting::AllowSpaceChar, P::DcDataValue, Variant(true), Variant(true)},
        {u"DefaultValue", kProp, P::DefaultValue, Variant(QString()), Variant(QString())},
    }};
    return keys;
}

}  // namespace

const char* textEditPropName(TextEditProp p) { return kProps[static_cast<int>(p)].name; }

std::span<const TextEditBagKey> textEditSaveOrder() { return saveOrder(); }

const TextEditBagKey& textEditBagKey(const char16_t* key)
{
    const QStringView wanted(key);
    for (const TextEditBagKey& k : saveOrder())
        if (wanted.compare(QStringView(k.key), Qt::CaseInsensitive) == 0) return k;
    Q_ASSERT_X(false, "textEditBagKey", "no such key");
    return saveOrder().front();
}

std::span<const TextEditBagKey> textEditLoadOrder()
{
    // The font comes first, and the data-binding value is never read.
    static const std::array<TextEditBagKey, 18> keys = [] {
        std::array<TextEditBagKey, 18> out;
        out[0] = textEditBagKey(u"Font");
        size_t i = 1;
        for (const TextEditBagKey& k : saveOrder()) {
            const QStringView key(k.key);
            if (key == u"Font" || key == u"dcDataValue") continue;
            out[i++] = k;
        }
        return out;
    }();
    return keys;
}

const com::ClassInfo& textEditClassInfo()
{
    static const com::TypeInfo dispatch = [] {
        std::vector<com::MemberInfo> m;
        m.reserve(textEditPropCount + 5);
        // Properties up to TextWithoutMask, the methods, then dcDataValue, as the interface lists them.
        for (int i = 0; i < textEditPropCount - 1; ++i)
            m.push_back({textedit::idOf(static_cast<P>(i)),
                         QString::fromLatin1(kProps[i].name),
                         kProps[i].kinds,
                         {},
                         kProps[i].type});
        m.push_back({textedit::SetPosition,
                     QStringLiteral("SetPosition"),
                     com::Method,
                     {byValue("position", VarType::Integer)},
                     VarType::Empty});
        m.push_back({textedit::IsValidChar,
                     QStringLiteral("IsValidChar"),
                     com::Method,
                     {byRef("Char", VarType::String), byRef("position", VarType::Integer)},
                     VarType::Boolean});
        m.push_back({textedit::SetSelectedText,
                     QStringLiteral("SetSelectedText"),
                     com::Method,
                     {byValue("iStart", VarType::Integer), byValue("iLength", VarType::Integer)},
                     VarType::Empty});
        m.push_back({textedit::SelectAll, QStringLiteral("SelectAll"), com::Method, {}, VarType::Empty});
        m.push_back({textedit::XFocus, QStringLiteral("XFocus"), com::Method, {}, VarType::Empty});
        const PropRow& data = kProps[textEditPropCount - 1];
        m.push_back({textedit::idOf(P::DcDataValue), QString::fromLatin1(data.name), data.kinds, {}, data.type});
        return com::TypeInfo(QStringLiteral("_TovanTextEdit"),
                             QUuid(QStringLiteral("{7546F555-AE1B-11D2-87F5-444553540000}")), std::move(m));
    }();
    static const com::TypeInfo events = [] {
        const auto code = [](const char* name) { return byRef(name, VarType::Integer); };
        const auto at = [](const char* name) { return byRef(name, VarType::Single); };
        return com::TypeInfo(
            QStringLiteral("__TovanTextEdit"), QUuid(QStringLiteral("{7546F558-AE1B-11D2-87F5-444553540000}")),
            {
                {textedit::Click, QStringLiteral("Click"), com::Method, {}, VarType::Empty},
                {textedit::DblClick, QStringLiteral("DblClick"), com::Method, {}, VarType::Empty},
                {textedit::Changed, QStringLiteral("Changed"), com::Method, {}, VarType::Empty},
                {textedit::KeyPress, QStringLiteral("KeyPress"), com::Method, {code("KeyAscii")}, VarType::Empty},
                {textedit::MouseMove,
                 QStringLiteral("MouseMove"),
                 com::Method,
                 {code("Button"), code("Shift"), at("X"), at("Y")},
                 VarType::Empty},
            });
    }();
    static const com::ClassInfo info{QUuid(QStringLiteral("{7546F556-AE1B-11D2-87F5-444553540000}")),
                                     QStringLiteral("TovanControlsLight.TovanTextEdit"), &dispatch, &events};
    return info;
}

}  // namespace talvex::pack
