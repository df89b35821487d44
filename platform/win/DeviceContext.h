// Device contexts and the gdi32/user32 drawing calls made on them. A DeviceContext draws on a
// Qt paint device (the backing image of a control's surface, a printer page, a picture) and
// keeps the state the drawing calls change: font, text and background colours, background
// mode, mapping mode with window and viewport extents, and a stack of saved states. Each
// context has a handle (HDC) for the calls below; the owner of the paint device owns it.
#pragma once

#include "SystemColors.h"
#include "WinTypes.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRect>
#include <QString>
#include <QTransform>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;

namespace talvex::win {

// GetDeviceCaps indexes.
namespace caps {
inline constexpr int TECHNOLOGY = 2;
inline constexpr int HORZSIZE = 4;  // millimetres
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;  // pixels of the printable / drawable area
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
inline constexpr int RASTERCAPS = 38;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int PHYSICALWIDTH = 110;  // whole sheet, pixels
inline constexpr int PHYSICALHEIGHT = 111;
inline constexpr int PHYSICALOFFSETX = 112;  // printable area's offset from the sheet's corner
inline constexpr int PHYSICALOFFSETY = 113;
inline constexpr int SCALINGFACTORX = 114;
inline constexpr int SCALINGFACTORY = 115;
}  // namespace caps

inline constexpr int DT_RASDISPLAY = 1;  // TECHNOLOGY values
inline constexpr int DT_RASPRINTER = 2;

// Mapping modes.
inline constexpr int MM_TEXT = 1;
inline constexpr int MM_ANISOTROPIC = 8;
// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// DrawTextA format flags.
inline constexpr uint32_t DT_TOP = 0x0;
inline constexpr uint32_t DT_LEFT = 0x0;
inline constexpr uint32_t DT_CENTER = 0x1;
inline constexpr uint32_t DT_RIGHT = 0x2;
inline constexpr uint32_t DT_VCENTER = 0x4;
inline constexpr uint32_t DT_BOTTOM = 0x8;
inline constexpr uint32_t DT_WORDBREAK = 0x10;
inline constexpr uint32_t DT_SINGLELINE = 0x20;
inline constexpr uint32_t DT_EXPANDTABS = 0x40;
inline constexpr uint32_t DT_NOCLIP = 0x100;
inline constexpr uint32_t DT_CALCRECT = 0x400;
inline constexpr uint32_t DT_NOPREFIX = 0x800;

// What a device reports through GetDeviceCaps; a printer fills in its sheet and margins.
struct DeviceCaps {
    int technology = DT_RASDISPLAY;
    int dpiX = 96;
    int dpiY = 96;
    int horzRes = 0;  // pixels
    int vertRes = 0;
    int physicalWidth = 0;  // pixels; 0: same as horzRes
    int physicalHeight = 0;
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;
    int bitsPixel = 32;
};

class DeviceContext {
public:
    // `device` may be null for a context that only measures; the caps default from it.
    explicit DeviceContext(QPaintDevice* device = nullptr);
    virtual ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    HDC handle() const { return handle_; }
    static DeviceContext* fromHandle(HDC hdc);  // null when unknown

    QPaintDevice* device() const { return device_; }
    void setDevice(QPaintDevice* device);
    // A painter already open on the device (a printer allows only one): drawing borrows it.
    void setOpenPainter(QPainter* painter) { openPainter_ = painter; }
    QPainter* openPainter() const { return openPainter_; }

    DeviceCaps deviceCaps() const;
    void setDeviceCaps(const DeviceCaps& caps)
    {
        caps_ = caps;
        hasCaps_ = true;
    }

    // Selected state.
    QFont font;
    OleColor textColor = 0;
    OleColor bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    int mapMode = MM_TEXT;
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};
    // The device pixels drawing is kept to while the owner of the device draws part of it afresh
    // (empty: the whole device). Painters the context opens itself keep to it, and DrawTextA
    // paints no text wholly outside it.
    QRect clip;

    // Logical to device coordinates under the mapping mode.
    QTransform transform() const;

    // The selected font as the device draws it, and its metrics: built once and kept while the
    // font and the device stay the same, so texts in one font are not measured afresh.
    const QFont& deviceFont() const;
    const QFontMetricsF& fontMetrics() const;
    double fontHeight() const;  // device pixels, as fontMetrics().height()
    double fontAscent() const;
    // One line of text in the selected font: its advance, and the box of its ink about the
    // origin on the baseline (as fontMetrics() measures them). Each font remembers the last
    // few thousand texts it measured: a report's pages repeat their captions, dates and names,
    // and shaping a text costs as much as drawing it.
    double textAdvance(const QString& text) const;
    QRectF textInk(const QString& text) const;
    // A rectangle that holds the text's ink as textInk measures it, added up from its characters'
    // own without shaping the text: for a number (digits, blanks and separators only) one pixel
    // wider than its ink on every side, for a text with letters wider by what kerning may move.
    // Nothing for a text of other characters, nor in a font whose first such texts did not add
    // up to their measure.
    std::optional<QRectF> quickInk(const QString& text) const;

    // Told of every drawing call on the context (device pixels; empty: unknown extent), so the
    // owner of the device can show what changed.
    void setDrawListener(std::function<void(const QRect&)> listener) { drawn_ = std::move(listener); }
    void notifyDrawn(const QRect& deviceRect) const
    {
        if (drawn_) drawn_(deviceRect);
    }

