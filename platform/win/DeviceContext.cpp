#include "DeviceContext.h"

#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace talvex::win {

namespace {
QHash<HDC, DeviceContext*>& contexts()
{
    static QHash<HDC, DeviceContext*> map;
    return map;
}
HDC g_nextDc = 0x01010020;

// The signs numbers are written with: digits, blanks and separators.
constexpr std::u16string_view kNumberSigns = u"0123456789 .,:;/-+()%";
// Looked up for every character of every text a report prints: a table made from the list.
constexpr std::array<bool, 128> kIsNumberSign = [] {
    std::array<bool, 128> table{};
    for (const char16_t c : kNumberSigns) table[c] = true;
    return table;
}();
bool numberSign(char16_t c) { return c < kIsNumberSign.size() && kIsNumberSign[c]; }
}  // namespace

DeviceContext::DeviceContext(QPaintDevice* device) : handle_(g_nextDc), device_(device)
{
    g_nextDc += 4;
    contexts().insert(handle_, this);
}

DeviceContext::~DeviceContext() { contexts().remove(handle_); }

DeviceContext* DeviceContext::fromHandle(HDC hdc) { return contexts().value(hdc, nullptr); }

void DeviceContext::setDevice(QPaintDevice* device) { device_ = device; }

DeviceCaps DeviceContext::deviceCaps() const
{
    if (hasCaps_) return caps_;
    DeviceCaps caps;
    if (device_) {
        caps.horzRes = device_->width();
        caps.vertRes = device_->height();
        caps.dpiX = device_->logicalDpiX();
        caps.dpiY = device_->logicalDpiY();
    }
    return caps;
}

QTransform DeviceContext::transform() const
{
    if (mapMode == MM_TEXT || windowExt.cx == 0 || windowExt.cy == 0) return {};
    return QTransform::fromScale(double(viewportExt.cx) / windowExt.cx, double(viewportExt.cy) / windowExt.cy);
}

DeviceContext::PreparedFont& DeviceContext::prepared() const
{
    const int dpi = device_ ? device_->logicalDpiY() : 0;
    for (size_t i = 0; i < prepared_.size(); ++i) {
        PreparedFont& p = prepared_[i];
        if (p.device == device_ && p.dpi == dpi && p.from == font) {
            // Kept as the very font selected, so the next look-up is a pointer compare: DrawTextA
            // asks for the prepared font several times per text, and a font rebuilt equal (the
            // page replay sets each item's font) otherwise compares field by field every time.
            if (!p.from.isCopyOf(font)) p.from = font;
            if (i > 0)
                std::rotate(prepared_.begin(), prepared_.begin() + std::ptrdiff_t(i),
                            prepared_.begin() + std::ptrdiff_t(i) + 1);
            return prepared_.front();
        }
    }
    QFont deviceFont = device_ ? QFont(font, device_) : font;
    QFontMetricsF metrics(deviceFont, device_);
    const double height = metrics.height();
    const double ascent = metrics.ascent();
    if (prepared_.size() == PreparedFonts) prepared_.pop_back();
    prepared_.insert(prepared_.begin(),
                     PreparedFont{font, device_, dpi, deviceFont, metrics, height, ascent, {}, {}, {}});
    return prepared_.front();
}

const QFont& DeviceContext::deviceFont() const { return prepared().deviceFont; }

const QFontMetricsF& DeviceContext::fontMetrics() const { return prepared().metrics; }

double DeviceContext::fontHeight() const { return prepared().height; }

double DeviceContext::fontAscent() const { return prepared().ascent; }

// Two generations: when the newer is full it becomes the older, and a text found only in the
// older comes back into the newer with what was measured of it. The texts a report repeats
// every few lines stay measured, while those seen once leave after two generations.
DeviceContext::Measure& DeviceContext::measure(PreparedFont& font, const QString& text)
{
    const auto it = font.measured.find(text);
    if (it != font.measured.end()) return *it;
    Measure known;
    const auto old = font.older.constFind(text);
    if (old != font.older.constEnd()) known = *old;
    if (font.measured.size() >= MeasuredTexts) {
        font.older = std::move(font.measured);
        font.measured = QHash<QString, Measure>();
    }
    if (font.measured.capacity() < MeasuredTexts) font.measured.reserve(MeasuredTexts);
    return *font.measured.insert(text, known);
}

