// Frame: caption and the area its controls sit in.
#include "Frame.h"

#include "forms/Form.h"
#include "forms/Look.h"

#include <QGroupBox>

namespace talvex::forms {

Frame::Frame(ControlHost& host) : Control(host, QStringLiteral("Frame")), box_(new QGroupBox)
{
    setWidget(box_);
    tabStop_ = false;
}

QString Frame::Caption() const { return box_->title(); }
void Frame::setCaption(const QString& caption) { box_->setTitle(caption); }

void Frame::applyDesign(const QJsonObject& d)
{
    applyLook(box_, d);
    box_->setTitle(d.value(u"caption").toString());
}

}  // namespace talvex::forms
