// Looks from a design entry and the colour and alignment helpers the controls share.
#include "Look.h"

#include "Geometry.h"
#include "com/StdFont.h"
#include "usercontrol/ScreenFont.h"

#include <QJsonObject>
#include <QWidget>

namespace talvex::forms {

uint32_t oleColorOf(const QJsonValue& v, uint32_t fallback)
{
    // Numbers are taken as they are; a negative one wraps, so -1 becomes 0xFFFFFFFF.
    if (v.isDouble()) return uint32_t(int64_t(v.toDouble()));
    if (v.isString()) {
        const QString s = v.toString();
        if (s.startsWith(u'#')) return oleFromColor(QColor(s));
        bool ok = false;
        // Accepts "0x" hex or plain decimal. A string that parses as neither, or any other type,
        // gives the fallback.
        const uint32_t n = s.startsWith(u"0x", Qt::CaseInsensitive) ? s.mid(2).toUInt(&ok, 16) : s.toUInt(&ok);
        if (ok) return n;
    }
    return fallback;
}

std::shared_ptr<com::StdFont> designFont(const QJsonObject& d)
{
    // With no "font" entry the caller keeps the widget's font. Missing fields take the defaults
    // given here.
    if (!d.contains(u"font")) return nullptr;
    const QJsonObject f = d.value(u"font").toObject();
    auto font = com::StdFont::create(f.value(u"name").toString(QStringLiteral("MS Sans Serif")),
                                     f.value(u"size").toDouble(8.25), f.value(u"bold").toBool(),
                                     f.value(u"italic").toBool(), f.value(u"underline").toBool());
    font->strikethrough = f.value(u"strikethrough").toBool();
    return font;
}

void applyLook(QWidget* w, const QJsonObject& d)
{
    if (!w) return;
    // The design font goes through uc::screenFont before being set on the widget.
    if (const auto font = designFont(d)) w->setFont(uc::screenFont(font->toQFont()));
    QPalette pal = w->palette();
    bool changed = false;
    if (d.contains(u"foreColor")) {
        const QColor c = colorFromOle(oleColorOf(d.value(u"foreColor"), 0x80000012));
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) pal.setColor(role, c);
        changed = true;
    }
    if (d.contains(u"backColor")) {
        const QColor c = colorFromOle(oleColorOf(d.value(u"backColor"), 0x8000000F));
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) pal.setColor(role, c);
        // A back colour also turns on background filling, since otherwise the widget may not paint
        // its Window role.
        w->setAutoFillBackground(true);
        changed = true;
    }
    // The palette is written only when a colour was given, so a design with none leaves the
    // widget's palette alone.
    if (changed) w->setPalette(pal);
}

void setRoleColor(QWidget* w, std::initializer_list<QPalette::ColorRole> roles, uint32_t ole, bool fill)
{
    QPalette pal = w->palette();
    for (auto r : roles) pal.setColor(r, colorFromOle(ole));
    w->setPalette(pal);
    if (fill) w->setAutoFillBackground(true);
}

}  // namespace talvex::forms