// An amount is placed by its advance (right-aligned, centred), and each is printed once: shaping
// it for its advance costs as much as drawing it. Its advance is the sum of its signs' own when
// the font kerns no two of them, which is checked once per font, pair by pair.
std::optional<double> DeviceContext::numberAdvance(PreparedFont& font, const QString& text)
{
    if (font.numberAdvances == PreparedFont::Unknown) {
        font.numberAdvances = PreparedFont::AddUp;
        for (const QChar a : kNumberSigns)
            for (const QChar b : kNumberSigns)
                if (font.metrics.horizontalAdvance(QString(a) + b)
                    != font.metrics.horizontalAdvance(a) + font.metrics.horizontalAdvance(b))
                    font.numberAdvances = PreparedFont::Kerned;
    }
    if (font.numberAdvances != PreparedFont::AddUp || text.isEmpty()) return std::nullopt;
    double advance = 0;
    for (const QChar c : text) {
        if (!numberSign(c.unicode())) return std::nullopt;
        advance += charInk(font, c.unicode()).advance;
    }
    return advance;
}

const DeviceContext::CharInk& DeviceContext::charInk(PreparedFont& font, char16_t c)
{
    if (font.chars.empty()) font.chars.resize(QuickChars);
    CharInk& ch = font.chars[size_t(c - 0x20)];
    if (!ch.known) {
        ch.ink = font.metrics.tightBoundingRect(QString(QChar{c}));
        ch.advance = font.metrics.horizontalAdvance(QChar{c});
        ch.known = true;
    }
    return ch;
}

double DeviceContext::textAdvance(const QString& text) const
{
    PreparedFont& font = prepared();
    if (const std::optional<double> advance = numberAdvance(font, text)) return *advance;
    Measure& m = measure(font, text);
    if (m.advance < 0) m.advance = font.metrics.horizontalAdvance(text);
    return m.advance;
}

// A report prints texts nobody repeats (cheque numbers, amounts, names): shaping each of them
// once more for the clip test costs as much as drawing it. Qt's tight measure of a text is the
// union of its glyphs' own boxes, each at the sum of the advances before it, rounded out to whole
// pixels; so a text of Latin letters, digits and signs, which fonts set one glyph per character,
// has about the union of its characters' own inks, each measured once per font. Digits, blanks
// and separators are set without kerning: a number's ink is that union itself. Between letters
// kerning moves each glyph by a little: a text with letters gets a bound widened by a quarter of
// the font's height for each character before the last. The first few texts of each kind are
// measured whole as well: a font whose texts do not add up is never guessed.
std::optional<QRectF> DeviceContext::quickInk(const QString& text) const
{
    PreparedFont& font = prepared();
    if (text.isEmpty() || !(font.numbersAddUp || font.lettersAddUp)) return std::nullopt;
    const double kerning = font.height / 4;  // the most a glyph may move per character before it
    // The union itself, and the union with each glyph moved by kerning as far as it may.
    double left = 0, top = 0, right = 0, bottom = 0, movedLeft = 0, movedRight = 0, x = 0;
    bool number = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Latin letters, digits and signs; no control character and no soft hyphen, which
        // shaping may leave out.
        if (c < 0x20 || c >= 0x20 + QuickChars || (c >= 0x7F && c < 0xA0) || c == 0xAD) return std::nullopt;
        number = number && numberSign(c);
        const CharInk& ch = charInk(font, c);
        const double l = x + ch.ink.left(), r = x + ch.ink.right(), moved = double(i) * kerning;
        if (i == 0 || l < left) left = l;
        if (i == 0 || r > right) right = r;
        if (i == 0 || l - moved < movedLeft) movedLeft = l - moved;
        if (i == 0 || r + moved > movedRight) movedRight = r + moved;
        if (i == 0 || ch.ink.top() < top) top = ch.ink.top();
        if (i == 0 || ch.ink.bottom() > bottom) bottom = ch.ink.bottom();
        x += ch.advance;
    }
    if (number ? !font.numbersAddUp : !font.lettersAddUp) return std::nullopt;
    if (!number) left = movedLeft, right = movedRight;
    left = std::floor(left), top = std::floor(top), right = std::ceil(right), bottom = std::ceil(bottom);
    // A number's union is its ink, and a pixel more on every side stands for that pixel of doubt.
    const QRectF bound = QRectF(left, top, right - left, bottom - top).adjusted(-1, -1, 1, 1);
    int& checked = number ? font.numbersChecked : font.lettersChecked;
    if (checked < TextsChecked) {
        ++checked;
        const QRectF measured = font.metrics.tightBoundingRect(text);
        // A number's bound is exactly its measure a pixel wider (QRectF's == allows a little).
        const QRectF wider = measured.adjusted(-1, -1, 1, 1);
        const bool holds = number ? wider.x() == bound.x() && wider.y() == bound.y() && wider.width() == bound.width()
                                        && wider.height() == bound.height()
                                  : bound.contains(measured);
        if (!holds) {
            (number ? font.numbersAddUp : font.lettersAddUp) = false;
            return std::nullopt;
        }
    }
    return bound;
}

