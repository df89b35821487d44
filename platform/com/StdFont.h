// Font and picture objects: component objects shared by reference (two controls may hold the
// same font), each with a stable identity and a form that property bags can save.
#pragma once

#include "Object.h"

#include <QFont>
#include <QImage>
#include <optional>

namespace talvex::com {

namespace fontid {
inline constexpr DispId Name = 0;
inline constexpr DispId Size = 2;
inline constexpr DispId Bold = 3;
inline constexpr DispId Italic = 4;
inline constexpr DispId Underline = 5;
inline constexpr DispId Strikethrough = 6;
inline constexpr DispId Weight = 7;
inline constexpr DispId Charset = 8;
}  // namespace fontid

class StdFont : public Object {
public:
    StdFont();
    static std::shared_ptr<StdFont> create(const QString& name = QStringLiteral("MS Sans Serif"), double size = 8.25,
                                           bool bold = false, bool italic = false, bool underline = false);
    std::shared_ptr<StdFont> clone() const;

    QString name;
    double size = 8.25;  // in points, kept in whole ten-thousandths
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int16_t weight = 400;
    int16_t charset = 0;

    // The Qt font for drawing: "MS Sans Serif" and its kin map to the desktop's sans font.
    QFont toQFont() const;
    // A font of the family a form names, chosen as every surface chooses it, so the screen and
    // the paper draw a report in one face: "MS Sans Serif" and its kin, where the desktop lacks
    // them, fall back to DejaVu Sans rather than to whatever the system substitutes.
    static QFont ofFamily(const QString& name);
    bool sameAs(const StdFont& other) const;

    // A get of Name, Size, Bold, Italic, Underline or Strikethrough as a late-bound read answers
    // it, read straight from the fields (a report reads a field's font for every text it keeps);
    // none for any other member.
    std::optional<Variant> plainProperty(DispId id) const;

    const TypeInfo& typeInfo() const override;
    Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) override;
};

namespace pictureid {
inline constexpr DispId Handle = 0;
inline constexpr DispId Type = 5;
inline constexpr DispId Width = 3;   // HIMETRIC
inline constexpr DispId Height = 4;  // HIMETRIC
}  // namespace pictureid

class StdPicture : public Object {
public:
    enum Kind : int16_t { None = 0, Bitmap = 1, Metafile = 2, Icon = 3, EnhancedMetafile = 4 };

    StdPicture() = default;
    static std::shared_ptr<StdPicture> fromImage(const QImage& image, Kind kind = Bitmap);
    static std::shared_ptr<StdPicture> fromFile(const QString& path);  // null when unreadable

    const QImage& image() const { return image_; }
    Kind kind() const { return image_.isNull() ? None : kind_; }
    bool isEmpty() const { return image_.isNull(); }
    // The natural size in HIMETRIC (hundredths of a millimetre) at 96 dpi, the unit
    // callers read it in.
    int32_t widthHimetric() const;
    int32_t heightHimetric() const;

    QByteArray toPng() const;
    static std::shared_ptr<StdPicture> fromPng(const QByteArray& png, Kind kind = Bitmap);

    const TypeInfo& typeInfo() const override;
    Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) override;

private:
    QImage image_;
    Kind kind_ = Bitmap;
};

// Reads a Variant holding a font or picture object (null when it holds Nothing or another type).
std::shared_ptr<StdFont> fontOf(const Variant& v);
std::shared_ptr<StdPicture> pictureOf(const Variant& v);

// A new picture object holding a copy of the image, as a property read hands it out.
Variant pictureVariant(const QImage& image);

}  // namespace talvex::com
