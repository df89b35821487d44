// PictureBox and Image: painting the picture, stretched or not.
#include "PictureBox.h"

#include "Form.h"
#include "Look.h"

#include <QFrame>
#include <QImage>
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
        if (owner_.picture_.isNull()) return;
        QPainter p(this);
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
    if (isImage) view_->setAttribute(Qt::WA_TranslucentBackground);
    else view_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void PictureBox::setPicture(const QImage& image)
{
    picture_ = image;
    view_->update();
}

void PictureBox::setBackColor(uint32_t ole) { setRoleColor(view_, {QPalette::Window}, ole, true); }

void PictureBox::setStretch(bool stretch)
{
    stretch_ = stretch;
    view_->update();
}

void PictureBox::applyDesign(const QJsonObject& d)
{
    applyLook(view_, d);
    if (!isImage_ && d.contains(u"borderStyle") && d.value(u"borderStyle").toInt() == 0)
        view_->setFrameStyle(QFrame::NoFrame);
    if (isImage_ && d.value(u"borderStyle").toInt() == 1) view_->setFrameStyle(QFrame::Box | QFrame::Plain);
    stretch_ = d.value(u"stretch").toBool();
    const QString pic = d.value(u"picture").toString();
    if (!pic.isEmpty()) picture_ = QImage(pic);
}

}  // namespace talvex::forms
