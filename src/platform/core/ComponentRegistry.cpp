/*
 * Keeps two maps: names to factories, for creating components, and types back to names, for
 * Component::TypeName. Looking up an unknown name or type gives an empty result, not an error.
 */
#include "platform/core/ComponentRegistry.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace platform {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::AddType(std::string name, std::type_index type, Factory factory) {
    // The name is copied here because the next line moves it away. Adding a known name or type
    // again replaces its entry.
    byType_.insert_or_assign(type, name);
    byName_.insert_or_assign(std::move(name), Entry{std::move(factory), type});
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.factory();
}

bool ComponentRegistry::Has(std::string_view name) const {
    return byName_.count(std::string(name)) != 0;
}

std::string_view ComponentRegistry::NameOf(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? std::string_view{} : std::string_view(it->second);
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : byName_) names.push_back(name);
    // The hash map has no useful order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace platform
