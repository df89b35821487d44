// Who the money box is to the component model: its class id and prog-id, its dispatch
// interface `_Kavenum` with the member ids hosts bind to, its event interface `__Kavenum`,
// and the keys and defaults of its saved properties. The ids are fixed once and never change.
#pragma once

#include "com/TypeInfo.h"
#include "com/Variant.h"

#include <QString>
#include <QUuid>
#include <array>

namespace kavenum {

namespace id {
inline constexpr auto kProgId = u"KavenumLib.Kavenum";
inline constexpr auto kClsid = u"{238A42D2-1BE6-47A6-9CFE-68699A39E3AC}";
inline constexpr auto kDispatchIid = u"{71A3AEED-B9A5-4AF7-B583-F2143DCC5CA6}";
inline constexpr auto kEventsIid = u"{B46C39C9-75E5-44F4-9B01-957056A19681}";

// Members of `_Kavenum`.
inline constexpr talvex::com::DispId BackColor = 0x6803000B;
inline constexpr talvex::com::DispId ForeColor = 0x6803000A;
inline constexpr talvex::com::DispId Enabled = 0x68030009;
inline constexpr talvex::com::DispId Font = -512;
inline constexpr talvex::com::DispId Valor = 0x68030008;
inline constexpr talvex::com::DispId Mascara = 0x68030007;
inline constexpr talvex::com::DispId Inteiro_Sing = 0x68030006;
inline constexpr talvex::com::DispId Inteiro_Plur = 0x68030005;
inline constexpr talvex::com::DispId Decimais_Sing = 0x68030004;
inline constexpr talvex::com::DispId Decimais_Plur = 0x68030003;
inline constexpr talvex::com::DispId StrTran = 0x6003001C;
inline constexpr talvex::com::DispId AT = 0x6003001D;
inline constexpr talvex::com::DispId Sobre = -552;
inline constexpr talvex::com::DispId Extenso = 0x68030002;
inline constexpr talvex::com::DispId ExtensoN = 0x6003001E;
inline constexpr talvex::com::DispId Appearance = 0x68030001;
inline constexpr talvex::com::DispId CasasDec = 0x68030000;

// Events of `__Kavenum`.
inline constexpr talvex::com::DispId Click = 1;
inline constexpr talvex::com::DispId DblClick = 2;
inline constexpr talvex::com::DispId KeyDown = 3;
inline constexpr talvex::com::DispId KeyPress = 4;
inline constexpr talvex::com::DispId KeyUp = 5;
inline constexpr talvex::com::DispId MouseDown = 6;
inline constexpr talvex::com::DispId MouseMove = 7;
inline constexpr talvex::com::DispId MouseUp = 8;
}  // namespace id

const talvex::com::TypeInfo& kavenumInterface();
const talvex::com::TypeInfo& kavenumEvents();
const talvex::com::ClassInfo& kavenumClass();

// Saved properties, in the order they are written and read. The font's default is the
// container's ambient font, so it has none here.
struct BagKey {
    const char16_t* key;
    talvex::com::Variant defaultValue;
};
const std::array<BagKey, 12>& bagKeys();

// Design size of a new box, in twips.
inline constexpr int32_t kDesignWidthTwips = 2400;
inline constexpr int32_t kDesignHeightTwips = 330;
// The inner text box takes at most this many characters.
inline constexpr int32_t kMaxLength = 30;

}  // namespace kavenum