QRectF DeviceContext::textInk(const QString& text) const
{
    PreparedFont& font = prepared();
    Measure& m = measure(font, text);
    if (!m.inkKnown) {
        m.ink = font.metrics.tightBoundingRect(text);
        m.inkKnown = true;
    }
    return m.ink;
}

int DeviceContext::save()
{
    saved_.push_back(State{font, textColor, bkColor, bkMode, mapMode, windowExt, viewportExt});
    return static_cast<int>(saved_.size());
}

bool DeviceContext::restore(int level)
{
    const int count = static_cast<int>(saved_.size());
    const int target = level > 0 ? level : count + level + 1;
    if (target < 1 || target > count) return false;
    const State s = saved_[target - 1];
    saved_.resize(target - 1);
    font = s.font;
    textColor = s.textColor;
    bkColor = s.bkColor;
    bkMode = s.bkMode;
    mapMode = s.mapMode;
    windowExt = s.windowExt;
    viewportExt = s.viewportExt;
    return true;
}

DcPainter::DcPainter(DeviceContext& dc, Borrowed borrowed)
{
    if (dc.openPainter()) {
        painter_ = dc.openPainter();
        const QTransform mapping = dc.transform();
        if (borrowed == Borrowed::SavesState) {
            saved_ = true;
            painter_->save();
            painter_->setTransform(mapping, true);
        } else if (!mapping.isIdentity()) {
            mapped_ = true;
            before_ = painter_->transform();
            painter_->setTransform(mapping, true);
        }
    } else if (dc.device()) {
        own_ = std::make_unique<QPainter>(dc.device());
        painter_ = own_.get();
        if (!dc.clip.isEmpty() && painter_->isActive()) {
            painter_->setClipRect(dc.clip);  // device pixels, before the mapping
            clipped_ = true;
        }
        painter_->setTransform(dc.transform());
    }
}

DcPainter::~DcPainter()
{
    if (saved_) painter_->restore();
    else if (mapped_) painter_->setTransform(before_);
}

bool DcPainter::isActive() const { return painter_ && painter_->isActive(); }

int GetDeviceCaps(HDC hdc, int index)
{
    DeviceContext* dc = DeviceContext::fromHandle(hdc);
    if (!dc) return 0;
    const DeviceCaps c = dc->deviceCaps();
    const int physW = c.physicalWidth ? c.physicalWidth : c.horzRes;
    const int physH = c.physicalHeight ? c.physicalHeight : c.vertRes;
    switch (index) {
    case caps::TECHNOLOGY: return c.technology;
    case caps::HORZSIZE: return static_cast<int>(std::lround(c.horzRes * 25.4 / c.dpiX));
    case caps::VERTSIZE: return static_cast<int>(std::lround(c.vertRes * 25.4 / c.dpiY));
    case caps::HORZRES: return c.horzRes;
    case caps::VERTRES: return c.vertRes;
    case caps::BITSPIXEL: return c.bitsPixel;
    case caps::PLANES: return 1;
    case caps::NUMCOLORS: return -1;
    case caps::RASTERCAPS: return 0x7E99;  // the usual bitmap, stretch and device-independent bits
    case caps::LOGPIXELSX: return c.dpiX;
    case caps::LOGPIXELSY: return c.dpiY;
    case caps::PHYSICALWIDTH: return c.technology == DT_RASPRINTER ? physW : 0;
    case caps::PHYSICALHEIGHT: return c.technology == DT_RASPRINTER ? physH : 0;
    case caps::PHYSICALOFFSETX: return c.technology == DT_RASPRINTER ? c.physicalOffsetX : 0;
    case caps::PHYSICALOFFSETY: return c.technology == DT_RASPRINTER ? c.physicalOffsetY : 0;
    case caps::SCALINGFACTORX:
    case caps::SCALINGFACTORY: return 0;
    default: return 0;
    }
}

