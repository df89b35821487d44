// A form's Controls collection as a component object.
#include "ControlsCollection.h"

#include "Control.h"
#include "ControlHost.h"
#include "com/RuntimeError.h"

namespace talvex::forms {

namespace {
using com::VarType;
// 0 is the default-member id and -4 the enumerator id of COM automation, which is what lets
// Controls(i) and For Each work.
enum CollectionId : com::DispId { CItem = 0, CCount = 1, CNewEnum = -4 };
}  // namespace

// Raises "object not set" once formGone has cleared the form.
ControlHost& ControlsCollection::form() const
{
    if (!form_) com::raise(com::err::ObjectNotSet);
    return *form_;
}

const com::TypeInfo& ControlsCollection::typeInfo() const
{
    static const com::TypeInfo info(QStringLiteral("Object"), QUuid(),
                                    {{.id = CItem,
                                      .name = QStringLiteral("Item"),
                                      .kinds = com::PropertyGet | com::Method,
                                      .params = {{QStringLiteral("Index"), VarType::Variant},
                                                 {QStringLiteral("Index2"), VarType::Variant, false, true}},
                                      .result = VarType::Object},
                                     {.id = CCount,
                                      .name = QStringLiteral("Count"),
                                      .kinds = com::PropertyGet,
                                      .params = {},
                                      .result = VarType::Integer},
                                     {.id = CNewEnum,
                                      .name = QStringLiteral("_NewEnum"),
                                      .kinds = com::PropertyGet,
                                      .params = {},
                                      .result = VarType::Variant}});
    return info;
}

int ControlsCollection::count() const { return int(form().loadedControls().size()); }

// A string key looks up by name, with an empty or missing index passed as -1; any other key is a
// 0-based position in load order, so Item(2) is the third loaded control and Item(-1) or
// Item(Count) raises "subscript out of range".
com::ObjectRef ControlsCollection::item(const com::Variant& key, const com::Variant& index) const
{
    const std::vector<Control*>& controls = form().loadedControls();
    if (key.isString()) {
        const int arrayIndex = index.isEmpty() || index.isMissing() ? -1 : index.toInteger();
        Control* c = form().findControl(key.toString(), arrayIndex);
        if (!c) com::raise(com::err::SubscriptOutOfRange);
        return c->face();
    }
    const int position = key.toLong();
    if (position < 0 || position >= int(controls.size())) com::raise(com::err::SubscriptOutOfRange);
    return controls[size_t(position)]->face();
}

com::Variant ControlsCollection::invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args)
{
    // Every member is read-only, so any assignment is refused before dispatch.
    if (kind & (com::PropertyPut | com::PropertyPutRef)) com::raise(com::err::ReadOnlyProperty);
    switch (id) {
    case CItem:
        // Item takes the key and an optional index, no more.
        if (args.empty() || args.size() > 2) com::raiseWrongArgumentCount();
        return item(args[0], args.size() > 1 ? args[1] : com::Variant());
    case CCount: return com::Variant::integer(int16_t(count()));
    case CNewEnum: {
        const int n = count();
        auto items = com::Array::oneDimension(VarType::Variant, 0, n - 1);
        // An integer Variant takes the positional branch of item, so the array follows load order.
        for (int i = 0; i < n; ++i) items[i] = com::Variant(item(com::Variant(i)));
        return com::Variant(std::move(items));
    }
    default: com::raiseNotSupported();
    }
}

}  // namespace talvex::forms
