// The test control's members and behaviour.
#include "ProbeControl.h"

#include "com/ClassRegistry.h"
#include "com/ServerModule.h"

#include <QWidget>

namespace talvex::forms::testing {

namespace {
// DispIds of the probe's properties and method, as listed in dispatch() and switched on in
// invoke().
constexpr com::DispId kCaption = 1, kText = 2, kXFocus = 3, kTag = 4, kEnabled = 5;

const com::TypeInfo& eventInfo()
{
    static const com::TypeInfo info(
        QStringLiteral("ProbeEvents"), QUuid(),
        {{com::dispid::Click, QStringLiteral("Click"), com::Method, {}, com::VarType::Empty},
         {com::dispid::KeyPress,
          QStringLiteral("KeyPress"),
          com::Method,
          {{QStringLiteral("KeyAscii"), com::VarType::Integer, true, false}},
          com::VarType::Empty}});
    return info;
}

const com::TypeInfo& dispatch()
{
    static const com::TypeInfo info(
        QStringLiteral("Probe"), QUuid(),
        {{kCaption, QStringLiteral("Caption"), com::PropertyGet | com::PropertyPut, {}, com::VarType::String},
         {kText, QStringLiteral("Text"), com::PropertyGet | com::PropertyPut, {}, com::VarType::String},
         {kXFocus, QStringLiteral("XFocus"), com::Method, {}, com::VarType::Empty},
         {kTag, QStringLiteral("Tag"), com::PropertyGet | com::PropertyPut, {}, com::VarType::String},
         {kEnabled, QStringLiteral("Enabled"), com::PropertyGet | com::PropertyPut, {}, com::VarType::Boolean}});
    return info;
}

const com::ClassInfo& classInfo()
{
    static const com::ClassInfo info{QUuid("{5b0c1b8e-3f0e-4c56-9a55-2f1f3e7d0a01}"), QString::fromLatin1(kProbeProgId),
                                     &dispatch(), &eventInfo()};
    return info;
}
}  // namespace

// The event type info handed to the base is the one raiseEvent dispatches Click and KeyPress
// through.
ProbeControl::ProbeControl() : uc::UserControl(&eventInfo()) {}

// The factory is a function-local static, and the done flag keeps repeat calls from adding it to
// the registry again.
void ProbeControl::registerClass()
{
    static com::SimpleFactory<ProbeControl> factory(classInfo());
    static bool done = false;
    if (!done) com::ClassRegistry::instance().addInProcess(&factory);
    done = true;
}

const com::TypeInfo& ProbeControl::typeInfo() const { return dispatch(); }

com::Variant ProbeControl::invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args)
{
    // PropertyPutRef counts as a put too, so a Set assignment stores the value like a plain Let.
    const bool put = kind & (com::PropertyPut | com::PropertyPutRef);
    switch (id) {
    case kCaption:
        // Sets the caption, reports the change under "Caption" and refreshes so Paint redraws with
        // the new caption; Text, by contrast, changes without notice or repaint.
        if (put) caption = args.back().toString(), PropertyChanged("Caption"), Refresh();
        return put ? com::Variant() : com::Variant(caption);
    case kText:
        if (put) text = args.back().toString();
        return put ? com::Variant() : com::Variant(text);
    case kTag:
        // Writes the control's own Tag. Per the header, a script reaching Tag normally meets the
        // extender's Tag first.
        if (put) ownTag = args.back().toString();
        return put ? com::Variant() : com::Variant(ownTag);
    case kEnabled:
        if (put) setEnabled(args.back().toBool()), PropertyChanged("Enabled");
        return put ? com::Variant() : com::Variant(Enabled());
    case kXFocus:
        // Counted so tests can check how many times XFocus reached the control before it moves
        // focus to itself.
        ++xfocusCalls;
        SetFocus();
        return {};
    // Event DispIds and any unknown id end here.
    default: com::raiseNotSupported();
    }
}

void ProbeControl::UserControl_InitProperties()
{
    caption = QStringLiteral("Probe");
    // The value reads as 0x00BBGGRR, so red and green are full; RenderTest checks this surface as
    // yellow.
    setBackColor(0x00FFFF);  // yellow
}

void ProbeControl::UserControl_ReadProperties(const com::PropertyBag& bag)
{
    // Both defaults match a fresh control's, so a bag lacking either entry gives "Probe" and
    // enabled.
    caption = bag.read(u"Caption", QStringLiteral("Probe")).toString();
    setEnabled(bag.read(u"Enabled", true).toBool());
    setBackColor(0x00FFFF);
    // Read after the control's own colour is set, so it records the container's ambient colour and
    // not the probe's.
    ambientBack = Ambient().BackColor();
    // With "v" as the access key, a matching key press reaches UserControl_AccessKeyPress, which
    // counts it in accessKeys.
    setAccessKeys(QStringLiteral("v"));
}

void ProbeControl::UserControl_KeyPress(int16_t& keyAscii)
{
    // The key travels in a Variant vector so a handler can change it in place, as with a
    // by-reference argument.
    std::vector<com::Variant> args{com::Variant::integer(keyAscii)};
    raiseEvent(com::dispid::KeyPress, args);
    // The handler's value is read back and returned through keyAscii; a handler that sets 0
    // cancels the key, so nothing is appended.
    keyAscii = args[0].toInteger();
    if (keyAscii != 0) text += QChar(keyAscii);
}

void ProbeControl::UserControl_Click() { raiseEvent(com::dispid::Click); }

void ProbeControl::UserControl_Paint()
{
    // Clears first so each repaint prints one "caption: text" line, not one on top of the last.
    Cls();
    Print(caption + QStringLiteral(": ") + text);
}

}  // namespace talvex::forms::testing
