// Forms: the default instance of each form class, the loaded forms, and the active form.
#include "Forms.h"

#include "DeferredDeletion.h"

#include <algorithm>

namespace talvex::forms {

std::unordered_map<std::type_index, std::unique_ptr<Form>>& Forms::instances()
{
    // Never destroyed: the forms' windows must not outlive the application object.
    static auto* map = new std::unordered_map<std::type_index, std::unique_ptr<Form>>;
    return *map;
}

const std::vector<Form*>& Forms::loaded() { return Form::loadedList(); }

Form* Forms::find(QStringView name)
{
    for (Form* f : loaded())
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

void Forms::unloadAll()
{
    // Children of the MDI frame first, the frame last; cancelling handlers are overruled.
    auto list = loaded();
    std::stable_partition(list.begin(), list.end(), [](Form* f) { return f->kind() != FormKind::MdiFrame; });
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->Unload();
    collectGarbage();
}

void Forms::collectGarbage() { DeferredDeletion::collect(); }

Form* Forms::active()
{
    for (Form* f : loaded())
        if (f->isActiveWindow()) return f;
    return nullptr;
}

}  // namespace talvex::forms
