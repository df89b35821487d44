#include "ReportField.h"

#include "common/DeviceCalls.h"

#include "com/ErrorTolerant.h"
#include "com/RuntimeError.h"
#include "com/StdFont.h"
#include "runtime/Format.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace folhara {

namespace com = talvex::com;
namespace uc = talvex::uc;
using com::Variant;
using talvex::com::ignoringErrors;

namespace {

constexpr int32_t kNewWidthTwips = 480;
constexpr int32_t kMinWidthTwips = 30;
constexpr int kMaxLines = 255;
constexpr talvex::win::OleColor kFormulaBox = 0x0000FF;  // red
constexpr talvex::win::OleColor kFieldBox = 0xC0C0C0;    // silver
// Less than any line's fraction of a pixel: a measure that lands a hair above a whole pixel
// still counts as that pixel.
constexpr double kPixelNoise = 1e-6;
// The coarsest printer a report is meant for: it may size a font up to half a dot larger.
constexpr double kCoarsestPrinterDpi = 300;
constexpr double kFineDpi = 1200;

// One line of `font` as paper prints it, in twips: at the whole points the page store keeps
// (rounded as it rounds, halves to even), measured finely, plus the half dot of font size the
// coarsest printer may add.
double printedLineTwips(const com::StdFont& font)
{
    const int16_t points = Variant(font.size).toInteger();
    if (points <= 0) return 0;
    QFont printed = font.toQFont();
    printed.setPointSizeF(points);
    static const QImage fine = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = int(std::lround(kFineDpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    const double lineTwips = QFontMetricsF(printed, &fine).height() * 1440.0 / kFineDpi;
    const double halfDotPoints = 36.0 / kCoarsestPrinterDpi;
    return lineTwips * (points + halfDotPoints) / points;
}

}  // namespace

ReportField::ReportField() : uc::UserControl(&reportFieldEvents())
{
    setScaleMode(uc::vbPixels);
    setAutoRedraw(true);
    setBackColor(0xFFFFFF);
}

ReportField::~ReportField() = default;

void ReportField::UserControl_Initialize() { ultimoValor_ = Variant::null(); }

void ReportField::UserControl_InitProperties()
{
    setWidth(kNewWidthTwips);
    linhas_ = 1;
    campo_.clear();
    formato_.clear();
    formula_ = false;
    tipoCampo_ = tipoTexto;
    alignment_ = 0;
    wordWrap_ = false;
    caption_ = Ambient().DisplayName();
    mostrarSeRepetir_ = true;
    mostrar_ = true;
    setHeight(AlturaLinhas(1));
}

// A line on paper may be taller than on the screen: the page store keeps a font's size in whole
// points (a field of 9.75 points prints at 10), the screen draws the font at its nearest whole
// pixel size and paper at a finer one, and a printer sizes the font to its nearest whole dot.
// The box is the same on both, so each line is given the taller of the two, rounded up to a
// whole pixel: the field's last line then keeps its descenders on paper as on the screen.
int32_t ReportField::AlturaLinhas(int n) const
{
    const double screenPixels = ScaleY(TextHeight(QString()), ScaleMode(), uc::vbPixels);
    const double paperPixels = printedLineTwips(*Font()) / TwipsPerPixelY();
    const double linePixels = std::ceil(std::max(screenPixels, paperPixels) - kPixelNoise);
    return int32_t(n) * int32_t(linePixels) * TwipsPerPixelY();
}

Variant ReportField::property(FieldProp p) const
{
    switch (p) {
    case FieldProp::Linhas: return Variant::byte(linhas_);
    case FieldProp::Font: return Variant(com::ObjectRef(Font()));
    case FieldProp::ForeColor: return Variant(int32_t(ForeColor()));
    case FieldProp::Campo: return Variant(campo_);
    case FieldProp::Formato: return Variant(formato_);
    case FieldProp::TipoCampo: return Variant(tipoCampo_);
    case FieldProp::Caption: return Variant(caption_);
    case FieldProp::Alignment: return Variant(alignment_);
    case FieldProp::WordWrap: return Variant(wordWrap_);
    case FieldProp::Formula: return Variant(formula_);
    case FieldProp::MostrarSeRepetir: return Variant(mostrarSeRepetir_);
    case FieldProp::UltimoValor: return ultimoValor_;
    case FieldProp::Mostrar: return Variant(mostrar_);
    }
    return {};
}

void ReportField::setProperty(FieldProp p, const Variant& v)
{
    switch (p) {
    case FieldProp::Linhas: {
        const uint8_t lines = v.toByte();
        linhas_ = lines == 0 ? 1 : lines;
        setHeight(AlturaLinhas(linhas_));
        return;
    }
    case FieldProp::Font: {
        auto font = com::fontOf(v);
        if (!font) com::raise(com::err::ObjectRequired);
        setFont(font);
        PropertyChanged(QStringLiteral("Font"));
        UserControl_Resize();
        return;
    }
    case FieldProp::ForeColor:
        setForeColor(talvex::win::OleColor(v.toLong()));
        PropertyChanged(QStringLiteral("ForeColor"));
        break;
    case FieldProp::Campo: campo_ = v.toString(); break;
    case FieldProp::Formato: formato_ = v.toString(); break;
    case FieldProp::TipoCampo: {
        tipoCampo_ = v.toLong();
        if (const auto preset = fieldPreset(tipoCampo_)) {
            formato_ = preset->formato;
            alignment_ = preset->alignment;
            wordWrap_ = preset->wordWrap;
        } else {
            wordWrap_ = false;
        }
        PropertyChanged(QStringLiteral("Formato"));
        PropertyChanged(QStringLiteral("WordWrap"));
        PropertyChanged(QStringLiteral("Alignment"));
        break;
    }
    case FieldProp::Caption: caption_ = v.toString(); break;
    case FieldProp::Alignment: alignment_ = v.toLong(); break;
    case FieldProp::WordWrap: wordWrap_ = v.toBool(); break;
    case FieldProp::Formula: formula_ = v.toBool(); break;
    case FieldProp::MostrarSeRepetir: mostrarSeRepetir_ = v.toBool(); return;
    case FieldProp::UltimoValor: ultimoValor_ = v; return;
    case FieldProp::Mostrar: mostrar_ = v.toBool(); return;
    }
    DesenhaCampo();
}

Variant ReportField::invoke(DispId id, com::InvokeKind kind, std::span<Variant> args)
{
    return com::invokeProperty(fieldTable(), *this, id, kind, args);
}

// ---- size and look -------------------------------------------------------------------------

void ReportField::UserControl_Resize()
{
    if (Width() < kMinWidthTwips) setWidth(kMinWidthTwips);
    if (linhas_ != 0 && AlturaLinhas(linhas_) != Height()) {
        const int32_t oneLine = AlturaLinhas(1);
        const int lines = oneLine > 0 ? int(std::lrint(Height()) / oneLine) : 1;
        if (lines != linhas_) linhas_ = uint8_t(lines == 0 ? 1 : std::min(lines, kMaxLines));
        setHeight(AlturaLinhas(linhas_));
    }
    DesenhaCampo();
}

void ReportField::DesenhaCampo()
{
    Cls();
    setDrawStyle(uc::vbSolid);
    const QSize px = pixelSize();
    Line(0, 0, px.width() - 1, px.height() - 1, formula_ ? kFormulaBox : kFieldBox, uc::LineKind::Box);
    QString text = campo_.isEmpty() ? caption_ : campo_;
    if (!formato_.isEmpty()) {
        try {
            text = talvex::runtime::Format(Variant(text), formato_);
        } catch (const com::RuntimeError&) {
            text.clear();
        }
    }
    RECT rect{0, 0, px.width(), px.height()};
    DrawTextRect(hDC(), rect, text, alignment_, wordWrap_, false);
    surfaceChanged();
}

// ---- persistence ---------------------------------------------------------------------------

Variant ReportField::bagDefault(FieldProp p) const
{
    if (p == FieldProp::Caption) return Variant(Ambient().DisplayName());
    if (p == FieldProp::Font) return Variant(com::ObjectRef(Ambient().Font()));
    return fieldProperty(p).initial.toVariant();
}

void ReportField::restore(FieldProp p, const Variant& v)
{
    switch (p) {
    case FieldProp::Linhas: linhas_ = v.toByte(); break;
    case FieldProp::Campo: campo_ = v.toString(); break;
    case FieldProp::Formato: formato_ = v.toString(); break;
    case FieldProp::Caption: caption_ = v.toString(); break;
    case FieldProp::TipoCampo: tipoCampo_ = v.toLong(); break;
    case FieldProp::Formula: formula_ = v.toBool(); break;
    case FieldProp::Alignment: alignment_ = v.toLong(); break;
    case FieldProp::WordWrap: wordWrap_ = v.toBool(); break;
    case FieldProp::MostrarSeRepetir: mostrarSeRepetir_ = v.toBool(); break;
    case FieldProp::Mostrar: mostrar_ = v.toBool(); break;
    case FieldProp::Font: {
        // A font of its own: the host's font object is shared with its other controls.
        auto font = com::fontOf(v);
        if (!font) com::raise(com::err::TypeMismatch);
        setFont(font->clone());
        break;
    }
    case FieldProp::ForeColor: setForeColor(talvex::win::OleColor(v.toLong())); break;
    default: break;
    }
}

void ReportField::UserControl_ReadProperties(const com::PropertyBag& bag)
{
    for (FieldProp p : fieldBagOrder())
        ignoringErrors([&] { restore(p, bag.read(fieldProperty(p).key, bagDefault(p))); });
}

void ReportField::UserControl_WriteProperties(com::PropertyBag& bag)
{
    for (FieldProp p : fieldBagOrder())
        ignoringErrors([&] { bag.write(QString::fromUtf16(fieldProperty(p).key), property(p), bagDefault(p)); });
}

}  // namespace folhara
