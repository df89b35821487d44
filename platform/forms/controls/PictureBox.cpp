// PictureBox and Image: the image paints its picture, stretched or not; the picture box copies
// its drawing surface to the screen and raises Paint when it must be drawn afresh.
#include "PictureBox.h"

#include "com/RuntimeError.h"
#include "com/StdFont.h"
#include "forms/Form.h"
#include "forms/Look.h"
#include "usercontrol/ScreenFont.h"

#include <QFrame>
#include <QImage>
#include <QJsonObject>
#include <QPaintEvent>
#include <QPainter>

namespace talvex::forms {

class PictureBox::View : public QFrame {
public:
    explicit View(PictureBox& owner) : owner_(owner) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QFrame::paintEvent(e);
        QPainter p(this);
        if (owner_.isImage_) {
            if (owner_.imagePicture_.isNull()) return;
            if (owner_.stretch_) p.drawImage(contentsRect(), owner_.imagePicture_);
            else p.drawImage(contentsRect().topLeft(), owner_.imagePicture_);
            return;
        }
        const QPoint origin = contentsRect().topLeft();
        if (owner_.paintPending_) {
            owner_.paintPending_ = false;
            owner_.drawnAfresh_ = QRegion();
        }
        // Paint is raised for what this paint shows and was not drawn since the box was last
        // drawn afresh: at once for the part its window shows, later for a part that comes into
        // view (the preview's page scrolled).
        const QRegion missing =
            (e->region().translated(-origin) & QRect(QPoint(0, 0), owner_.surface_->pixelSize())) - owner_.drawnAfresh_;
        if (!missing.isEmpty() && !owner_.surface_->AutoRedraw()) {
            p.end();
            owner_.paintAfresh(missing);
            p.begin(this);
        }
        // Rectangle by rectangle: a region left by controls on top (a preview's scroll bars over
        // its page) would make the whole copy go through the painter's slow clipped path.
        const QImage& image = owner_.surface_->image();
        for (const QRect& dirty : e->region()) {
            const QRect r = dirty & contentsRect();
            if (r.isEmpty()) continue;
            p.setClipRect(r);
            p.drawImage(r.topLeft(), image, r.translated(-origin));
        }
    }

    void resizeEvent(QResizeEvent* e) override
    {
        QFrame::resizeEvent(e);
        if (owner_.isImage_) return;
        owner_.fitSurface();
        owner_.paintPending_ = true;
        owner_.raise(QStringLiteral("Resize"));
    }

    void showEvent(QShowEvent* e) override
    {
        QFrame::showEvent(e);
        owner_.paintPending_ = true;
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QFrame::mouseReleaseEvent(e);
        if (rect().contains(e->position().toPoint())) owner_.raise(QStringLiteral("Click"));
    }

private:
    PictureBox& owner_;
};

PictureBox::PictureBox(ControlHost& host, bool isImage)
    : Control(host, isImage ? QStringLiteral("Image") : QStringLiteral("PictureBox"))
    , view_(new View(*this))
    , surface_(std::make_unique<uc::DrawingSurface>())
    , isImage_(isImage)
{
    setWidget(view_);
    tabStop_ = false;
    if (isImage) {
        view_->setAttribute(Qt::WA_TranslucentBackground);
        borderStyle_ = 0;
        return;
    }
    view_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // What was drawn shows at once, in the part that changed; what Paint draws inside a paint of
    // the view is shown by that paint.
    surface_->setChangeListener([this](const QRect& pixels) {
        if (painting_) drawnWhilePainting_ |= pixels;
        else view_->update(pixels.translated(view_->contentsRect().topLeft()));
    });
}

PictureBox::~PictureBox() { surface_->setChangeListener({}); }

const QImage& PictureBox::Picture() const { return isImage_ ? imagePicture_ : surface_->Picture(); }

void PictureBox::setPicture(const QImage& image)
{
    pictureObject_.reset();
    if (isImage_) {
        imagePicture_ = image;
        view_->update();
        return;
    }
    surface_->setPicture(image);
    paintPending_ = true;
    view_->update();
}

std::shared_ptr<com::StdPicture> PictureBox::pictureObject() const
{
    if (!pictureObject_) pictureObject_ = com::StdPicture::fromImage(Picture());
    return pictureObject_;
}

void PictureBox::setPictureObject(std::shared_ptr<com::StdPicture> picture)
{
    setPicture(picture ? picture->image() : QImage());
    pictureObject_ = std::move(picture);
}

