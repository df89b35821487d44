// The renderer: one control of a band into at most one item of the run's page store, at the
// band's place on the page. Before anything is written the host sees the control in
// `FormatarControle` and may still change it. Report fields and labels become texts, lines and
// shapes their items, images, picture boxes and foreign controls pictures saved as bitmap
// files of the page store.
//
// Pictures are saved once per run and content: an image's file is kept in its layout entry's
// cache while its picture stays the same, and a picture box or foreign control whose drawing
// comes out as one already saved in this run reuses that file, so a picture printed on every
// record is written to disk once, not once per record at printer resolution.
#include "BandRenderer.h"
#include "ReportRun.h"
#include "common/Principal.h"
#include "controls/ReportMain.h"
#include "store/FlxFile.h"

#include "com/RuntimeError.h"
#include "com/StdFont.h"
#include "printing/Printer.h"
#include "usercontrol/UserControl.h"

#include <QCryptographicHash>

namespace folhara {

namespace com = talvex::com;
using com::ObjectRef;
using com::Variant;

namespace {

constexpr int32_t kWindowText = int32_t(0x80000008u);

template <class F>
bool suppressingErrors(F&& f)
{
    try {
        f();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Variant items(std::initializer_list<Variant> values)
{
    com::Array array = com::Array::oneDimension(com::VarType::Variant, 0, int32_t(values.size()) - 1);
    int32_t i = 0;
    for (const Variant& v : values) array[i++] = v;
    return Variant(std::move(array));
}

double number(const ObjectRef& control, QStringView name) { return control->get(name).toDouble(); }

// The scratch surface as the object a foreign control's FolharaPaint receives.
class ScratchSurfaceObject : public com::Object {
public:
    explicit ScratchSurfaceObject(talvex::uc::DrawingSurface& surface) : surface_(surface) {}
    const com::TypeInfo& typeInfo() const override
    {
        static const com::TypeInfo info(
            QStringLiteral("PictureBox"), QUuid(),
            {{1, QStringLiteral("hDC"), com::PropertyGet, {}, com::VarType::Long},
             {2, QStringLiteral("ScaleMode"), com::PropertyGet | com::PropertyPut, {}, com::VarType::Integer}});
        return info;
    }
    Variant invoke(com::DispId id, com::InvokeKind kind, std::span<Variant> args) override
    {
        if (id == 1) return Variant(int32_t(surface_.hDC()));
        if (id != 2) com::raise(com::err::NotSupported);
        if (kind & com::PropertyPut) surface_.setScaleMode(args.back().toInteger());
        return Variant::integer(surface_.ScaleMode());
    }

private:
    talvex::uc::DrawingSurface& surface_;
};

}  // namespace

int16_t EstiloCaneta(int16_t borderStyle)
{
    if (borderStyle <= 0) return 5;
    if (borderStyle >= 6) return 6;
    return int16_t(borderStyle - 1);
}

int32_t CorEfetiva(int32_t color) { return color == kWindowText ? 0 : color; }

QString ReportRun::savedPicture(const QImage& image)
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    const QSize size = image.size();
    digest.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
    digest.addData(QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    const QByteArray key = digest.result();
    for (const auto& [content, path] : savedPictures_)
        if (content == key) return path;
    QString path = pageStore().NewTmpFileName();
    if (!image.save(path, "BMP")) com::raise(com::err::PathFileAccess);
    savedPictures_.emplace_back(key, path);
    return path;
}

void ReportRun::ImprimeControle(ControleInfo& info, double y, double x)
{
    ObjectRef control = controls_->item(info.Indice);
    const QString type = typeNameOf(control);
    talvex::uc::DrawingSurface& surface = report_.picTmp();
    const talvex::printing::Printer& device = printer();
    // The control's extent in printer dots and in screen pixels.
    const auto printerDots = [&](const ObjectRef& c) {
        return QSize(RoundUp(number(c, u"Width") / device.twipsPerPixelX()),
                     RoundUp(number(c, u"Height") / device.twipsPerPixelY()));
    };
    const auto screenPixels = [&](const ObjectRef& c) {
        return QSize(RoundUp(number(c, u"Width") / talvex::uc::DrawingSurface::TwipsPerPixelX()),
                     RoundUp(number(c, u"Height") / talvex::uc::DrawingSurface::TwipsPerPixelY()));
    };
    // FormatarControle(Controle, Valor); the host may hand back another object.
    const auto formatar = [&](const QString& valor) {
        Variant args[2] = {Variant(control), Variant(valor)};
        report_.raiseEvent(mainevent::FormatarControle, args);
        return args[0].isObject() && args[0].toObject() ? args[0].toObject() : control;
    };
    const auto pictureRow = [&](bool stretch, const QString& path, const ObjectRef& placed) {
        return items({Variant(number(placed, u"Left") + x), Variant(number(placed, u"Top") + y),
                      Variant(number(control, u"Width")), Variant(number(control, u"Height")), Variant(stretch),
                      Variant(path)});
    };

    if (type == u"ReportField" || type == u"Label") {
        const bool isField = type == u"ReportField";
        const QString text = TextoControle(control);
        formatar(text);
        if (control->get(isField ? u"Mostrar" : u"Visible").toBool()) {
            const ObjectRef font = control->get(u"Font").toObject();
            pageStore().InsertText(items({
                Variant(number(control, u"Left") + x),
                Variant(number(control, u"Top") + y),
                font->get(u"Name"),
                font->get(u"Size"),
                font->get(u"Bold"),
                font->get(u"Italic"),
                font->get(u"Strikethrough"),
                font->get(u"Underline"),
                Variant(CorEfetiva(control->get(u"ForeColor").toLong())),
                control->get(u"Alignment"),
                control->get(u"WordWrap"),
                isField ? Variant(false) : control->get(u"AutoSize"),
                Variant(text),
                Variant(number(control, u"Width")),
                Variant(number(control, u"Height")),
            }));
        }
    } else if (type == u"Line") {
        const ObjectRef shown = formatar(QString());
        if (shown->get(u"Visible").toBool()) {
            pageStore().InsertLine(items({
                Variant(number(control, u"X1") + x),
                Variant(number(control, u"Y1") + y),
                Variant(number(control, u"X2") + x),
                Variant(number(control, u"Y2") + y),
                Variant::integer(EstiloCaneta(control->get(u"BorderStyle").toInteger())),
                control->get(u"BorderWidth"),
                control->get(u"DrawMode"),
                Variant(CorEfetiva(control->get(u"BorderColor").toLong())),
            }));
        }
    } else if (type == u"Shape") {
        formatar(QString());
        if (control->get(u"Visible").toBool()) {
            pageStore().InsertShape(items({
                Variant(number(control, u"Left") + x),
                Variant(number(control, u"Top") + y),
                Variant(number(control, u"Width")),
                Variant(number(control, u"Height")),
                Variant::integer(EstiloCaneta(control->get(u"BorderStyle").toInteger())),
                control->get(u"BorderWidth"),
                control->get(u"DrawMode"),
                Variant(CorEfetiva(control->get(u"BorderColor").toLong())),
                control->get(u"Shape"),
                Variant(CorEfetiva(control->get(u"FillColor").toLong())),
                control->get(u"FillStyle"),
            }));
        }
    } else if (type == u"Image") {
        const ObjectRef chosen = formatar(QString());
        const auto picture = com::pictureOf(control->get(u"Picture"));
        if (control->get(u"Visible").toBool() && picture && !picture->isEmpty()) {
            const int32_t handle = picture->get(u"Handle").toLong();
            if (handle != GetListField(info.CacheImagem, 1).toInt()) {
                const QString path = pageStore().NewTmpFileName();
                const bool saved = suppressingErrors([&] {
                    const QSize size =
                        chosen->get(u"Stretch").toBool() ? picture->image().size() : printerDots(control);
                    surface.resizeSurface(size);
                    surface.Cls();
                    surface.PaintPicture(*picture, 0, 0);
                    if (!surface.image().save(path, "BMP")) com::raise(com::err::PathFileAccess);
                });
                info.CacheImagem = QString::number(handle) + u',' + (saved ? path : QString());
            }
            const QString path = GetListField(info.CacheImagem, 2);
            if (!path.isEmpty())
                pageStore().InsertPicture(pictureRow(control->get(u"Stretch").toBool(), path, control));
        }
    } else if (type == u"PictureBox") {
        formatar(QString());
        const auto picture = com::pictureOf(control->get(u"Picture"));
        if (picture && !picture->isEmpty()) {
            bool stretch = false;
            QString path;
            suppressingErrors([&] {
                stretch = control->get(u"Tag").toString().toUpper() == u"STRETCH";
                if (stretch) {
                    surface.resizeSurface(picture->image().size());
                    surface.Cls();
                    surface.PaintPicture(*picture, 0, 0);
                } else {
                    surface.resizeSurface(printerDots(control));
                    surface.Cls();
                    const auto image = com::pictureOf(control->get(u"Image"));
                    surface.PaintPicture(image ? *image : *picture, 0, 0);
                }
                path = savedPicture(surface.image());
            });
            suppressingErrors(
                [&] { info.CacheImagem = QString::number(picture->get(u"Handle").toLong()) + u',' + path; });
            if (!path.isEmpty()) pageStore().InsertPicture(pictureRow(stretch, path, control));
        }
    } else if (!type.isEmpty()) {
        const ObjectRef placed = formatar(QString());
        const QSize screen = screenPixels(control), dots = printerDots(control);
        surface.resizeSurface(dots);
        surface.Cls();
        const talvex::win::HDC dc = surface.hDC();
        const int32_t saved = SaveDeviceContext(dc);
        SetTransparentMode(dc, true);
        const bool painted = suppressingErrors([&] {
            SetZoomMapping(dc, dots.width(), dots.height(), screen.width(), screen.height());
            Variant args[5] = {Variant(ObjectRef(std::make_shared<ScratchSurfaceObject>(surface))), Variant::integer(0),
                               Variant::integer(0), Variant(int32_t(screen.width())),
                               Variant(int32_t(screen.height()))};
            control->call(u"FolharaPaint", args);
        });
        if (surface.ScaleMode() != talvex::uc::vbPixels) surface.setScaleMode(talvex::uc::vbPixels);
        if (!painted) {
            SetUnitMapping(dc, screen.width(), screen.height());
            ObjectRef object = placed;
            suppressingErrors([&] { object = placed->get(u"Object").toObject(); });
            RECT rect{0, 0, dots.width(), dots.height()};
            DrawOleObject(object, dc, rect);
        }
        const QString path = savedPicture(surface.image());
        pageStore().InsertPicture(pictureRow(true, path, placed));
        RestoreDeviceContext(dc, saved);
    }
    control.reset();
    talvex::uc::UserControl::DoEvents();
}

void ReportRun::LimpaCacheFiguras()
{
    for (int32_t tipo = 1; tipo < kBandTypes; ++tipo) {
        auto clear = [](SecaoInfo& entry) {
            if (!entry.hasBand()) return;
            for (ControleInfo& c : entry.Controles) c.CacheImagem.clear();
        };
        if (tipo == secCabecalhoGrupo) {
            for (SecaoInfo& e : layout_->CabecalhosGrupo) clear(e);
        } else if (tipo == secRodapeGrupo) {
            for (SecaoInfo& e : layout_->RodapesGrupo) clear(e);
        } else {
            clear(layout_->Secoes[size_t(tipo)]);
        }
    }
}

}  // namespace folhara
