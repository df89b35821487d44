// Colours as the runtime keeps them: 0x00BBGGRR values, and 0x800000nn naming the
// system colour nn. System colours resolve through one fixed table (the classic desktop
// scheme), never through the desktop we run on, so drawings come out the same everywhere.
#pragma once

#include <QColor>
#include <cstdint>

namespace talvex::win {

using OleColor = uint32_t;

namespace syscolor {
inline constexpr OleColor ScrollBar = 0x80000000;
inline constexpr OleColor Desktop = 0x80000001;
inline constexpr OleColor ActiveCaption = 0x80000002;
inline constexpr OleColor InactiveCaption = 0x80000003;
inline constexpr OleColor Menu = 0x80000004;
inline constexpr OleColor Window = 0x80000005;
inline constexpr OleColor WindowFrame = 0x80000006;
inline constexpr OleColor MenuText = 0x80000007;
inline constexpr OleColor WindowText = 0x80000008;
inline constexpr OleColor CaptionText = 0x80000009;
inline constexpr OleColor ActiveBorder = 0x8000000A;
inline constexpr OleColor InactiveBorder = 0x8000000B;
inline constexpr OleColor AppWorkspace = 0x8000000C;
inline constexpr OleColor Highlight = 0x8000000D;
inline constexpr OleColor HighlightText = 0x8000000E;
inline constexpr OleColor ButtonFace = 0x8000000F;
inline constexpr OleColor ButtonShadow = 0x80000010;
inline constexpr OleColor GrayText = 0x80000011;
inline constexpr OleColor ButtonText = 0x80000012;
inline constexpr OleColor InactiveCaptionText = 0x80000013;
inline constexpr OleColor Highlight3D = 0x80000014;
inline constexpr OleColor DarkShadow3D = 0x80000015;
inline constexpr OleColor Light3D = 0x80000016;
inline constexpr OleColor InfoText = 0x80000017;
inline constexpr OleColor InfoBackground = 0x80000018;
}  // namespace syscolor

constexpr bool isSystemColor(OleColor c) { return (c & 0xFF000000u) == 0x80000000u; }

// The plain 0x00BBGGRR value of a colour (a system colour looked up in the fixed table; an
// unknown system index gives black).
OleColor resolveColor(OleColor color);

// The 0x00RRGGBB value GetSysColor gives for index nn.
uint32_t sysColorRgb(int index);

QColor toQColor(OleColor color);
QRgb toQRgb(OleColor color);               // opaque
OleColor fromQColor(const QColor& color);  // 0x00BBGGRR
constexpr OleColor rgb(int r, int g, int b)
{
    return static_cast<OleColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

}  // namespace talvex::win
