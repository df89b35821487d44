// The band's design view, drawn in the report control's unit: background by type (grey when
// the band is not printed), grid and rulers when the report asks for them, a separator above
// the bottom edge, the paper's right edge (blue) and the right margin (red), both measured from
// the left margin, which is the band's x = 0, and the band's caption in its bottom right corner.
// Any failure shows "ERRO:" and the error number instead.
#include "HostForm.h"
#include "ReportSection.h"
#include "Units.h"
#include "common/DeviceCalls.h"

#include "com/RuntimeError.h"
#include "runtime/Format.h"
#include "win/SystemColors.h"

#include <cmath>
#include <optional>

namespace folhara {

namespace com = talvex::com;
namespace uc = talvex::uc;
using com::Variant;
using talvex::win::rgb;

namespace {

struct BandLook {
    talvex::win::OleColor background;
    // Points at static text, so a BandLook can be copied freely.
    const char16_t* caption;  // group bands add a space and their Ordem
};

const talvex::win::OleColor kGrey = rgb(224, 224, 224);
const talvex::win::OleColor kGridColour = rgb(192, 192, 192);
const talvex::win::OleColor kCaptionColour = rgb(0, 128, 128);
const talvex::win::OleColor kRed = rgb(255, 0, 0);
const talvex::win::OleColor kBlue = rgb(0, 0, 255);
const talvex::win::OleColor kDisabledColour = rgb(255, 224, 192);
constexpr const char16_t* kUndefined = u"Indefinido";

BandLook lookOf(int32_t tipo)
{
    static const BandLook kLooks[kBandTypes] = {
        {kGrey, kUndefined},
        {rgb(255, 224, 255), u"Título"},
        {rgb(255, 255, 224), u"Cabeçalho"},
        {rgb(224, 224, 255), u"Cabeçalho do Grupo"},
        {rgb(224, 255, 224), u"Detalhe"},
        {rgb(224, 224, 255), u"Rodapé do Grupo"},
        {rgb(255, 224, 224), u"Total Geral"},
        {rgb(255, 255, 224), u"Rodapé"},
        {rgb(255, 224, 255), u"Sumário"},
    };
    // A type outside the table draws with the unset type's look, which shows the red Indefinido
    // caption.
    return tipo >= 0 && tipo < kBandTypes ? kLooks[tipo] : kLooks[secNone];
}

// The sheet's width in millimetres or inches for the paper codes the view knows, portrait or
// landscape; nothing for other codes.
std::optional<double> paperWidthIn(int32_t pagina, bool portrait, int16_t& unit)
{
    struct Sheet {
        int32_t code;
        int16_t unit;  // 6 millimetres, 5 inches
        double portraitWidth, landscapeWidth;
    };
    static constexpr Sheet kSheets[] = {
        {pagA4, scmMilimetros, 210, 297},
        {pagCarta, scmPolegadas, 8.5, 11},
        {pagOficio, scmPolegadas, 8.5, 14},
        {pagExecutivo, scmPolegadas, 7.25, 10.5},
    };
    for (const Sheet& s : kSheets)
        if (s.code == pagina) {
            // The unit is written only when the code is found; otherwise the caller's value stays
            // untouched.
            unit = s.unit;
            return portrait ? s.portraitWidth : s.landscapeWidth;
        }
    return std::nullopt;
}

// The number pattern of the rulers for the band's unit.
QString rulerPattern(int16_t unit, double divisao)
{
    // Twips through the character unit get whole numbers; inches through centimetres show two
    // decimals only when the grid spacing is fractional; any other unit gets an empty pattern.
    if (unit >= scmTwips && unit <= scmCaracteres) return QStringLiteral(" #0");
    if (unit >= scmPolegadas && unit <= scmCentimetros)
        return divisao == std::floor(divisao) ? QStringLiteral(" #0") : QStringLiteral(" #0.00");
    return {};
}

}  // namespace

void ReportSection::DefineFonte(const QString& name, double size, std::optional<bool> bold, std::optional<bool> italic,
                                std::optional<bool> underline)
{
    if (!name.isEmpty()) setFontName(name);
    if (size != 0) setFontSize(size);
    if (bold) setFontBold(*bold);
    if (italic) setFontItalic(*italic);
    if (underline) setFontUnderline(*underline);
}

void ReportSection::EscreveTexto(const QString& text, double x, double y, int alignment, int placement)
{
    const int bandWidth = pixelSize().width(), bandHeight = pixelSize().height();
    const int textHeight = int(std::lrint(ScaleY(TextHeight(text), ScaleMode(), uc::vbPixels)));
    int top = 0;
    switch (placement) {
    // Placement 0 puts the text's top at y, 1 against the band's bottom, 2 centred vertically.
    case 0: top = toPixelY(y); break;
    case 1: top = bandHeight - textHeight; break;
    case 2: top = (bandHeight - textHeight) / 2; break;
    default: top = 0; break;
    }
    const int left = toPixelX(x);
    // The rectangle runs one band width from x and spans the band's full height, so alignment
    // works within that area.
    RECT rect{left, top, left + bandWidth, top + bandHeight};
    DrawTextRect(hDC(), rect, text, alignment, false, false);
    surfaceChanged();
}

void ReportSection::Desenha()
{
    try {
        drawView();
    } catch (const com::RuntimeError& e) {
        Cls();
        setForeColor(kRed);
        DefineFonte(QString(), 12, false, false);
        // A RuntimeError raised anywhere while drawing replaces the whole view with the error
        // number, centred in the band.
        EscreveTexto(QStringLiteral("ERRO:") + QString::number(e.number()), 0, 0, 2, 2);
    }
}

void ReportSection::drawView()
{
    Cls();
    const BandLook look = lookOf(tipo_);
    const talvex::win::OleColor background = mostrar_ ? look.background : kGrey;
    if (BackColor() != background) setBackColor(background);

    // A band placed before its report control finds it at the next redraw.
    if (!relMain_) LocalizaMain();
    if (!relMain_) {
        setForeColor(kDisabledColour);
        DefineFonte(QString(), 14, true, true);
        EscreveTexto(QStringLiteral("Desabilitado"), 0, 0, 2, 2);
        return;
    }
    const double divisao = relMain_->get(u"Divisao").toDouble();
    const double margemEsquerda = relMain_->get(u"MargemEsquerda").toDouble();
    const double margemDireita = relMain_->get(u"MargemDireita").toDouble();
    setForeColor(kGridColour);
    if (relMain_->get(u"Regua").toBool() && divisao > 0) drawGridAndRulers(divisao, margemEsquerda);

    // The separator sits one pixel above the bottom edge so it stays visible.
    const double bottom = ScaleHeight() - ScaleY(1, uc::vbPixels, ScaleMode());
    Line(0, bottom, ScaleWidth(), bottom, kGridColour);
    drawPaperEdge(margemEsquerda, margemDireita);

    const bool undefined = QStringView(look.caption) == QStringView(kUndefined);
    QString caption = QString::fromUtf16(look.caption);
    // Group bands carry their level, e.g. a group header with Ordem 2 reads "Cabeçalho do Grupo
    // 2".
    if (tipo_ == secCabecalhoGrupo || tipo_ == secRodapeGrupo) caption += u' ' + QString::number(ordem_);
    setForeColor(undefined ? kRed : kCaptionColour);
    DefineFonte(QStringLiteral("Arial"), 12, false, false);
    EscreveTexto(caption, 0, 0, 1, 1);
}

void ReportSection::drawGridAndRulers(double divisao, double margemEsquerda)
{
    setDrawStyle(uc::vbSolid);
    DefineFonte(QStringLiteral("Times New Roman"), 8, false, false);
    const QString pattern = rulerPattern(ScaleMode(), divisao);
    const double width = ScaleWidth(), height = ScaleHeight();

    const ObjectRef extender = Extender();
    const int16_t align = extender ? extender->get(u"Align").toInteger() : 0;
    const double top = extender ? extender->get(u"Top").toDouble() : 0;
    // Only a band docked at the form's top, or one not docked at all, draws the horizontal ruler
    // numbers; the others get the vertical numbers alone.
    const bool topBand = (align == 1 && top == 0) || align == 0;

    // Lines fall on whole multiples of the spacing measured from the paper's left edge, which lies
    // margemEsquerda left of x = 0: with spacing 20 and margin 25, the first x is -5 and is
    // skipped, the next is 15, which is 40 on the paper.
    for (double x = divisao - margemEsquerda; x < width; x += divisao)
        if (x > 0) Line(x, 0, x, height, kGridColour);
    for (double y = divisao; y < height; y += divisao) Line(0, y, width, y, kGridColour);

    auto number = [&](double v) { return talvex::runtime::Format(Variant(v), pattern); };
    if (topBand) {
        // Labels skip lines so they don't overlap: a widest label 30 wide with spacing 20 gives k
        // = 2, a number on every second line.
        const double k = std::floor(TextWidth(number(width + margemEsquerda)) / divisao) + 1;
        for (double x = divisao - margemEsquerda; x < width; x += k * divisao)
            if (x > 0) EscreveTexto(number(x + margemEsquerda), x, 0, 0, 0);
    }
    const double k = std::floor(TextHeight(number(height)) / divisao) + 1;
    for (double y = divisao; y < height; y += k * divisao) EscreveTexto(number(y), 0, y, 0, 0);
}

void ReportSection::drawPaperEdge(double margemEsquerda, double margemDireita)
{
    const int32_t pagina = relMain_->get(u"Pagina").toLong();
    const bool portrait = relMain_->get(u"Orientacao").toLong() == oriRetrato;
    double paper = 0;
    if (pagina == pagUsuario) {
        // A user paper's width is LarguraPapel in portrait and AlturaPapel in landscape, already
        // in the report unit.
        paper = relMain_->get(portrait ? u"LarguraPapel" : u"AlturaPapel").toDouble();
    } else {
        int16_t unit = scmMilimetros;
        const std::optional<double> width = paperWidthIn(pagina, portrait, unit);
        if (!width) return;  // a paper the view does not know: no edge to show
        paper = units::convert(*width, unit, ScaleMode(), units::Axis::X);
    }
    setDrawStyle(uc::vbSolid);
    const double height = ScaleHeight();
    // x = 0 is the left margin, so an A4 portrait sheet of 210 mm with left margin 20 and right
    // margin 15 puts the blue edge at 190 and the red margin at 175.
    const double edge = paper - margemEsquerda;
    Line(edge, 0, edge, height, kBlue);
    Line(edge - margemDireita, 0, edge - margemDireita, height, kRed);
}

}  // namespace folhara
