#include "ButtonIdentity.h"

#include <QUuid>

namespace talvex::pack {

namespace {

constexpr const char* kNames[buttonPropCount] = {
    "Caption",         "Enabled",      "Font",           "ForeColor",        "BackColor",      "FocusedFRColor",
    "FocusedBKColor",  "LightColorIn", "ShadowColorIn",  "LightColorOut",    "ShadowColorOut", "Picture",
    "DisabledPicture", "DownPicture",  "FocusedPicture", "PictSize",         "PictPosition",   "Margin",
    "Distance",        "hwnd",         "FocusedBold",    "FocusedUnderline", "ActiveBorder",   "Style",
    "AutoSize",
};

com::VarType typeOf(ButtonProp p)
{
    switch (p) {
    case ButtonProp::Caption: return com::VarType::String;
    case ButtonProp::Enabled:
    case ButtonProp::FocusedBold:
    case ButtonProp::FocusedUnderline:
    case ButtonProp::ActiveBorder:
    case ButtonProp::AutoSize: return com::VarType::Boolean;
    case ButtonProp::Font:
    case ButtonProp::Picture:
    case ButtonProp::DisabledPicture:
    case ButtonProp::DownPicture:
    case ButtonProp::FocusedPicture: return com::VarType::Object;
    case ButtonProp::PictSize:
    case ButtonProp::PictPosition:
    case ButtonProp::Margin:
    case ButtonProp::Distance:
    case ButtonProp::Style: return com::VarType::Integer;
    default: return com::VarType::Long;
    }
}

std::vector<com::MemberInfo> members(com::DispId first, bool autoSize, bool xfocus)
{
    std::vector<com::MemberInfo> m;
    const int count = autoSize ? buttonPropCount : buttonPropCount - 1;
    for (int i = 0; i < count; ++i) {
        const auto p = static_cast<ButtonProp>(i);
        com::MemberInfo info;
        info.id = first - i;
        info.name = QString::fromLatin1(kNames[i]);
        info.result = typeOf(p);
        if (p == ButtonProp::Hwnd) info.kinds = com::PropertyGet;
        else if (info.result == com::VarType::Object)
            info.kinds = com::PropertyGet | com::PropertyPut | com::PropertyPutRef;
        else info.kinds = com::PropertyGet | com::PropertyPut;
        m.push_back(info);
    }
    if (xfocus) m.push_back({xfocusId, QStringLiteral("XFocus"), com::Method, {}, com::VarType::Empty});
    return m;
}

const com::TypeInfo& buttonEvents(const QString& name, const QUuid& iid)
{
    // One table per name; both buttons raise the same three events.
    static std::map<QString, std::unique_ptr<com::TypeInfo>> tables;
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

const char* buttonPropName(ButtonProp p) { return kNames[static_cast<int>(p)]; }

QStringList ButtonIdentity::bagKeys() const
{
    QStringList keys{"Caption",          "Enabled",        "Font",           "ForeColor",
                     "BackColor",        "FocusedFRColor", "FocusedBKColor", "LightColorIn",
                     "LightColorOut",    "ShadowColorIn",  "ShadowColorOut", "Picture",
                     "DisabledPicture",  "DownPicture",    "FocusedPicture", "PictPosition",
                     "PictSize",         "Margin",         "Distance",       "FocusedBold",
                     "FocusedUnderline", "ActiveBorder",   "Style"};
    if (hasAutoSize) keys << QStringLiteral("AutoSize");
    return keys;
}

const ButtonIdentity& toolbarButtonIdentity()
{
    static const com::TypeInfo dispatch(QStringLiteral("_TovanTBButton"),
                                        QUuid(QStringLiteral("{7546F563-AE1B-11D2-87F5-444553540000}")),
                                        members(0x68030018, true, false));
    static const ButtonIdentity id{{QUuid(QStringLiteral("{7546F564-AE1B-11D2-87F5-444553540000}")),
                                    QStringLiteral("TovanControlsLight.TovanTBButton"), &dispatch,
                                    &buttonEvents(QStringLiteral("__TovanTBButton"),
                                                  QUuid(QStringLiteral("{7546F565-AE1B-11D2-87F5-444553540000}")))},
                                   0x68030018,
                                   true,
                                   false};
    return id;
}

const ButtonIdentity& commandButtonIdentity()
{
    // The dispatch and event interface ids sit beside the class id, as the toolbar button's do.
    static const com::TypeInfo dispatch(QStringLiteral("_TovanActiveCommand"),
                                        QUuid(QStringLiteral("{7546F55D-AE1B-11D2-87F5-444553540000}")),
                                        members(0x68030017, false, true));
    static const ButtonIdentity id{{QUuid(QStringLiteral("{7546F55E-AE1B-11D2-87F5-444553540000}")),
                                    QStringLiteral("TovanControlsLight.TovanActiveCommand"), &dispatch,
                                    &buttonEvents(QStringLiteral("__TovanActiveCommand"),
                                                  QUuid(QStringLiteral("{7546F55F-AE1B-11D2-87F5-444553540000}")))},
                                   0x68030017,
                                   false,
                                   true};
    return id;
}

}  // namespace talvex::pack
