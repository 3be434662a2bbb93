// Component types by the names scene files use.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

// Creates components by name and names them by type, through one shared instance. Add wraps a type
// in a factory that also sets the hook mask, and Create runs that factory.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& Instance();

    template <class T>
    void Add(std::string name) {
        // The mask is worked out here, where T is known: a type that overrides only Update gets 2
        // and so joins only the engine's update list.
        AddType(std::move(name), typeid(T), [] {
            auto c = std::make_unique<T>();
            c->SetHooks(Component::HooksOf<T>());
            return std::unique_ptr<Component>(std::move(c));
        });
    }
    void AddType(std::string name, std::type_index type, Factory factory);

    // nullptr when the name is unknown.
    std::unique_ptr<Component> Create(std::string_view name) const;
    bool Has(std::string_view name) const;
    // The view points into the registry's own string; it is empty for an unknown type.
    std::string_view NameOf(std::type_index type) const;
    std::vector<std::string> Names() const;

private:
    struct Entry {
        Factory factory;
        std::type_index type;
    };
    std::unordered_map<std::string, Entry> byName_;
    std::unordered_map<std::type_index, std::string> byType_;
};

}  // namespace platform