int SaveDC(HDC hdc)
{
    DeviceContext* dc = DeviceContext::fromHandle(hdc);
    return dc ? dc->save() : 0;
}

BOOL RestoreDC(HDC hdc, int savedDc)
{
    DeviceContext* dc = DeviceContext::fromHandle(hdc);
    return dc && dc->restore(savedDc) ? 1 : 0;
}

int SetMapMode(HDC hdc, int mode)
{
    DeviceContext* dc = DeviceContext::fromHandle(hdc);
    if (!dc || mode < 1 || mode > 8) return 0;
    const int previous = dc->mapMode;
    dc->mapMode = mode;
    return previous;
}

int GetMapMode(HDC hdc)
{
    DeviceContext* dc = DeviceContext::fromHandle(hdc);
    return dc ? dc->mapMode : 0;
}

BOOL SetWindowExtEx(HDC hdc, int x, int y, SIZE* previous)
{
    DeviceContext* dc = DeviceContext::fromHandle(hdc);
    if (!dc || x == 0 || y == 0) return 0;
    if (previous) *previous = dc->windowExt;
    // Only the scalable mapping modes take extents; the others keep theirs.
    if (dc->mapMode == MM_ANISOTROPIC || dc->mapMode == 7) dc->windowExt = SIZE{x, y};
    return 1;
}

BOOL SetViewportExtEx(HDC hdc, int x, int y, SIZE* previous)
{
    DeviceContext* dc = DeviceContext::fromHandle(hdc);
    if (!dc || x == 0 || y == 0) return 0;
    if (previous) *previous = dc->viewportExt;
    if (dc->mapMode == MM_ANISOTROPIC || dc->mapMode == 7) dc->viewportExt = SIZE{x, y};
    return 1;
}

int GetBkMode(HDC hdc)
{
    DeviceContext* dc = DeviceContext::fromHandle(hdc);
    return dc ? dc->bkMode : 0;
}

int SetBkMode(HDC hdc, int mode)
{
    DeviceContext* dc = DeviceContext::fromHandle(hdc);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

OleColor SetTextColor(HDC hdc, OleColor color)
{
    DeviceContext* dc = DeviceContext::fromHandle(hdc);
    if (!dc) return 0xFFFFFFFF;
    const OleColor previous = dc->textColor;
    dc->textColor = color;
    return previous;
}

OleColor SetBkColor(HDC hdc, OleColor color)
{
    DeviceContext* dc = DeviceContext::fromHandle(hdc);
    if (!dc) return 0xFFFFFFFF;
    const OleColor previous = dc->bkColor;
    dc->bkColor = color;
    return previous;
}

namespace {

// The dots of the focus outline: every pixel of the border whose x + y is even.
std::vector<QPoint> focusDots(const QRect& r)
{
    std::vector<QPoint> dots;
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0) dots.emplace_back(x, y);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        dot(x, r.top());
        if (r.bottom() != r.top()) dot(x, r.bottom());
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        dot(r.left(), y);
        if (r.right() != r.left()) dot(r.right(), y);
    }
    return dots;
}

}  // namespace

void invertFocusDots(QPainter& painter, const QRect& outline)
{
    if (outline.width() <= 0 || outline.height() <= 0) return;
    painter.save();
    painter.resetTransform();
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    for (const QPoint& p : focusDots(outline)) painter.fillRect(QRect(p, QSize(1, 1)), Qt::black);
    painter.restore();
}

BOOL DrawFocusRect(HDC hdc, const RECT& rect)
{
    DeviceContext* dc = DeviceContext::fromHandle(hdc);
    if (!dc) return 0;
    const QRect r =
        dc->transform().mapRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)));
    if (r.width() <= 0 || r.height() <= 0) return 1;
    auto* image = dynamic_cast<QImage*>(dc->device());
    if (image && !dc->openPainter()) {
        for (const QPoint& p : focusDots(r)) {
            if (!image->rect().contains(p) || (!dc->clip.isEmpty() && !dc->clip.contains(p))) continue;
            const QRgb c = image->pixel(p);
            image->setPixel(p, qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c)));
        }
        dc->notifyDrawn(r);
        return 1;
    }
    DcPainter painter(*dc);
    if (!painter.isActive()) return 0;
    invertFocusDots(*painter, r);
    dc->notifyDrawn(r);
    return 1;
}

}  // namespace talvex::win