void PictureBox::setBackColor(uint32_t ole)
{
    if (isImage_) return setRoleColor(view_, {QPalette::Window}, ole, true);
    surface_->setBackColor(ole);
    paintPending_ = true;
    view_->update();
}

void PictureBox::setStretch(bool stretch)
{
    stretch_ = stretch;
    view_->update();
}

void PictureBox::setBorderStyle(int style)
{
    if (style != 0 && style != 1) com::raise(com::err::InvalidPropertyValue);
    borderStyle_ = style;
    if (style == 0) view_->setFrameStyle(QFrame::NoFrame);
    else if (isImage_) view_->setFrameStyle(QFrame::Box | QFrame::Plain);
    else view_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    fitSurface();
}

void PictureBox::fitSurface()
{
    if (!isImage_) surface_->resizeSurface(view_->contentsRect().size());
}

void PictureBox::Move(int left, int top, int width, int height)
{
    Control::Move(left, top, width, height);
    fitSurface();
}

void PictureBox::setAutoRedraw(bool on) { surface_->setAutoRedraw(on); }

// The surface pixels the box's window can show: the box cut by each of its parents.
QRect PictureBox::reachable() const
{
    QRect r = view_->contentsRect();
    QPoint offset;  // the parent's origin in the box's coordinates, negated
    for (const QWidget* w = view_; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        offset += w->pos();
        r &= w->parentWidget()->rect().translated(-offset);
    }
    return r.translated(-view_->contentsRect().topLeft());
}

void PictureBox::paintAfresh(const QRegion& shown)
{
    if (surface_->AutoRedraw()) return;
    // Only the part of the page a window can show is drawn: what the paint shows and what else of
    // the box lies inside the window and was not drawn yet (beneath controls on top of it, or
    // about to be shown by a paint of the whole window). Drawing reaches no pixel outside it,
    // and the pixels inside are those drawing everything would give.
    const QRect part =
        (shown | (QRegion(reachable()) - drawnAfresh_)).boundingRect() & QRect(QPoint(0, 0), surface_->pixelSize());
    // A page replayed in Paint draws hundreds of items: rather than an update of the view per
    // item, each marking the view for yet another paint, the paint under way shows them, and
    // only what was drawn outside the part it shows asks for one more.
    painting_ = true;
    drawnWhilePainting_ = QRect();
    struct EndOfPaint {
        PictureBox& box;
        const QRegion& shown;
        ~EndOfPaint()
        {
            box.painting_ = false;
            box.surface_->setClip(QRect());
            const QRegion rest = QRegion(box.drawnWhilePainting_) - shown;
            if (!rest.isEmpty()) box.view_->update(rest.translated(box.view_->contentsRect().topLeft()));
        }
    } end{*this, shown};
    surface_->setClip(part);
    drawnAfresh_ |= part;
    surface_->Cls();
    raise(QStringLiteral("Paint"));
}

void PictureBox::Refresh()
{
    if (!isImage_) paintPending_ = true;
    Control::Refresh();
}

void PictureBox::applyDesign(const QJsonObject& d)
{
    applyLook(view_, d);
    setBorderStyle(d.value(u"borderStyle").toInt(borderStyle_) == 0 ? 0 : 1);
    stretch_ = d.value(u"stretch").toBool();
    const QString pic = d.value(u"picture").toString();
    if (isImage_) {
        if (!pic.isEmpty()) imagePicture_ = QImage(pic);
        return;
    }
    uc::DrawingSurface& s = *surface_;
    const QFont f = view_->font();
    s.setFont(com::StdFont::create(f.family(), uc::designPoints(f), f.bold(), f.italic(), f.underline()));
    s.setBackColor(oleColorOf(d.value(u"backColor"), s.BackColor()));
    s.setForeColor(oleColorOf(d.value(u"foreColor"), s.ForeColor()));
    s.setFillColor(oleColorOf(d.value(u"fillColor"), s.FillColor()));
    s.setFillStyle(static_cast<int16_t>(d.value(u"fillStyle").toInt(s.FillStyle())));
    s.setDrawStyle(static_cast<int16_t>(d.value(u"drawStyle").toInt(s.DrawStyle())));
    s.setDrawWidth(static_cast<int16_t>(d.value(u"drawWidth").toInt(s.DrawWidth())));
    s.setFontTransparent(d.value(u"fontTransparent").toBool(s.FontTransparent()));
    s.setScaleMode(static_cast<int16_t>(d.value(u"scaleMode").toInt(s.ScaleMode())));
    s.setAutoRedraw(d.value(u"autoRedraw").toBool());
    if (!pic.isEmpty()) s.setPicture(QImage(pic));
}