    int save();               // the new save level
    bool restore(int level);  // level > 0 absolute, < 0 relative to the top

private:
    struct State {
        QFont font;
        OleColor textColor, bkColor;
        int bkMode, mapMode;
        SIZE windowExt, viewportExt;
    };
    HDC handle_;
    QPaintDevice* device_;
    QPainter* openPainter_ = nullptr;
    DeviceCaps caps_;
    bool hasCaps_ = false;
    std::vector<State> saved_;
    std::function<void(const QRect&)> drawn_;
    // Fonts prepared for drawing and measuring on the device, the last used first: a page that
    // goes back and forth between a few fonts (bold, plain) builds each once.
    struct Measure {
        double advance = -1;  // -1: not measured yet
        QRectF ink;
        bool inkKnown = false;
    };
    // One character as Qt's tight measure of a text adds it up: its own ink about its origin and
    // the advance to the next character's origin.
    struct CharInk {
        QRectF ink;
        double advance = 0;
        bool known = false;
    };
    static constexpr char16_t QuickChars = 0x180 - 0x20;  // U+0020 to U+017F, see quickInk
    static constexpr int TextsChecked = 8;
    struct PreparedFont {
        QFont from;  // the selected font it was made from
        QPaintDevice* device = nullptr;
        int dpi = 0;
        QFont deviceFont;
        QFontMetricsF metrics;
        double height = 0;
        double ascent = 0;
        QHash<QString, Measure> measured;
        QHash<QString, Measure> older;  // the generation before: what it holds is taken over
        std::vector<CharInk> chars;     // from U+0020 on, filled as the characters come
        int numbersChecked = 0;         // against the text's own measure, the first few
        int lettersChecked = 0;
        bool numbersAddUp = true;                                  // false once a check failed: no number is added up
        bool lettersAddUp = true;                                  // nor any text with letters
        enum { Unknown, AddUp, Kerned } numberAdvances = Unknown;  // see numberAdvance
    };
    static constexpr size_t PreparedFonts = 4;
    static constexpr qsizetype MeasuredTexts = 2048;  // per font and generation
    static Measure& measure(PreparedFont& font, const QString& text);
    // A number's advance added up from its signs' own; nothing for other texts, nor in a font
    // that kerns any two of the signs.
    static std::optional<double> numberAdvance(PreparedFont& font, const QString& text);
    // A character's own ink and advance in the font (U+0020 to U+017F), measured once.
    static const CharInk& charInk(PreparedFont& font, char16_t c);
    PreparedFont& prepared() const;
    mutable std::vector<PreparedFont> prepared_;
};

// Opens a painter for drawing on a context: borrows the context's open painter or begins one on
// the device; applies the mapping transform. A borrowed painter's state is saved and restored
// around the call, unless the caller sets only what it needs and leaves the rest (KeepsState):
// then only a mapping it applied is taken off again. A PDF writes every saved state, clip and
// pen it is given, so the calls made for every item of a page keep the painter's state.
class DcPainter {
public:
    enum class Borrowed { SavesState, KeepsState };
    explicit DcPainter(DeviceContext& dc, Borrowed borrowed = Borrowed::SavesState);
    ~DcPainter();
    DcPainter(const DcPainter&) = delete;
    DcPainter& operator=(const DcPainter&) = delete;
    bool isActive() const;
    // Whether the painter keeps to the context's clip (one the context opened itself).
    bool clipped() const { return clipped_; }
    QPainter* operator->() const { return painter_; }
    QPainter& operator*() const { return *painter_; }

private:
    QPainter* painter_ = nullptr;
    std::unique_ptr<QPainter> own_;
    bool saved_ = false;   // a borrowed painter's state to restore
    bool mapped_ = false;  // a borrowed painter's transform to restore
    bool clipped_ = false;
    QTransform before_;
};

// --- gdi32 ---
int GetDeviceCaps(HDC hdc, int index);
int SaveDC(HDC hdc);  // 0 on failure
BOOL RestoreDC(HDC hdc, int savedDc);
int SetMapMode(HDC hdc, int mode);  // previous mode, 0 on failure
int GetMapMode(HDC hdc);
BOOL SetWindowExtEx(HDC hdc, int x, int y, SIZE* previous = nullptr);
BOOL SetViewportExtEx(HDC hdc, int x, int y, SIZE* previous = nullptr);
int GetBkMode(HDC hdc);
int SetBkMode(HDC hdc, int mode);                // previous mode, 0 on failure
OleColor SetTextColor(HDC hdc, OleColor color);  // previous colour
OleColor SetBkColor(HDC hdc, OleColor color);

// --- user32 ---
// Draws `text` (count -1: the whole text) into `rect` by the DT_ flags; with DT_CALCRECT it
// draws nothing and sets the rectangle's right and bottom to fit the text. Returns the text's
// height in logical units (with DT_VCENTER or DT_BOTTOM: from rect.top to the text's bottom),
// 0 on failure. Without DT_NOPREFIX a single "&" underlines the next character and "&&"
// shows one "&". It paints the layout `layOutText` gives (TextLayout.h).
int DrawTextA(HDC hdc, const QString& text, int count, RECT& rect, uint32_t format);
// A dotted rectangle drawn by inverting every other pixel of its outline; drawing it twice
// restores what was there.
BOOL DrawFocusRect(HDC hdc, const RECT& rect);
// The same dotted outline drawn by a widget's own painter, so a control painted without a
// device context shows its focus as the self-drawn controls do: `outline` in the painter's
// device pixels, both edges on the outline.
void invertFocusDots(QPainter& painter, const QRect& outline);

}  // namespace talvex::win
