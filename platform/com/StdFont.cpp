/*
 * Implements the font and picture objects that scripts and forms reach through late-bound
 * dispatch. StdFont keeps its state in plain fields. toQFont turns those fields into a QFont,
 * taking the family from ofFamily's cached choice. invoke answers argument-less gets of six
 * members straight from the fields through plainProperty, and sends every other call through a
 * DispatchMap that is built once on the first call. create and the Bold and Weight setters keep
 * bold and weight in step. StdPicture wraps a QImage with a kind, reports its size in HIMETRIC and
 * round-trips through PNG bytes. fontOf and pictureOf read either object back out of a Variant.
 */
#include "StdFont.h"

#include "RuntimeError.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QHash>
#include <cmath>

namespace talvex::com {

// ---- StdFont -------------------------------------------------------------------------------

StdFont::StdFont() : name(QStringLiteral("MS Sans Serif")) {}

std::shared_ptr<StdFont> StdFont::create(const QString& name, double size, bool bold, bool italic, bool underline)
{
    auto f = std::make_shared<StdFont>();
    f->name = name;
    f->size = size;
    f->bold = bold;
    // Bold maps to weight 700 and regular to 400, the same mapping the Bold setter in invoke uses.
    f->weight = bold ? 700 : 400;
    f->italic = italic;
    f->underline = underline;
    return f;
}

std::shared_ptr<StdFont> StdFont::clone() const
{
    // Every field is copied into a new object, so changing the clone leaves the controls that hold
    // the original font untouched.
    auto f = std::make_shared<StdFont>();
    f->name = name;
    f->size = size;
    f->bold = bold;
    f->italic = italic;
    f->underline = underline;
    f->strikethrough = strikethrough;
    f->weight = weight;
    f->charset = charset;
    return f;
}

QFont StdFont::ofFamily(const QString& name)
{
    // The printer's canvas asks at every change of font: the desktop's families are looked at
    // once per name.
    static QHash<QString, QFont> chosen;
    // The cache key is the exact name, so "tahoma" and "Tahoma" are looked up and stored
    // separately. Callers receive a copy of the cached QFont.
    if (const auto it = chosen.constFind(name); it != chosen.constEnd()) return *it;
    QFont font;
    static const QStringList kSansAliases = {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                                             QStringLiteral("Tahoma"),        QStringLiteral("Arial"),
                                             QStringLiteral("Verdana"),       QStringLiteral("Helvetica")};
    // The alias test ignores case, but the installed-family test does not. For example, "Tahoma"
    // on a desktop without it gets the family list {Tahoma, DejaVu Sans, Sans Serif}, which Qt
    // tries in order. Any other name is set as the only family. QFontDatabase::families() is
    // queried only on a cache miss.
    if (kSansAliases.contains(name, Qt::CaseInsensitive) && !QFontDatabase::families().contains(name))
        font.setFamilies({name, QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    else font.setFamily(name);
    chosen.insert(name, font);
    return font;
}

QFont StdFont::toQFont() const
{
    QFont font = ofFamily(name);
    // A size of zero or below draws at the default 8.25 points.
    font.setPointSizeF(size > 0 ? size : 8.25);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikethrough);
    return font;
}

bool StdFont::sameAs(const StdFont& o) const
{
    // Weight is not compared, so two bold fonts with weights 600 and 700 count as the same. Size
    // is compared exactly as a double.
    return name.compare(o.name, Qt::CaseInsensitive) == 0 && size == o.size && bold == o.bold && italic == o.italic
           && underline == o.underline && strikethrough == o.strikethrough && charset == o.charset;
}

const TypeInfo& StdFont::typeInfo() const
{
    // Size is declared as Currency to match invoke, which hands it out through
    // Currency::fromDouble.
    static const TypeInfo info(
        QStringLiteral("Font"), QUuid(QStringLiteral("{BEF6E003-A874-101A-8BBA-00AA00300CAB}")),
        {{fontid::Name, QStringLiteral("Name"), PropertyGet | PropertyPut, {}, VarType::String},
         {fontid::Size, QStringLiteral("Size"), PropertyGet | PropertyPut, {}, VarType::Currency},
         {fontid::Bold, QStringLiteral("Bold"), PropertyGet | PropertyPut, {}, VarType::Boolean},
         {fontid::Italic, QStringLiteral("Italic"), PropertyGet | PropertyPut, {}, VarType::Boolean},
         {fontid::Underline, QStringLiteral("Underline"), PropertyGet | PropertyPut, {}, VarType::Boolean},
         {fontid::Strikethrough, QStringLiteral("Strikethrough"), PropertyGet | PropertyPut, {}, VarType::Boolean},
         {fontid::Weight, QStringLiteral("Weight"), PropertyGet | PropertyPut, {}, VarType::Integer},
         {fontid::Charset, QStringLiteral("Charset"), PropertyGet | PropertyPut, {}, VarType::Integer}});
    return info;
}

std::optional<Variant> StdFont::plainProperty(DispId id) const
{
    // They answer as the table of invoke does.
    switch (id) {
    case fontid::Name: return Variant(name);
    case fontid::Size: return Variant(Currency::fromDouble(size));
    case fontid::Bold: return Variant(bold);
    case fontid::Italic: return Variant(italic);
    case fontid::Underline: return Variant(underline);
    case fontid::Strikethrough: return Variant(strikethrough);
    // Weight and Charset are left to the dispatch map, so a plain get of either returns nullopt
    // here.
    default: return std::nullopt;
    }
}

Variant StdFont::invoke(DispId id, InvokeKind kind, std::span<Variant> args)
{
    // The plain reads straight from the fields: a report reads a field's font for every line
    // it prints.
    if (kind == PropertyGet && args.empty())
        if (std::optional<Variant> plain = plainProperty(id)) return *std::move(plain);
    // The getters and setters take the font as a parameter, so the single static map serves every
    // StdFont instance.
    static const DispatchMap<StdFont> map = [] {
        DispatchMap<StdFont> m;
        m.property(
            fontid::Name, [](StdFont& f) { return Variant(f.name); },
            [](StdFont& f, const Variant& v) { f.name = v.toString(); });
        m.property(
            fontid::Size, [](StdFont& f) { return Variant(Currency::fromDouble(f.size)); },
            [](StdFont& f, const Variant& v) { f.size = v.toCurrency().toDouble(); });
        m.property(
            fontid::Bold, [](StdFont& f) { return Variant(f.bold); },
            [](StdFont& f, const Variant& v) {
                f.bold = v.toBool();
                // Setting Bold resets weight to exactly 700 or 400, so a weight of 600 becomes 700
                // once Bold is set to true.
                f.weight = f.bold ? 700 : 400;
            });
        m.property(
            fontid::Italic, [](StdFont& f) { return Variant(f.italic); },
            [](StdFont& f, const Variant& v) { f.italic = v.toBool(); });
        m.property(
            fontid::Underline, [](StdFont& f) { return Variant(f.underline); },
            [](StdFont& f, const Variant& v) { f.underline = v.toBool(); });
        m.property(
            fontid::Strikethrough, [](StdFont& f) { return Variant(f.strikethrough); },
            [](StdFont& f, const Variant& v) { f.strikethrough = v.toBool(); });
        m.property(
            fontid::Weight, [](StdFont& f) { return Variant::integer(f.weight); },
            [](StdFont& f, const Variant& v) {
                f.weight = v.toInteger();
                // Bold follows a threshold of 600: Weight 550 gives regular, 600 gives bold.
                // toInteger raises Overflow for values outside the int16 range.
                f.bold = f.weight >= 600;
            });
        m.property(
            fontid::Charset, [](StdFont& f) { return Variant::integer(f.charset); },
            [](StdFont& f, const Variant& v) { f.charset = v.toInteger(); });
        return m;
    }();
    return map.invoke(*this, id, kind, args);
}

// ---- StdPicture ----------------------------------------------------------------------------

std::shared_ptr<StdPicture> StdPicture::fromImage(const QImage& image, Kind kind)
{
    auto p = std::make_shared<StdPicture>();
    p->image_ = image;
    p->kind_ = kind;
    return p;
}

std::shared_ptr<StdPicture> StdPicture::fromFile(const QString& path)
{
    QImage image(path);
    // An unreadable file gives nullptr. A readable file is an Icon when its name ends in ".ico"
    // (any case) and a Bitmap otherwise.
    if (image.isNull()) return nullptr;
    return fromImage(image, path.endsWith(QStringLiteral(".ico"), Qt::CaseInsensitive) ? Icon : Bitmap);
}

namespace {
// 96 dpi: one pixel is 2540/96 HIMETRIC.
int32_t pixelsToHimetric(int pixels) { return static_cast<int32_t>(std::lround(pixels * 2540.0 / 96.0)); }
}  // namespace

// At 96 dpi one pixel is 2540/96 HIMETRIC. For example, 96 px gives 2540, and 100 px gives
// 2645.83, which rounds to 2646.
int32_t StdPicture::widthHimetric() const { return pixelsToHimetric(image_.width()); }
int32_t StdPicture::heightHimetric() const { return pixelsToHimetric(image_.height()); }

QByteArray StdPicture::toPng() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The PNG is written into bytes through the buffer, and the status that save returns is not
    // checked.
    buffer.open(QIODevice::WriteOnly);
    image_.save(&buffer, "PNG");
    return bytes;
}

std::shared_ptr<StdPicture> StdPicture::fromPng(const QByteArray& png, Kind kind)
{
    QImage image;
    // Undecodable data gives nullptr. Because no format is named, loadFromData picks the decoder
    // from the data itself.
    if (!image.loadFromData(png)) return nullptr;
    return fromImage(image, kind);
}

const TypeInfo& StdPicture::typeInfo() const
{
    static const TypeInfo info(QStringLiteral("Picture"),
                               QUuid(QStringLiteral("{7BF80981-BF32-101A-8BBB-00AA00300CAB}")),
                               {{pictureid::Handle, QStringLiteral("Handle"), PropertyGet, {}, VarType::Long},
                                {pictureid::Width, QStringLiteral("Width"), PropertyGet, {}, VarType::Long},
                                {pictureid::Height, QStringLiteral("Height"), PropertyGet, {}, VarType::Long},
                                {pictureid::Type, QStringLiteral("Type"), PropertyGet, {}, VarType::Integer}});
    return info;
}

Variant StdPicture::invoke(DispId id, InvokeKind kind, std::span<Variant> args)
{
    static const DispatchMap<StdPicture> map = [] {
        DispatchMap<StdPicture> m;
        m.property(pictureid::Handle, [](StdPicture& p) {
            // The handle comes from the object's address masked to 31 bits, so it is non-negative
            // and stays the same for the object's life. An empty picture reports 0.
            return Variant(static_cast<int32_t>(p.isEmpty() ? 0 : reinterpret_cast<uintptr_t>(&p) & 0x7FFFFFFF));
        });
        m.property(pictureid::Width, [](StdPicture& p) { return Variant(p.widthHimetric()); });
        m.property(pictureid::Height, [](StdPicture& p) { return Variant(p.heightHimetric()); });
        // kind() reports None for a null image, whatever kind the picture was created with.
        m.property(pictureid::Type, [](StdPicture& p) { return Variant::integer(p.kind()); });
        return m;
    }();
    return map.invoke(*this, id, kind, args);
}

std::shared_ptr<StdFont> fontOf(const Variant& v)
{
    // A Variant that holds another class, or no object at all, gives null rather than raising, as
    // toObject would.
    return v.isObject() ? std::dynamic_pointer_cast<StdFont>(v.toObject()) : nullptr;
}

std::shared_ptr<StdPicture> pictureOf(const Variant& v)
{
    return v.isObject() ? std::dynamic_pointer_cast<StdPicture>(v.toObject()) : nullptr;
}

// The picture is made with the default kind, Bitmap.
Variant pictureVariant(const QImage& image) { return Variant(ObjectRef(StdPicture::fromImage(image))); }

}  // namespace talvex::com
