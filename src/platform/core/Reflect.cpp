/*
 * Finds and calls component operations by name at run time. Nothing is cached: each lookup runs
 * the component's Reflect with a visitor that ignores fields and compares operation names.
 * Callback::Invoke picks the components to try on its target, and CallOperation fits the argument
 * to the operation's parameter type.
 */
#include "platform/core/Reflect.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace platform {

Component* FindComponentByTypeName(const Object& object, std::string_view typeName) {
    for (const auto& c : object.components()) {
        if (c->TypeName() == typeName) return c.get();
    }
    return nullptr;
}

namespace {

// Looks for one operation by name; calls it when an argument is given.
class OperationFinder : public Reflector {
public:
    OperationFinder(std::string_view name, const Callback::Arg* arg) : name_(name), arg_(arg) {}
    void Visit(std::string_view, FieldRef) override {}
    // The match is called from inside Reflect, which then carries on with its remaining entries;
    // found_ makes those no-ops, so of two operations with one name only the first declared can
    // run.
    void VisitOperation(std::string_view name, const OperationRef& op) override {
        if (found_ || name != name_) return;
        found_ = true;
        // Without an argument pointer this is a pure lookup, as HasOperation needs.
        if (!arg_) return;
        called_ = std::visit(
            [this](const auto& f) -> bool {
                using F = std::decay_t<decltype(f)>;
                // An operation without parameters accepts whatever argument comes and drops it.
                if constexpr (std::is_same_v<F, std::function<void()>>) {
                    f();
                    return true;
                } else if constexpr (std::is_same_v<F, std::function<void(int)>>) {
                    if (auto* v = std::get_if<int>(arg_)) return f(*v), true;
                    // Int and float convert into each other, truncating toward zero: 2.9 arrives
                    // as 2. Bool and string need an exact match.
                    if (auto* v = std::get_if<float>(arg_)) return f(static_cast<int>(*v)), true;
                    return false;
                } else if constexpr (std::is_same_v<F, std::function<void(float)>>) {
                    if (auto* v = std::get_if<float>(arg_)) return f(*v), true;
                    if (auto* v = std::get_if<int>(arg_)) return f(static_cast<float>(*v)), true;
                    return false;
                } else if constexpr (std::is_same_v<F, std::function<void(bool)>>) {
                    if (auto* v = std::get_if<bool>(arg_)) return f(*v), true;
                    return false;
                } else {
                    if (auto* v = std::get_if<std::string>(arg_)) return f(*v), true;
                    return false;
                }
            },
            op);
    }
    bool found() const { return found_; }
    bool called() const { return called_; }

private:
    std::string_view name_;
    const Callback::Arg* arg_;
    bool found_ = false;
    bool called_ = false;
};

}  // namespace

bool HasOperation(Component& component, std::string_view operation) {
    OperationFinder finder(operation, nullptr);
    component.Reflect(finder);
    return finder.found();
}

bool CallOperation(Component& component, std::string_view operation, const Callback::Arg& arg) {
    OperationFinder finder(operation, &arg);
    component.Reflect(finder);
    if (finder.found() && !finder.called()) {
        LogWarning(std::string(component.TypeName()) + "." + std::string(operation) +
                   ": the argument does not fit");
    }
    return finder.called();
}

bool Callback::Invoke(const Arg& dynamic) const {
    if (!target) return false;
    // The fixed argument wins over the dynamic one, so a slider bound with a fixed 3 passes 3
    // wherever it stands.
    const Arg& a = std::holds_alternative<std::monostate>(arg) ? dynamic : arg;
    bool called = false;
    for (size_t i = 0; i < target->components().size(); ++i) {
        Component& c = *target->components()[i];
        // With no component named, each is tried in order until one takes the call; one whose
        // parameter doesn't fit is passed over.
        if (!component.empty() && c.TypeName() != component) continue;
        if (CallOperation(c, operation, a)) {
            called = true;
            break;
        }
    }
    // A misfit argument therefore logs twice: in CallOperation, and here if no later component
    // took the call.
    if (!called) LogWarning(target->Path() + ": no operation " + operation + " to call");
    return called;
}

}  // namespace platform
