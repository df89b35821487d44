// Identity of the masked text box `TovanTextEdit`: class and interface ids, the members of its
// dispatch interface with their ids (the properties numbered down from `Border3D`), its events,
// and its saved settings: the bag keys in the order they are written and read, with the value
// of a new instance and the default of a loaded one. The ids are fixed once and never change.
#pragma once

#include "com/MemberTable.h"
#include "com/Variant.h"

#include <span>

namespace talvex::pack {

// Properties in the order of the dispatch interface.
enum class TextEditProp : int {
    Border3D,
    Shadow,
    ShadowColor,
    BackColor,
    ForeColor,
    SelectColor,
    Text,
    DefaultValue,
    Mask,
    MaxLength,
    IncludeLiterals,
    TextStyle,
    Font,
    FillChar,
    Enabled,
    Selection3D,
    AutoSelect,
    HDC,
    Hwnd,
    SelStart,
    CursorPos,
    SelLength,
    SelText,
    IsEmpty,
    TextWithoutMask,
    DcDataValue,
};
inline constexpr int textEditPropCount = 26;

namespace textedit {

// Methods.
inline constexpr com::DispId SetPosition = 0x60030031;
inline constexpr com::DispId IsValidChar = 0x60030038;
inline constexpr com::DispId SetSelectedText = 0x6003003b;
inline constexpr com::DispId SelectAll = 0x6003003c;
inline constexpr com::DispId XFocus = 0x60030044;

// Events; every argument is passed by reference.
inline constexpr com::DispId Click = 1;
inline constexpr com::DispId DblClick = 2;
inline constexpr com::DispId Changed = 3;
inline constexpr com::DispId KeyPress = 4;
inline constexpr com::DispId MouseMove = 5;
}  // namespace textedit

// The members of `_TovanTextEdit`, properties and methods, in interface order.
const com::MemberTable<TextEditProp>& textEditTable();

// A saved setting: a property, or the space permission that has no property.
enum class TextEditSetting : int { Property, AllowSpaceChar };

struct TextEditBagKey {
    const char16_t* key;
    TextEditSetting setting;
    TextEditProp prop;  // for a property
    // A new instance's value; Empty: the container gives it (the ambient font, the display
    // name as text).
    com::Variant newValue;
    // A loaded bag without the key; Empty: the value the instance holds (the surface's font),
    // never read (dcDataValue).
    com::Variant loadedDefault;
};

// Keys in the order they are written; "dcDataValue" first, written but never read.
std::span<const TextEditBagKey> textEditSaveOrder();
// Keys in the order they are read.
std::span<const TextEditBagKey> textEditLoadOrder();
// The entry of a property or setting (its key, values and defaults).
const TextEditBagKey& textEditBagKey(const char16_t* key);

// The enumeration `eTextStyle` as the type library publishes it.
inline constexpr auto kTextStyleEnumId = u"{7546F557-AE1B-11D2-87F5-444553540000}";

const com::ClassInfo& textEditClassInfo();

}  // namespace talvex::pack