namespace {
int16_t int16Of(const com::Variant& v) { return static_cast<int16_t>(v.toInteger()); }
}  // namespace

com::Variant PictureBox::property(QStringView name) const
{
    if (sameName(name, u"Picture")) return com::ObjectRef(pictureObject());
    if (sameName(name, u"Stretch") && isImage_) return stretch_;
    if (sameName(name, u"BorderStyle")) return com::Variant::integer(int16_t(borderStyle_));
    if (isImage_) return Control::property(name);
    const uc::DrawingSurface& s = *surface_;
    if (sameName(name, u"Image")) return com::pictureVariant(s.image());
    if (sameName(name, u"AutoRedraw")) return s.AutoRedraw();
    if (sameName(name, u"hDC")) return int32_t(const_cast<uc::DrawingSurface&>(s).hDC());
    if (sameName(name, u"BackColor")) return int32_t(s.BackColor());
    if (sameName(name, u"ForeColor")) return int32_t(s.ForeColor());
    if (sameName(name, u"FillColor")) return int32_t(s.FillColor());
    if (sameName(name, u"FillStyle")) return com::Variant::integer(s.FillStyle());
    if (sameName(name, u"DrawStyle")) return com::Variant::integer(s.DrawStyle());
    if (sameName(name, u"DrawWidth")) return com::Variant::integer(s.DrawWidth());
    if (sameName(name, u"DrawMode")) return com::Variant::integer(s.DrawMode());
    if (sameName(name, u"FontTransparent")) return s.FontTransparent();
    if (sameName(name, u"ScaleMode")) return com::Variant::integer(s.ScaleMode());
    if (sameName(name, u"ScaleLeft")) return s.ScaleLeft();
    if (sameName(name, u"ScaleTop")) return s.ScaleTop();
    if (sameName(name, u"ScaleWidth")) return s.ScaleWidth();
    if (sameName(name, u"ScaleHeight")) return s.ScaleHeight();
    if (sameName(name, u"CurrentX")) return s.CurrentX();
    if (sameName(name, u"CurrentY")) return s.CurrentY();
    return Control::property(name);
}

void PictureBox::setProperty(QStringView name, const com::Variant& v)
{
    if (sameName(name, u"Picture")) {
        if (v.isObject() && v.toObject() && !com::pictureOf(v)) com::raise(com::err::TypeMismatch);
        return setPictureObject(com::pictureOf(v));
    }
    if (sameName(name, u"Stretch") && isImage_) return setStretch(v.toBool());
    if (sameName(name, u"BorderStyle")) return setBorderStyle(v.toInteger());
    if (isImage_) return Control::setProperty(name, v);
    uc::DrawingSurface& s = *surface_;
    auto ole = [&] { return static_cast<uint32_t>(v.toLong()); };
    if (sameName(name, u"AutoRedraw")) return setAutoRedraw(v.toBool());
    if (sameName(name, u"BackColor")) return setBackColor(ole());
    if (sameName(name, u"ForeColor")) return s.setForeColor(ole());
    if (sameName(name, u"FillColor")) return s.setFillColor(ole());
    if (sameName(name, u"FillStyle")) return s.setFillStyle(int16Of(v));
    if (sameName(name, u"DrawStyle")) return s.setDrawStyle(int16Of(v));
    if (sameName(name, u"DrawWidth")) return s.setDrawWidth(int16Of(v));
    if (sameName(name, u"DrawMode")) return s.setDrawMode(int16Of(v));
    if (sameName(name, u"FontTransparent")) return s.setFontTransparent(v.toBool());
    if (sameName(name, u"ScaleMode")) return s.setScaleMode(int16Of(v));
    if (sameName(name, u"ScaleLeft")) return s.setScaleLeft(v.toDouble());
    if (sameName(name, u"ScaleTop")) return s.setScaleTop(v.toDouble());
    if (sameName(name, u"ScaleWidth")) return s.setScaleWidth(v.toDouble());
    if (sameName(name, u"ScaleHeight")) return s.setScaleHeight(v.toDouble());
    if (sameName(name, u"CurrentX")) return s.setCurrentX(v.toDouble());
    if (sameName(name, u"CurrentY")) return s.setCurrentY(v.toDouble());
    Control::setProperty(name, v);
}

}  // namespace talvex::forms
