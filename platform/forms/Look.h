// Looks shared by the controls: the font and colours of a design entry, colours by palette role,
// and the alignment numbers of the designs (0 left, 1 right, 2 centre).
#pragma once

#include <QJsonValue>
#include <QPalette>
#include <cstdint>
#include <initializer_list>
#include <memory>

class QJsonObject;
class QWidget;

namespace talvex::com {
class StdFont;
}

namespace talvex::forms {

// Common looks read from a design entry: "font" {"name","size","bold","italic","underline","strikethrough"},
// "foreColor", "backColor" (0x00BBGGRR numbers or "#RRGGBB").
void applyLook(QWidget* widget, const QJsonObject& design);
uint32_t oleColorOf(const QJsonValue& value, uint32_t fallback);
// The font object of a design entry's "font" ("strikethrough" too); null when it names none.
std::shared_ptr<com::StdFont> designFont(const QJsonObject& design);

// Sets the colour of the given roles; `fill` makes the widget paint its background.
void setRoleColor(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles, uint32_t ole, bool fill);

inline Qt::Alignment horizontalAlignment(int a)
{
    return a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
}
// The same, centred vertically (cells of lists and status panels).
inline Qt::Alignment alignmentOf(int a) { return horizontalAlignment(a) | Qt::AlignVCenter; }

}  // namespace talvex::forms
