/*
 * Builds the identities of the two picture buttons from constant member tables, one row per
 * property giving its dispatch id, access, value type, bag key and, for the command button, the
 * description a property browser shows. Each identity function builds its dispatch type info from
 * its rows, gets its event type info from buttonEvents, and wraps the rows in a member table. All
 * of these are function-local statics built on first call and returned by reference for the rest
 * of the program. A static_assert checks at compile time that neither table repeats a dispatch id.
 * bagOrder then takes either the whole shared save order or all of it but its last entry.
 */
#include "ButtonIdentity.h"

#include <QUuid>

namespace talvex::pack {

namespace {

using P = ButtonProp;
using com::kGet;
using com::kGetPut;
using com::kGetPutAndRef;
using com::VarType;

// clang-format off
constexpr com::MemberRow kToolbarRows[] = {
    {P::Caption, u"Caption", 0x68030018, kGetPut, VarType::String, u"Caption", {}, nullptr},
    {P::Enabled, u"Enabled", 0x68030017, kGetPut, VarType::Boolean, u"Enabled", {}, nullptr},
    {P::Font, u"Font", 0x68030016, kGetPutAndRef, com::kFont, u"Font", {}, nullptr},
    {P::ForeColor, u"ForeColor", 0x68030015, kGetPut, com::kColour, u"ForeColor", {}, nullptr},
    {P::BackColor, u"BackColor", 0x68030014, kGetPut, com::kColour, u"BackColor", {}, nullptr},
    {P::FocusedFRColor, u"FocusedFRColor", 0x68030013, kGetPut, com::kColour, u"FocusedFRColor", {}, nullptr},
    {P::FocusedBKColor, u"FocusedBKColor", 0x68030012, kGetPut, com::kColour, u"FocusedBKColor", {}, nullptr},
    {P::LightColorIn, u"LightColorIn", 0x68030011, kGetPut, com::kColour, u"LightColorIn", {}, nullptr},
    {P::ShadowColorIn, u"ShadowColorIn", 0x68030010, kGetPut, com::kColour, u"ShadowColorIn", {}, nullptr},
    {P::LightColorOut, u"LightColorOut", 0x6803000F, kGetPut, com::kColour, u"LightColorOut", {}, nullptr},
    {P::ShadowColorOut, u"ShadowColorOut", 0x6803000E, kGetPut, com::kColour, u"ShadowColorOut", {}, nullptr},
    {P::Picture, u"Picture", 0x6803000D, kGetPutAndRef, com::kPicture, u"Picture", {}, nullptr},
    {P::DisabledPicture, u"DisabledPicture", 0x6803000C, kGetPutAndRef, com::kPicture, u"DisabledPicture", {}, nullptr},
    {P::DownPicture, u"DownPicture", 0x6803000B, kGetPutAndRef, com::kPicture, u"DownPicture", {}, nullptr},
    {P::FocusedPicture, u"FocusedPicture", 0x6803000A, kGetPutAndRef, com::kPicture, u"FocusedPicture", {}, nullptr},
    {P::PictSize, u"PictSize", 0x68030009, kGetPut, VarType::Integer, u"PictSize", {}, nullptr},
    {P::PictPosition, u"PictPosition", 0x68030008, kGetPut, VarType::Integer, u"PictPosition", {}, nullptr},
    {P::Margin, u"Margin", 0x68030007, kGetPut, VarType::Integer, u"Margin", {}, nullptr},
    {P::Distance, u"Distance", 0x68030006, kGetPut, VarType::Integer, u"Distance", {}, nullptr},
    {P::Hwnd, u"hwnd", 0x68030005, kGet, VarType::Long, nullptr, {}, nullptr},
    {P::FocusedBold, u"FocusedBold", 0x68030004, kGetPut, VarType::Boolean, u"FocusedBold", {}, nullptr},
    {P::FocusedUnderline, u"FocusedUnderline", 0x68030003, kGetPut, VarType::Boolean, u"FocusedUnderline", {}, nullptr},
    {P::ActiveBorder, u"ActiveBorder", 0x68030002, kGetPut, VarType::Boolean, u"ActiveBorder", {}, nullptr},
    {P::Style, u"Style", 0x68030001, kGetPut, VarType::Integer, u"Style", {}, nullptr},
    {P::AutoSize, u"AutoSize", 0x68030000, kGetPut, VarType::Boolean, u"AutoSize", {}, nullptr},
};

// The command button has no AutoSize; its properties carry the descriptions a property browser
// shows.
constexpr com::MemberRow kCommandRows[] = {
    {P::Caption, u"Caption", 0x68030017, kGetPut, VarType::String, u"Caption", {}, u"Text displayed in the control. (Texto exibido no controle)"},
    {P::Enabled, u"Enabled", 0x68030016, kGetPut, VarType::Boolean, u"Enabled", {}, u"Enabled ou disabled the control focus. (Habilita ou desabilita o controle)"},
    {P::Font, u"Font", 0x68030015, kGetPutAndRef, com::kFont, u"Font", {}, u"Font object. (Fonte de caracteres)"},
    {P::ForeColor, u"ForeColor", 0x68030014, kGetPut, com::kColour, u"ForeColor", {}, u"Foreground color. (Cor do primeiro plano - Texto)"},
    {P::BackColor, u"BackColor", 0x68030013, kGetPut, com::kColour, u"BackColor", {}, u"Background color. (Cor do segundo plano - Fundo)"},
    {P::FocusedFRColor, u"FocusedFRColor", 0x68030012, kGetPut, com::kColour, u"FocusedFRColor", {}, u"Focused foreground color. (Cor do primeiro plano ao ser focado)"},
    {P::FocusedBKColor, u"FocusedBKColor", 0x68030011, kGetPut, com::kColour, u"FocusedBKColor", {}, u"Focused background color. (Cor do segundo plano ao ser focado)"},
    {P::LightColorIn, u"LightColorIn", 0x68030010, kGetPut, com::kColour, u"LightColorIn", {}, u"Light color in 3D effect. (Cor da luz no efeito 3D)"},
    {P::ShadowColorIn, u"ShadowColorIn", 0x6803000F, kGetPut, com::kColour, u"ShadowColorIn", {}, u"Shadow color in 3D effect. (Cor da sombra no efeito 3D)"},
    {P::LightColorOut, u"LightColorOut", 0x6803000E, kGetPut, com::kColour, u"LightColorOut", {}, u"Light color in 3D effect. (Cor da luz no efeito 3D)"},
    {P::ShadowColorOut, u"ShadowColorOut", 0x6803000D, kGetPut, com::kColour, u"ShadowColorOut", {}, u"Shadow color in 3D effect. (Cor da sombra no efeito 3D)"},
    {P::Picture, u"Picture", 0x6803000C, kGetPutAndRef, com::kPicture, u"Picture", {}, u"Default picture. (Figura padrão)"},
    {P::DisabledPicture, u"DisabledPicture", 0x6803000B, kGetPutAndRef, com::kPicture, u"DisabledPicture", {}, u"Disabled picture. (Figura que será exibida quando o controle estiver desabilitado)"},
    {P::DownPicture, u"DownPicture", 0x6803000A, kGetPutAndRef, com::kPicture, u"DownPicture", {}, u"Down picture (Figura que será exibida quando o controle estiver pressionado)"},
    {P::FocusedPicture, u"FocusedPicture", 0x68030009, kGetPutAndRef, com::kPicture, u"FocusedPicture", {}, u"Focused picture. (Figura que será exibida ao ser focado)"},
    {P::PictSize, u"PictSize", 0x68030008, kGetPut, VarType::Integer, u"PictSize", {}, u"Picture size. (Tamanho da figura)"},
    {P::PictPosition, u"PictPosition", 0x68030007, kGetPut, VarType::Integer, u"PictPosition", {}, u"Picture position. (Posição da figura)"},
    {P::Margin, u"Margin", 0x68030006, kGetPut, VarType::Integer, u"Margin", {}, u"Initial margin to draw picture or caption. (Margem inicial para desenhar a figura ou texto)"},
    {P::Distance, u"Distance", 0x68030005, kGetPut, VarType::Integer, u"Distance", {}, u"Distance between picture and caption. (Distância entre a figura e o texto)"},
    {P::Hwnd, u"hwnd", 0x68030004, kGet, VarType::Long, nullptr, {}, nullptr},
    {P::FocusedBold, u"FocusedBold", 0x68030003, kGetPut, VarType::Boolean, u"FocusedBold", {}, u"Focused font bold effect. (Deixa a fonte negritada ao ser focado)"},
    {P::FocusedUnderline, u"FocusedUnderline", 0x68030002, kGetPut, VarType::Boolean, u"FocusedUnderline", {}, u"Focused font underline effect. (Deixa a fonte sublinhada ao ser focado)"},
    {P::ActiveBorder, u"ActiveBorder", 0x68030001, kGetPut, VarType::Boolean, u"ActiveBorder", {}, u"Determines wich control is mouse sensible. (Determina se o controle é sensível ao mouse)"},
    {P::Style, u"Style", 0x68030000, kGetPut, VarType::Integer, u"Style", {}, u"Button style. (Estilo do botão)"},
    {u"XFocus", xfocusId},
};
// clang-format on

static_assert(com::idsAreUnique(kToolbarRows) && com::idsAreUnique(kCommandRows));

// Save order, which is not the dispatch order: LightColorOut comes before ShadowColorIn,
// PictPosition before PictSize, and the read-only Hwnd is absent, giving 24 entries. AutoSize must
// stay last, because bagOrder drops the final entry for a class that has no AutoSize.
constexpr ButtonProp kBagOrder[] = {
    P::Caption,          P::Enabled,        P::Font,           P::ForeColor,
    P::BackColor,        P::FocusedFRColor, P::FocusedBKColor, P::LightColorIn,
    P::LightColorOut,    P::ShadowColorIn,  P::ShadowColorOut, P::Picture,
    P::DisabledPicture,  P::DownPicture,    P::FocusedPicture, P::PictPosition,
    P::PictSize,         P::Margin,         P::Distance,       P::FocusedBold,
    P::FocusedUnderline, P::ActiveBorder,   P::Style,          P::AutoSize,
};

// Returns the event type info for a name, built on the first call with that name and kept in a
// function-local map for the program's life. A later call with the same name returns the same
// object, and its iid argument is then not used. References handed out stay valid because map
// insertions never move existing entries.
const com::TypeInfo& buttonEvents(const QString& name, const QUuid& iid)
{
    // One table per name; both buttons raise the same three events.
    static std::map<QString, std::unique_ptr<com::TypeInfo>> tables;
    // operator[] inserts an empty pointer for a name not seen before, which the test below then
    // fills.
    auto& t = tables[name];
    if (!t)
        t = std::make_unique<com::TypeInfo>(
            name, iid,
            std::vector<com::MemberInfo>{
                {buttonevent::Click, QStringLiteral("Click"), com::Method, {}, {}},
                {buttonevent::MouseEnter, QStringLiteral("MouseEnter"), com::Method, {}, {}},
                {buttonevent::MouseExit, QStringLiteral("MouseExit"), com::Method, {}, {}},
            });
    return *t;
}

}  // namespace

// Worked example: the toolbar button has hasAutoSize set and gets all 24 keys, ending with
// AutoSize. The command button gets the first 23, ending with Style.
std::span<const ButtonProp> ButtonIdentity::bagOrder() const
{
    // AutoSize, the toolbar button's alone, is saved last.
    return std::span<const ButtonProp>(kBagOrder).first(hasAutoSize ? std::size(kBagOrder) : std::size(kBagOrder) - 1);
}

// Built once on first call. The class info holds the class id, the prog-id and pointers to the
// dispatch and event type infos; those pointers stay valid because both targets are statics. The
// two flags mean AutoSize is present and XFocus is absent.
const ButtonIdentity& toolbarButtonIdentity()
{
    // The dispatch interface name carries one leading underscore; the event interface below uses
    // the same name with two.
    static const com::TypeInfo dispatch =
        com::typeInfoOf(QStringLiteral("_TovanTBButton"), u"{7546F563-AE1B-11D2-87F5-444553540000}", kToolbarRows);
    static const ButtonIdentity id{{QUuid(QStringLiteral("{7546F564-AE1B-11D2-87F5-444553540000}")),
                                    QStringLiteral("TovanControlsLight.TovanTBButton"), &dispatch,
                                    &buttonEvents(QStringLiteral("__TovanTBButton"),
                                                  QUuid(QStringLiteral("{7546F565-AE1B-11D2-87F5-444553540000}")))},
                                   com::MemberTable<ButtonProp>(kToolbarRows),
                                   true,
                                   false};
    return id;
}

// Mirrors toolbarButtonIdentity with the flags reversed: there is no AutoSize, so the bag stops at
// Style, and there is an XFocus member.
const ButtonIdentity& commandButtonIdentity()
{
    // The dispatch and event interface ids sit beside the class id, as the toolbar button's do.
    static const com::TypeInfo dispatch =
        com::typeInfoOf(QStringLiteral("_TovanActiveCommand"), u"{7546F55D-AE1B-11D2-87F5-444553540000}", kCommandRows);
    // The member table covers kCommandRows, including the XFocus row, which has no property enum
    // and uses the fixed xfocusId.
    static const ButtonIdentity id{{QUuid(QStringLiteral("{7546F55E-AE1B-11D2-87F5-444553540000}")),
                                    QStringLiteral("TovanControlsLight.TovanActiveCommand"), &dispatch,
                                    &buttonEvents(QStringLiteral("__TovanActiveCommand"),
                                                  QUuid(QStringLiteral("{7546F55F-AE1B-11D2-87F5-444553540000}")))},
                                   com::MemberTable<ButtonProp>(kCommandRows),
                                   false,
                                   true};
    return id;
}

}  // namespace talvex::pack
