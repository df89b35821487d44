// The report control's life: creation, a new control's settings, loading and saving its
// settings with the host form, its design-time look and its end.
#include "Config.h"
#include "HostForm.h"
#include "ReportMain.h"
#include "ReportPaper.h"
#include "Units.h"
#include "store/FlxFile.h"

#include "com/ErrorTolerant.h"
#include "com/RuntimeError.h"
#include "win/SystemColors.h"

namespace folhara {

namespace com = talvex::com;
namespace uc = talvex::uc;
using com::Variant;
using talvex::com::ignoringErrors;

namespace {
constexpr int32_t kSizeTwips = 480;  // the control is always this square
}  // namespace

void ReportMain::UserControl_Initialize()
{
    // Printer tracking of the system default is switched off before any settings are loaded. The
    // run flag and the page range start cleared, so `Ativar` is accepted at first.
    paper::stopFollowingDefault();
    run_.EmAndamento = false;
    run_.PaginaInicial = 0;
    run_.PaginaFinal = 0;
}

void ReportMain::UserControl_InitProperties()
{
    // A new control measures in millimetres. The host form may refuse a scale change, so that step
    // ignores errors. The settings then take their defaults, and the printer and paper are applied
    // from those defaults.
    setScaleMode(scmMilimetros);
    ignoringErrors([&] { setHostScaleMode(scmMilimetros); });
    settings_ = ReportSettings{};
    paper::AplicaImpressora(settings_);
}

// Values go in without range checks. A conversion that fails raises, and the guard in the caller
// skips only that setting. For Escala, a unit the report cannot measure in raises as well, so the
// scale mode stays as it was. The default case covers the properties that are not kept.
void ReportMain::restore(MainProp p, const Variant& v)
{
    ReportSettings& s = settings_;
    switch (p) {
    case MainProp::Pagina: s.Pagina = v.toLong(); break;
    case MainProp::Divisao: s.Divisao = v.toSingle(); break;
    case MainProp::Regua: s.Regua = v.toBool(); break;
    case MainProp::Escala: {
        // The unit is taken as stored, nothing converted; one the report cannot measure in is skipped.
        const int16_t unit = v.toInteger();
        if (!units::isReportUnit(unit)) com::raise(com::err::InvalidPropertyValue);
        setScaleMode(unit);
        break;
    }
    case MainProp::Orientacao: s.Orientacao = v.toLong(); break;
    case MainProp::MargemEsquerda: s.Margem[ladoEsquerdo] = v.toDouble(); break;
    case MainProp::MargemDireita: s.Margem[ladoDireito] = v.toDouble(); break;
    case MainProp::MargemSuperior: s.Margem[ladoSuperior] = v.toDouble(); break;
    case MainProp::MargemInferior: s.Margem[ladoInferior] = v.toDouble(); break;
    case MainProp::Titulo: s.Titulo = v.toString(); break;
    case MainProp::Copias: s.Copias = v.toInteger(); break;
    case MainProp::UsarPapelAtual: s.UsarPapelAtual = v.toBool(); break;
    case MainProp::LarguraPapel: s.LarguraPapel = v.toDouble(); break;
    case MainProp::AlturaPapel: s.AlturaPapel = v.toDouble(); break;
    case MainProp::NomeImpressora: s.NomeImpressora = v.toString(); break;
    case MainProp::NumeroColunas: s.NumeroColunas = v.toByte(); break;
    case MainProp::TipoColunas: s.TipoColunas = v.toLong(); break;
    case MainProp::NumeroRegistros: s.NumeroRegistros = v.toLong(); break;
    case MainProp::PaginaReal: s.PaginaReal = v.toBool(); break;
    default: break;
    }
}

// Each setting is read in bag order and restored under its own error guard, so one bad value
// leaves the others loading. Titulo falls back to the host's display name. After the loop, the
// host form's scale follows the loaded unit, and the printer and paper are then applied from the
// loaded settings.
void ReportMain::UserControl_ReadProperties(const com::PropertyBag& bag)
{
    for (MainProp p : mainBagOrder()) {
        const com::MemberRow& info = mainProperty(p);
        const Variant fallback = p == MainProp::Titulo ? Variant(Ambient().DisplayName()) : info.initial.toVariant();
        ignoringErrors([&] { restore(p, bag.read(info.key, fallback)); });
    }
    ignoringErrors([&] { setHostScaleMode(Escala()); });
    paper::AplicaImpressora(settings_);
}

void ReportMain::UserControl_WriteProperties(com::PropertyBag& bag)
{
    for (MainProp p : mainBagOrder()) {
        const com::MemberRow& info = mainProperty(p);
        ignoringErrors([&] {
            // The margins and paper size are kept as set, not as the printer rules read them.
            Variant value;
            switch (p) {
            case MainProp::MargemEsquerda: value = settings_.Margem[ladoEsquerdo]; break;
            case MainProp::MargemDireita: value = settings_.Margem[ladoDireito]; break;
            case MainProp::MargemSuperior: value = settings_.Margem[ladoSuperior]; break;
            case MainProp::MargemInferior: value = settings_.Margem[ladoInferior]; break;
            case MainProp::LarguraPapel: value = settings_.LarguraPapel; break;
            case MainProp::AlturaPapel: value = settings_.AlturaPapel; break;
            // Other settings are read through the public getter, so they are saved as the getter
            // reports them.
            default: value = property(p); break;
            }
            const Variant fallback =
                p == MainProp::Titulo ? Variant(Ambient().DisplayName()) : info.initial.toVariant();
            bag.write(QString::fromUtf16(info.key), value, fallback);
        });
    }
}

void ReportMain::UserControl_Show() { AtualizaSecoes(); }

QStringList ReportMain::PropertyPages() const { return {QString::fromUtf16(configid::kProgId)}; }

void ReportMain::UserControl_Resize()
{
    // Any other size is forced back to a 480-twip square, and no drawing is done in that pass. The
    // look is drawn only when the size is already right.
    if (Width() != kSizeTwips || Height() != kSizeTwips) {
        Size(kSizeTwips, kSizeTwips);
        return;
    }
    drawDesignLook();
}

void ReportMain::UserControl_Paint() { drawDesignLook(); }

void ReportMain::UserControl_Terminate()
{
    // The layout field gets fresh empty tables rather than having its tables cleared. A run that
    // took `layoutShared` keeps its own tables intact.
    layout_ = std::make_shared<LayoutTables>();
    recordset_ = nullptr;
}

// A raised frame with the report icon (a sheet with printed lines) over it.
void ReportMain::drawDesignLook()
{
    // The caller's scale mode is saved, and the drawing switches to pixels so the icon coordinates
    // below are in pixels. The saved mode is put back at the end.
    const int16_t unit = ScaleMode();
    Cls();
    setScaleMode(uc::vbPixels);
    const double w = ScaleWidth(), h = ScaleHeight();
    setCurrentX(0);
    // The pen starts at the bottom-left corner. The left and top edges are drawn in the highlight
    // colour and the right and bottom edges in the shadow colour, which makes the frame look
    // raised.
    setCurrentY(h);
    LineTo(0, 0, talvex::win::syscolor::Highlight3D);
    LineTo(w - 1, 0, talvex::win::syscolor::Highlight3D);
    LineTo(w - 1, h - 1, talvex::win::syscolor::ButtonShadow);
    LineTo(-1, h - 1, talvex::win::syscolor::ButtonShadow);

    const int64_t ink = 0x800000, paperColour = 0xFFFFFF;
    // The sheet is a filled box from (8,5) to (23,26), outlined in colour 0.
    Line(8, 5, 23, 26, paperColour, uc::LineKind::BoxFilled);
    Line(8, 5, 23, 26, 0, uc::LineKind::Box);
    // Draws five lines at y 9, 12, 15, 18 and 21. The first reaches x 21 and the others stop at x
    // 19.
    for (int y = 9; y <= 22; y += 3) Line(11, y, y == 9 ? 21 : 19, y, ink);
    setScaleMode(unit);
}

}  // namespace folhara
