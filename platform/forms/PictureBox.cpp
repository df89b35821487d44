// PictureBox and Image: painting the picture, stretched or not.
#include "PictureBox.h"

#include "Form.h"
#include "Geometry.h"
#include "Look.h"
#include "com/RuntimeError.h"
#include "com/StdFont.h"

#include <QFrame>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace talvex::forms {

// Paints the owner's picture over the frame's own drawing, reading picture_ and stretch_ straight
// from the owner, so each setter calls update() to repaint.
class PictureBox::View : public QFrame {
public:
    explicit View(PictureBox& owner) : owner_(owner) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QFrame::paintEvent(e);
        if (owner_.picture_.isNull()) return;
        QPainter p(this);
        // Stretched, the picture is scaled to fill the contents rectangle; otherwise it keeps its
        // natural size from the top-left corner, clipped by the widget.
        if (owner_.stretch_) p.drawImage(contentsRect(), owner_.picture_);
        else p.drawImage(contentsRect().topLeft(), owner_.picture_);
    }

private:
    PictureBox& owner_;
};

PictureBox::PictureBox(Form& form, bool isImage)
    : Control(form, isImage ? QStringLiteral("Image") : QStringLiteral("PictureBox"))
    , view_(new View(*this))
    , isImage_(isImage)
{
    setWidget(view_);
    tabStop_ = false;
    // An Image lets its container show through; a PictureBox gets a sunken panel frame.
    if (isImage) view_->setAttribute(Qt::WA_TranslucentBackground);
    else view_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void PictureBox::setPicture(const QImage& image)
{
    picture_ = image;
    // Dropping the cached object makes pictureObject() build a new one from the new image.
    pictureObject_.reset();
    view_->update();
}

std::shared_ptr<com::StdPicture> PictureBox::pictureObject() const
{
    // Built on first read and cached, so repeated reads return the same object until the picture
    // changes.
    if (!pictureObject_) pictureObject_ = com::StdPicture::fromImage(picture_);
    return pictureObject_;
}

void PictureBox::setPictureObject(std::shared_ptr<com::StdPicture> picture)
{
    // A null object clears the picture to an empty image.
    picture_ = picture ? picture->image() : QImage();
    pictureObject_ = std::move(picture);
    view_->update();
}

QImage PictureBox::persistentImage() const
{
    // At least one pixel each way, so a control with no contents area still gives an image: 0x20
    // becomes 1x20.
    const QSize size = view_->contentsRect().size().expandedTo(QSize(1, 1));
    QImage image(size, QImage::Format_RGB32);
    image.fill(colorFromOle(backColor_));
    QPainter p(&image);
    if (stretch_) p.drawImage(QRect(QPoint(), size), picture_);
    else p.drawImage(QPoint(), picture_);
    return image;
}

void PictureBox::setBackColor(uint32_t ole)
{
    backColor_ = ole;
    setRoleColor(view_, {QPalette::Window}, ole, true);
}

com::Variant PictureBox::property(QStringView name) const
{
    if (sameName(name, u"Picture")) return com::ObjectRef(pictureObject());
    // Each read builds a new object from what persistentImage() paints at that moment.
    if (sameName(name, u"Image") && !isImage_) return com::ObjectRef(com::StdPicture::fromImage(persistentImage()));
    if (sameName(name, u"Stretch") && isImage_) return stretch_;
    if (sameName(name, u"BackColor")) return com::Variant(int32_t(backColor_));
    return Control::property(name);
}

void PictureBox::setProperty(QStringView name, const com::Variant& v)
{
    if (sameName(name, u"Picture")) {
        // Only a non-null object that is not a picture raises; any other value is passed on as
        // whatever pictureOf returns.
        if (v.isObject() && v.toObject() && !com::pictureOf(v)) com::raise(com::err::TypeMismatch);
        return setPictureObject(com::pictureOf(v));
    }
    if (sameName(name, u"Stretch") && isImage_) return setStretch(v.toBool());
    if (sameName(name, u"BackColor")) return setBackColor(uint32_t(v.toLong()));
    Control::setProperty(name, v);
}

void PictureBox::setStretch(bool stretch)
{
    stretch_ = stretch;
    view_->update();
}

void PictureBox::applyDesign(const QJsonObject& d)
{
    applyLook(view_, d);
    // A PictureBox drops its frame only when borderStyle is given as 0; an Image gains a plain box
    // only for 1.
    if (!isImage_ && d.contains(u"borderStyle") && d.value(u"borderStyle").toInt() == 0)
        view_->setFrameStyle(QFrame::NoFrame);
    if (isImage_ && d.value(u"borderStyle").toInt() == 1) view_->setFrameStyle(QFrame::Box | QFrame::Plain);
    stretch_ = d.value(u"stretch").toBool();
    if (d.contains(u"backColor")) backColor_ = oleColorOf(d.value(u"backColor"), 0x8000000F);
    const QString pic = d.value(u"picture").toString();
    // An empty or absent path leaves the current picture as it is.
    if (!pic.isEmpty()) picture_ = QImage(pic);
}

}  // namespace talvex::forms
