// MaskedEdit: the mask, the text as the user sees it and the length limit.
#include "MaskedEdit.h"

#include "EntrySelection.h"
#include "forms/Form.h"
#include "forms/Geometry.h"
#include "forms/Look.h"

#include <QLineEdit>
#include <algorithm>

namespace talvex::forms {

// The mask goes to Qt's input mask: "#" is an optional digit there ("0"), other characters
// are literals (escaped where Qt's mask language would read them).

MaskedEdit::MaskedEdit(ControlHost& host)
    : Control(host, QStringLiteral("MaskedEdit"))
    , edit_(new QLineEdit)
    , entry_(new EntrySelection(edit_, edit_))
{
    setWidget(edit_);
    QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this] { raise(QStringLiteral("Change")); });
}

QString MaskedEdit::Text() const
{
    if (mask_.isEmpty()) return edit_->text();
    // Nothing typed reads as empty; otherwise what the box shows, blanks as spaces.
    QString shown = edit_->displayText();
    bool typed = false;
    for (int i = 0; i < mask_.size() && i < shown.size(); ++i) {
        if (mask_[i] == u'#' && shown[i] != u'_') typed = true;
        if (mask_[i] == u'#' && shown[i] == u'_') shown[i] = u' ';
    }
    return typed ? shown.trimmed() : QString();
}

void MaskedEdit::setText(const QString& text)
{
    edit_->setText(text);
    edit_->setCursorPosition(0);
}

void MaskedEdit::focusSetByCode(bool held) { entry_->focusSetByCode(held); }

void MaskedEdit::setMask(const QString& mask)
{
    mask_ = mask;
    if (mask.isEmpty()) {
        edit_->setInputMask({});
        return;
    }
    QString qt;
    for (QChar c : mask) {
        if (c == u'#') qt += u'0';
        else if (QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};").contains(c)) qt += u'\\', qt += c;
        else qt += c;
    }
    edit_->setInputMask(qt + QStringLiteral(";_"));
}

void MaskedEdit::setMaxLength(int length)
{
    maxLength_ = std::max(0, length);
    if (mask_.isEmpty()) edit_->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

void MaskedEdit::setBackColor(uint32_t ole)
{
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::Base, colorFromOle(ole));
    edit_->setPalette(pal);
}

void MaskedEdit::applyDesign(const QJsonObject& d)
{
    applyLook(edit_, d);
    const QSignalBlocker block(edit_);
    setMask(d.value(u"mask").toString());
    setMaxLength(d.value(u"maxLength").toInt());
    setText(d.value(u"text").toString());
}

com::Variant MaskedEdit::property(QStringView name) const
{
    if (sameName(name, u"Text")) return Text();
    if (sameName(name, u"Mask")) return mask_;
    if (sameName(name, u"MaxLength")) return maxLength_;
    return Control::property(name);
}

void MaskedEdit::setProperty(QStringView name, const com::Variant& v)
{
    if (sameName(name, u"Text")) return setText(v.toString());
    if (sameName(name, u"Mask")) return setMask(v.toString());
    if (sameName(name, u"MaxLength")) return setMaxLength(v.toLong());
    Control::setProperty(name, v);
}

}  // namespace talvex::forms
