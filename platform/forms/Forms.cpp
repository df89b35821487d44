// Forms: the default instance of each form class, the loaded forms, and the active form.
#include "Form.h"

#include <algorithm>

namespace talvex::forms {

std::unordered_map<std::type_index, std::unique_ptr<Form>>& Forms::instances()
{
    // Never destroyed: the forms' windows must not outlive the application object.
    static auto* map = new std::unordered_map<std::type_index, std::unique_ptr<Form>>;
    return *map;
}

std::vector<Form*>& Forms::loadedList()
{
    static auto* list = new std::vector<Form*>;
    return *list;
}

const std::vector<Form*>& Forms::loaded() { return loadedList(); }

Form* Forms::find(QStringView name)
{
    for (Form* f : loadedList())
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

void Forms::unloadAll()
{
    // Children of the MDI frame first, the frame last; cancelling handlers are overruled.
    auto list = loadedList();
    std::stable_partition(list.begin(), list.end(), [](Form* f) { return f->kind() != FormKind::MdiFrame; });
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->Unload();
    collectGarbage();
}

Form* Screen::ActiveForm()
{
    for (Form* f : Forms::loaded())
        if (f->isActiveWindow()) return f;
    return nullptr;
}

}  // namespace talvex::forms
