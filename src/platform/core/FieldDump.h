// Every field of a component as JSON, references as object paths: the debug dump, and what
// tests and the headless runner print.
#pragma once

#include <nlohmann/json.hpp>

namespace platform {

class Component;
class Object;

nlohmann::json DumpFields(Component& component);
// The object, its components' fields and its children.
nlohmann::json DumpObject(Object& object);

}  // namespace platform
