// Pictures are saved once per run and content: an image's file is kept in its layout entry's
// cache while its picture stays the same, and a picture box or foreign control whose drawing
// comes out as one already saved in this run reuses that file, so a picture printed on every
// record is written to disk once, not once per record at printer resolution.
#include "BandRenderer.h"

#include "RunYield.h"
#include "common/Computations.h"
#include "common/DeviceCalls.h"
#include "controls/HostForm.h"
#include "controls/ReportMain.h"
#include "store/FlxFile.h"

#include "com/ErrorTolerant.h"
#include "com/RuntimeError.h"
#include "com/StdFont.h"
#include "printing/Printer.h"

#include <QCryptographicHash>

namespace folhara {

namespace com = talvex::com;
using com::ObjectRef;
using com::Variant;
using com::ignoringErrors;
using com::Tolerate;

namespace {

// The cast keeps the bit pattern as a signed 32-bit value, so it compares equal to the `int32_t`
// colours that `CorEfetiva` receives from `toLong`.
constexpr int32_t kWindowText = int32_t(0x80000008u);

// A picture that cannot be made, whatever the cause (a surface too large for the memory, a
// foreign control's own paint code failing), yields no item, or the control drawn as an object
// instead, and never ends the run.
constexpr Tolerate kPictureSteps = Tolerate::EveryException;

// Builds a zero-based, one-dimension Variant array holding the values in the order given. This is
// the row form that `InsertLine`, `InsertShape` and `InsertPicture` take. An empty list gives the
// bounds 0 to -1.
Variant items(std::initializer_list<Variant> values)
{
    com::Array array = com::Array::oneDimension(com::VarType::Variant, 0, int32_t(values.size()) - 1);
    int32_t i = 0;
    for (const Variant& v : values) array[i++] = v;
    return Variant(std::move(array));
}

// An image's picture cache: the picture's handle, a comma, and the path of its file (nothing
// when saving failed). The path is all that follows the first comma, so a temporary folder
// whose name holds a comma keeps its pictures.
int32_t cachedHandle(const QString& cache) { return GetListField(cache, 1).toInt(); }
// A cache with no comma, such as an entry not yet drawn, gives an empty path, which callers treat
// as no file. For example, "17,/tmp/a,b/p1.bmp" gives "/tmp/a,b/p1.bmp".
QString cachedPath(const QString& cache)
{
    const qsizetype comma = cache.indexOf(u',');
    return comma < 0 ? QString() : cache.mid(comma + 1);
}
// A failed save is stored as "17,", with the handle but no path. The handle still matches on later
// records, so `image` neither retries the save nor inserts an item until the picture changes.
QString pictureCache(int32_t handle, const QString& path) { return QString::number(handle) + u',' + path; }

// The scratch surface as the object a foreign control's FolharaPaint receives.
class ScratchSurfaceObject : public com::Object {
public:
    // The surface is held by reference and is not owned.
    explicit ScratchSurfaceObject(talvex::uc::DrawingSurface& surface) : surface_(surface) {}
    const com::TypeInfo& typeInfo() const override
    {
        // Built once and shared by every instance. It declares dispid 1, `hDC`, as a read-only
        // Long and dispid 2, `ScaleMode`, as a read/write Integer, so late-bound callers find both
        // by name.
        static const com::TypeInfo info(
            QStringLiteral("PictureBox"), QUuid(),
            {{1, QStringLiteral("hDC"), com::PropertyGet, {}, com::VarType::Long},
             {2, QStringLiteral("ScaleMode"), com::PropertyGet | com::PropertyPut, {}, com::VarType::Integer}});
        return info;
    }
    Variant invoke(com::DispId id, com::InvokeKind kind, std::span<Variant> args) override
    {
        // Id 1 answers the surface's device context, and any id other than 1 or 2 raises
        // NotSupported. For id 2, a put first sets the mode from the last argument; then both a
        // get and a put return the current mode.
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
    // Values out of range are clamped. Any negative value maps like 0 to 5, any value above 6 maps
    // like 6 to 6, and 1 to 5 shift down by one (3 gives 2).
    if (borderStyle <= 0) return 5;
    if (borderStyle >= 6) return 6;
    return int16_t(borderStyle - 1);
}

int32_t CorEfetiva(int32_t color) { return color == kWindowText ? 0 : color; }

// Names are compared case-sensitively. Any other name, including an empty one, is Foreign and is
// drawn through its own paint code.
ControlKind controlKindOf(QStringView typeName)
{
    if (typeName == u"ReportField") return ControlKind::ReportField;
    if (typeName == u"Label") return ControlKind::Label;
    if (typeName == u"Line") return ControlKind::Line;
    if (typeName == u"Shape") return ControlKind::Shape;
    if (typeName == u"Image") return ControlKind::Image;
    if (typeName == u"PictureBox") return ControlKind::PictureBox;
    return ControlKind::Foreign;
}

BandRenderer::BandRenderer(Run& run) : run_(run) {}

BandRenderer::~BandRenderer() = default;

// Grows `controls_` on demand, leaving null slots for lower indices not yet seen, and binds the
// host control of an index on its first use. Each `Control` lives on the heap, so references
// handed out stay valid when the vector grows. A negative index raises SubscriptOutOfRange.
BandRenderer::Control& BandRenderer::control(int16_t indice)
{
    if (indice < 0) com::raise(com::err::SubscriptOutOfRange);
    if (size_t(indice) >= controls_.size()) controls_.resize(size_t(indice) + 1);
    std::unique_ptr<Control>& slot = controls_[size_t(indice)];
    if (!slot) {
        ObjectRef object = run_.hostControls().item(indice);
        auto made = std::make_unique<Control>();
        // The kind is decided once and kept for the renderer's lifetime. Later type changes of the
        // host object are not re-read.
        made->kind = controlKindOf(typeNameOf(object));
        made->bound = BoundControl(std::move(object));
        slot = std::move(made);
    }
    return *slot;
}

void BandRenderer::render(ControleInfo& info, double y, double x)
{
    Control& c = control(info.Indice);
    switch (c.kind) {
    case ControlKind::ReportField:
    case ControlKind::Label: text(c, y, x); break;
    case ControlKind::Line: line(c, y, x); break;
    case ControlKind::Shape: shape(c, y, x); break;
    case ControlKind::Image: image(c, info, y, x); break;
    case ControlKind::PictureBox: pictureBox(c, info, y, x); break;
    case ControlKind::Foreign: foreign(c, y, x); break;
    }
    // Runs after every routine returns normally, including when a control was invisible and
    // nothing was written.
    yieldToEvents();
}

// Raises `FormatarControle` with the bound object and the text. The host may replace the first
// argument. A non-object or a null object there falls back to the control itself.
ObjectRef BandRenderer::formatar(Control& c, const QString& valor)
{
    Variant args[2] = {Variant(c.bound.object()), Variant(valor)};
    run_.report().raiseEvent(mainevent::FormatarControle, args);
    // The object read once: each copy of a reference updates its shared count.
    ObjectRef handed = args[0].isObject() ? args[0].toObject() : nullptr;
    return handed ? handed : c.bound.object();
}

// Compares by object identity. The same object returns the control's own binding with its cached
// ids. A different object is bound into the caller's `spare`, which must outlive the returned
// reference.
BoundControl& BandRenderer::handedBack(Control& c, ObjectRef object, BoundControl& spare)
{
    if (object == c.bound.object()) return c.bound;
    spare = BoundControl(std::move(object));
    return spare;
}

// The text is worked out before the event, so the host receives it as `Valor`. The object the host
// hands back is not used here: every later read goes through the control's own binding.
void BandRenderer::text(Control& c, double y, double x)
{
    BoundControl& b = c.bound;
    const bool isField = c.kind == ControlKind::ReportField;
    const QString text = isField ? fieldText(b, run_) : labelText(b, run_);
    formatar(c, text);
    // Fields test `Mostrar` and labels test `Visible`. `fieldText` has already run, so a hidden
    // field's `UltimoValor` is still updated.
    if (!b.get(isField ? Member::Mostrar : Member::Visible).toBool()) return;
    const ObjectRef font = b.get(Member::Font).toObject();
    // No error is tolerated here: a missing font raises ObjectNotSet out of `render`.
    if (!font) com::raise(com::err::ObjectNotSet);
    // A standard font is read from its fields, as its own late-bound read answers.
    const auto* standard = dynamic_cast<const com::StdFont*>(font.get());
    const auto fontValue = [&](Member member, com::DispId id) {
        return standard ? *standard->plainProperty(id) : readMember(*font, fontIds_, member);
    };
    // The values in the item's order, handed over without an array: one text per field and record.
    const Variant values[FlxFile::kTextValues] = {
        Variant(b.number(Member::Left) + x),
        Variant(b.number(Member::Top) + y),
        fontValue(Member::Name, com::fontid::Name),
        fontValue(Member::Size, com::fontid::Size),
        fontValue(Member::Bold, com::fontid::Bold),
        fontValue(Member::Italic, com::fontid::Italic),
        fontValue(Member::Strikethrough, com::fontid::Strikethrough),
        fontValue(Member::Underline, com::fontid::Underline),
        Variant(CorEfetiva(b.get(Member::ForeColor).toLong())),
        b.get(Member::Alignment),
        b.get(Member::WordWrap),
        isField ? Variant(false) : b.get(Member::AutoSize),
        Variant(text),
        Variant(b.number(Member::Width)),
        Variant(b.number(Member::Height)),
    };
    // Left and Top are moved by the band offset (x, y). Width and Height are not. A field's
    // AutoSize is always written as false.
    run_.pageStore().InsertText(std::span<const Variant>(values));
}

void BandRenderer::line(Control& c, double y, double x)
{
    BoundControl& b = c.bound;
    // The visibility test reads the object the host handed back.
    BoundControl spare;
    BoundControl& shown = handedBack(c, formatar(c, QString()), spare);
    // Coordinates, pen and colour below come from the control itself. Each of X1 to Y2 is shifted
    // by x or y; for example, X1 = 100 at x = 1440 lands at 1540.
    if (!shown.get(Member::Visible).toBool()) return;
    run_.pageStore().InsertLine(items({
        Variant(b.number(Member::X1) + x),
        Variant(b.number(Member::Y1) + y),
        Variant(b.number(Member::X2) + x),
        Variant(b.number(Member::Y2) + y),
        Variant::integer(EstiloCaneta(b.get(Member::BorderStyle).toInteger())),
        b.get(Member::BorderWidth),
        b.get(Member::DrawMode),
        Variant(CorEfetiva(b.get(Member::BorderColor).toLong())),
    }));
}

void BandRenderer::shape(Control& c, double y, double x)
{
    BoundControl& b = c.bound;
    formatar(c, QString());
    // Unlike `line`, `shape` tests visibility on the control itself; the object handed back by the
    // event is not used.
    if (!b.get(Member::Visible).toBool()) return;
    run_.pageStore().InsertShape(items({
        Variant(b.number(Member::Left) + x),
        Variant(b.number(Member::Top) + y),
        Variant(b.number(Member::Width)),
        Variant(b.number(Member::Height)),
        Variant::integer(EstiloCaneta(b.get(Member::BorderStyle).toInteger())),
        b.get(Member::BorderWidth),
        b.get(Member::DrawMode),
        Variant(CorEfetiva(b.get(Member::BorderColor).toLong())),
        b.get(Member::Shape),
        Variant(CorEfetiva(b.get(Member::FillColor).toLong())),
        b.get(Member::FillStyle),
    }));
}

// Twips divided by the printer's twips per pixel, rounded up. For example, 1440 twips at 4.8 twips
// per dot gives 300 dots.
QSize BandRenderer::printerDots(BoundControl& c)
{
    const talvex::printing::Printer& device = run_.printer();
    return QSize(RoundUp(c.number(Member::Width) / device.twipsPerPixelX()),
                 RoundUp(c.number(Member::Height) / device.twipsPerPixelY()));
}

// Uses the same rule at screen resolution. For example, 1440 twips at 15 twips per pixel gives 96
// pixels.
QSize BandRenderer::screenPixels(BoundControl& c)
{
    return QSize(RoundUp(c.number(Member::Width) / talvex::uc::DrawingSurface::TwipsPerPixelX()),
                 RoundUp(c.number(Member::Height) / talvex::uc::DrawingSurface::TwipsPerPixelY()));
}

// The position comes from `placed` plus the band offset. The size always comes from the control's
// own binding.
Variant BandRenderer::pictureRow(Control& c, BoundControl& placed, bool stretch, const QString& path, double y,
                                 double x)
{
    return items({Variant(placed.number(Member::Left) + x), Variant(placed.number(Member::Top) + y),
                  Variant(c.bound.number(Member::Width)), Variant(c.bound.number(Member::Height)), Variant(stretch),
                  Variant(path)});
}

void BandRenderer::image(Control& c, ControleInfo& info, double y, double x)
{
    BoundControl& b = c.bound;
    // The Stretch that sizes the surface is read from the object the host handed back.
    BoundControl spare;
    BoundControl& chosen = handedBack(c, formatar(c, QString()), spare);
    const auto picture = com::pictureOf(b.get(Member::Picture));
    // Returning early leaves `info.CacheImagem` untouched.
    if (!b.get(Member::Visible).toBool() || !picture || picture->isEmpty()) return;
    const int32_t handle = picture->get(u"Handle").toLong();
    // The file is remade only when the picture handle differs from the cached one. An equal handle
    // reuses the cached path, or inserts nothing if that path is empty.
    if (handle != cachedHandle(info.CacheImagem)) {
        const QString path = run_.pageStore().NewTmpFileName();
        talvex::uc::DrawingSurface& surface = run_.report().picTmp();
        // `saved` is true only when every step ran without an error. Any failure caches an empty
        // path.
        const bool saved = ignoringErrors<kPictureSteps>([&] {
            // With Stretch set, the surface takes the picture's own pixel size; otherwise it takes
            // the control's size in printer dots.
            surface.resizeSurface(chosen.get(Member::Stretch).toBool() ? picture->image().size() : printerDots(b));
            surface.Cls();
            surface.PaintPicture(*picture, 0, 0);
            // A failed write is turned into an error, so it counts as a failed step.
            if (!surface.image().save(path, "BMP")) com::raise(com::err::PathFileAccess);
        });
        info.CacheImagem = pictureCache(handle, saved ? path : QString());
    }
    const QString path = cachedPath(info.CacheImagem);
    if (!path.isEmpty()) run_.pageStore().InsertPicture(pictureRow(c, b, b.get(Member::Stretch).toBool(), path, y, x));
}

// Nothing is cached by handle here. Every call repaints the surface, and `savedPicture` decides by
// content whether a file already exists. Any failure in the painting steps leaves `path` empty, so
// no item is written.
void BandRenderer::pictureBox(Control& c, ControleInfo& info, double y, double x)
{
    BoundControl& b = c.bound;
    formatar(c, QString());
    const auto picture = com::pictureOf(b.get(Member::Picture));
    if (!picture || picture->isEmpty()) return;
    talvex::uc::DrawingSurface& surface = run_.report().picTmp();
    bool stretch = false;
    QString path;
    ignoringErrors<kPictureSteps>([&] {
        // The comparison is case-insensitive, so "stretch" or "Stretch" also select the picture's
        // own size.
        stretch = b.get(Member::Tag).toString().toUpper() == u"STRETCH";
        if (stretch) {
            surface.resizeSurface(picture->image().size());
            surface.Cls();
            surface.PaintPicture(*picture, 0, 0);
        } else {
            surface.resizeSurface(printerDots(b));
            surface.Cls();
            const auto image = com::pictureOf(b.get(Member::Image));
            surface.PaintPicture(image ? *image : *picture, 0, 0);
        }
        path = savedPicture(surface.image());
    });
    // Runs as its own tolerated step, so a failing Handle read cannot stop the insert of a file
    // that was already saved.
    ignoringErrors<kPictureSteps>([&] { info.CacheImagem = pictureCache(picture->get(u"Handle").toLong(), path); });
    if (!path.isEmpty()) run_.pageStore().InsertPicture(pictureRow(c, b, stretch, path, y, x));
}

// The surface is sized in printer dots and mapped so that paint code drawing in screen pixels
// fills it. `FolharaPaint` receives the surface object, 0, 0, and the screen width and height. The
// item is always written with stretch true.
void BandRenderer::foreign(Control& c, double y, double x)
{
    BoundControl& b = c.bound;
    // The position and the object drawn are read from the object the host handed back.
    BoundControl spare;
    BoundControl& placed = handedBack(c, formatar(c, QString()), spare);
    talvex::uc::DrawingSurface& surface = run_.report().picTmp();
    const QSize screen = screenPixels(b), dots = printerDots(b);
    surface.resizeSurface(dots);
    surface.Cls();
    const talvex::win::HDC dc = surface.hDC();
    // The device context state is saved before the transparency and mapping changes and restored
    // at the end. The shared scratch surface then returns to its prior state for the next control.
    const int32_t saved = SaveDeviceContext(dc);
    SetTransparentMode(dc, true);
    const bool painted = ignoringErrors<kPictureSteps>([&] {
        SetZoomMapping(dc, dots.width(), dots.height(), screen.width(), screen.height());
        Variant args[5] = {Variant(ObjectRef(std::make_shared<ScratchSurfaceObject>(surface))), Variant::integer(0),
                           Variant::integer(0), Variant(int32_t(screen.width())), Variant(int32_t(screen.height()))};
        b.object()->call(u"FolharaPaint", args);
    });
    // Paint code may have changed the mode through the surface object's ScaleMode, so it is set
    // back to pixels.
    if (surface.ScaleMode() != talvex::uc::vbPixels) surface.setScaleMode(talvex::uc::vbPixels);
    // Drawing falls back to the object itself when the paint call fails or the control lacks
    // `FolharaPaint`.
    if (!painted) {
        SetUnitMapping(dc, screen.width(), screen.height());
        ObjectRef object = placed.object();
        // If reading `Object` fails, the handed-back object itself is drawn.
        ignoringErrors<kPictureSteps>([&] { object = placed.get(Member::Object).toObject(); });
        RECT rect{0, 0, dots.width(), dots.height()};
        DrawOleObject(object, dc, rect);
    }
    const QString path = savedPicture(surface.image());
    run_.pageStore().InsertPicture(pictureRow(c, placed, true, path, y, x));
    RestoreDeviceContext(dc, saved);
}

QString BandRenderer::savedPicture(const QImage& image)
{
    // The key is the SHA-1 of the size followed by the raw pixel bytes. Including the size tells
    // apart images whose bytes match but whose shapes differ.
    QCryptographicHash digest(QCryptographicHash::Sha1);
    const QSize size = image.size();
    digest.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
    digest.addData(QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    const QByteArray key = digest.result();
    // A linear search over this run's saved pictures. A match returns its path without writing
    // anything.
    for (const auto& [content, path] : savedPictures_)
        if (content == key) return path;
    QString path = run_.pageStore().NewTmpFileName();
    if (!image.save(path, "BMP")) com::raise(com::err::PathFileAccess);
    // Recorded only after a successful save, so a failed write is attempted again when the same
    // content next comes.
    savedPictures_.emplace_back(key, path);
    return path;
}

}  // namespace folhara
