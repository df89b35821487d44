// Forms: the program-wide default instance of each form class, and the loaded forms (the Forms
// collection) in load order.
#pragma once

#include "Form.h"

#include <QStringView>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace talvex::forms {

class Forms {
public:
    // The default instance, loaded: touching a form loads it.
    template <class T>
    static T& get()
    {
        T& f = instance<T>();
        f.Load();
        return f;
    }
    // The default instance without loading it.
    template <class T>
    static T& instance()
    {
        auto& slot = instances()[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }
    template <class T>
    static bool isLoaded()
    {
        const auto it = instances().find(std::type_index(typeid(T)));
        return it != instances().end() && it->second->isLoaded();
    }
    // Unloads the default instance when it is loaded; never loads it.
    template <class T>
    static bool unload()
    {
        const auto it = instances().find(std::type_index(typeid(T)));
        return it == instances().end() || it->second->Unload();
    }

    static const std::vector<Form*>& loaded();
    static Form* find(QStringView name);  // a loaded form by name
    static Form* active();                // the loaded form whose window is active (null when none)
    // Unloads every loaded form (the end of the program, and between tests).
    static void unloadAll();
    // Releases what unloaded forms left behind once no handler runs.
    static void collectGarbage();

private:
    static std::unordered_map<std::type_index, std::unique_ptr<Form>>& instances();
};

}  // namespace talvex::forms
