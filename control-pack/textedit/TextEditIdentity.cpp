/*
 * Describes the text box to its automation host. One row table lists every property and method
 * with its dispatch id and access, and feeds both the member table and the dispatch type info, so
 * the ids the two report always match. A second table gives the saved settings in write order; the
 * key lookup and the load order are both derived from it. The class info ties the dispatch and
 * event type infos to the class id and name. Each table is a function-local static, built once on
 * its first call.
 */
#include "TextEditIdentity.h"

#include <QUuid>
#include <array>

namespace talvex::pack {

using com::Variant;
using com::VarType;

namespace {

// clang-format off
constexpr com::MemberRow kTextEditRows[] = {
    {TextEditProp::Border3D, u"Border3D", 0x68030019, com::kGetPut, VarType::Boolean},
    {TextEditProp::Shadow, u"Shadow", 0x68030018, com::kGetPut, VarType::Boolean},
    {TextEditProp::ShadowColor, u"ShadowColor", 0x68030017, com::kGetPut, com::kColour},
    {TextEditProp::BackColor, u"BackColor", 0x68030016, com::kGetPut, com::kColour},
    {TextEditProp::ForeColor, u"ForeColor", 0x68030015, com::kGetPut, com::kColour},
    {TextEditProp::SelectColor, u"SelectColor", 0x68030014, com::kGetPut, com::kColour},
    {TextEditProp::Text, u"Text", 0x68030013, com::kGetPut, VarType::Variant},
    {TextEditProp::DefaultValue, u"DefaultValue", 0x68030012, com::kGetPut, VarType::String},
    {TextEditProp::Mask, u"Mask", 0x68030011, com::kGetPut, VarType::String},
    {TextEditProp::MaxLength, u"MaxLength", 0x68030010, com::kGetPut, VarType::Integer},
    {TextEditProp::IncludeLiterals, u"IncludeLiterals", 0x6803000F, com::kGetPut, VarType::Boolean},
    {TextEditProp::TextStyle, u"TextStyle", 0x6803000E, com::kGetPut, VarType::Integer},
    {TextEditProp::Font, u"Font", 0x6803000D, com::kGetPutRef, com::kFont},
    {TextEditProp::FillChar, u"FillChar", 0x6803000C, com::kGetPut, VarType::String},
    {TextEditProp::Enabled, u"Enabled", 0x6803000B, com::kGetPut, VarType::Boolean},
    {TextEditProp::Selection3D, u"Selection3D", 0x6803000A, com::kGetPut, VarType::Boolean},
    {TextEditProp::AutoSelect, u"AutoSelect", 0x68030009, com::kGetPut, VarType::Boolean},
    {TextEditProp::HDC, u"hDC", 0x68030008, com::PropertyGet, VarType::Long},
    {TextEditProp::Hwnd, u"hwnd", 0x68030007, com::PropertyGet, VarType::Long},
    {TextEditProp::SelStart, u"SelStart", 0x68030006, com::PropertyGet, VarType::Integer},
    {TextEditProp::CursorPos, u"CursorPos", 0x68030005, com::PropertyGet, VarType::Integer},
    {TextEditProp::SelLength, u"SelLength", 0x68030004, com::PropertyGet, VarType::Integer},
    {TextEditProp::SelText, u"SelText", 0x68030003, com::PropertyPut, VarType::String},
    {TextEditProp::IsEmpty, u"IsEmpty", 0x68030002, com::PropertyGet, VarType::Boolean},
    {TextEditProp::TextWithoutMask, u"TextWithoutMask", 0x68030001, com::PropertyGet, VarType::String},
    // The methods stand before dcDataValue, as the interface lists them.
    {u"SetPosition", textedit::SetPosition, com::kMethod, VarType::Empty, {com::byVal(u"position", VarType::Integer)}},
    {u"IsValidChar", textedit::IsValidChar, com::kMethod, VarType::Boolean,
     {com::byRef(u"Char", VarType::String), com::byRef(u"position", VarType::Integer)}},
    {u"SetSelectedText", textedit::SetSelectedText, com::kMethod, VarType::Empty,
     {com::byVal(u"iStart", VarType::Integer), com::byVal(u"iLength", VarType::Integer)}},
    {u"SelectAll", textedit::SelectAll},
    {u"XFocus", textedit::XFocus},
    {TextEditProp::DcDataValue, u"dcDataValue", 0x68030000, com::kGetPut, VarType::Variant},
};
// clang-format on

static_assert(com::idsAreUnique(kTextEditRows));
// Built over the same rows as the dispatch type info below; the static_assert above it already
// rejects two rows sharing an id at compile time.
constexpr com::MemberTable<TextEditProp> kTextEditTable{kTextEditRows};

// Takes a Latin-1 name, unlike the UTF-16 literals given to com::byRef in the rows; only the event
// parameters below use it.
com::ParamInfo byRef(const char* name, VarType type) { return {QString::fromLatin1(name), type, true, false}; }

// The cast keeps the 32 bits, so a value with the top bit set, like the system colours in the save
// order, reads back as a negative number.
Variant colour(uint32_t c) { return Variant(static_cast<int32_t>(c)); }

constexpr auto kProp = TextEditSetting::Property;

// Saved settings in the order they are written.
const std::array<TextEditBagKey, 19>& saveOrder()
{
    using P = TextEditProp;
    // The two trailing values differ only for MaxLength (30 and 10), AutoSelect and Text. The key
    // "IncludeLit" is shorter than its property name, so callers must look up by bag key.
    // AllowSpaceChar has its own setting kind, and its property slot only repeats DcDataValue.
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

const com::MemberTable<TextEditProp>& textEditTable() { return kTextEditTable; }

std::span<const TextEditBagKey> textEditSaveOrder() { return saveOrder(); }

// Compares without case, so "font" and "FONT" both find the Font entry.
const TextEditBagKey& textEditBagKey(const char16_t* key)
{
    const QStringView wanted(key);
    for (const TextEditBagKey& k : saveOrder())
        if (wanted.compare(QStringView(k.key), Qt::CaseInsensitive) == 0) return k;
    // Q_ASSERT_X stops only debug builds; in a release build an unknown key falls through to the
    // first entry, dcDataValue.
    Q_ASSERT_X(false, "textEditBagKey", "no such key");
    return saveOrder().front();
}

// Counting the slots: Font takes slot 0, and the loop skips Font and dcDataValue, so the 17
// remaining keys fill slots 1 to 17 and i ends at exactly 18.
std::span<const TextEditBagKey> textEditLoadOrder()
{
    // The font comes first, and the data-binding value is never read.
    static const std::array<TextEditBagKey, 18> keys = [] {
        std::array<TextEditBagKey, 18> out;
        out[0] = textEditBagKey(u"Font");
        size_t i = 1;
        for (const TextEditBagKey& k : saveOrder()) {
            const QStringView key(k.key);
            // An exact comparison is enough here, because both keys come from the same table.
            if (key == u"Font" || key == u"dcDataValue") continue;
            out[i++] = k;
        }
        return out;
    }();
    return keys;
}

const com::ClassInfo& textEditClassInfo()
{
    // Built from kTextEditRows, so the dispatch ids reported to the host are those of the member
    // table.
    static const com::TypeInfo dispatch =
        com::typeInfoOf(QStringLiteral("_TovanTextEdit"), u"{7546F555-AE1B-11D2-87F5-444553540000}", kTextEditRows);
    static const com::TypeInfo events = [] {
        // Every event parameter is passed by reference: code declares Integer parameters such as
        // KeyAscii and Button, and at declares Single coordinates.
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
    // Holds pointers to the two type infos; they are function-local statics, so the pointers stay
    // valid for the rest of the program.
    static const com::ClassInfo info{QUuid(QStringLiteral("{7546F556-AE1B-11D2-87F5-444553540000}")),
                                     QStringLiteral("TovanControlsLight.TovanTextEdit"), &dispatch, &events};
    return info;
}

}  // namespace talvex::pack
