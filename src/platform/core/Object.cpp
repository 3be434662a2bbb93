/*
 * Carries out an object's life: attaching and waking components, passing activity down the
 * hierarchy, and delivering messages. SetActive and a change of parent both end in RefreshActive,
 * which works out the new state, updates the components and goes on to the children.
 */
#include "platform/core/Object.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace platform {

Object::Object(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(&engine), transform_(*this) {}

// Runs before the members are destroyed, so handles to this object already read null while its
// components go.
Object::~Object() { EndLife(life_); }

Component* Object::Attach(std::unique_ptr<Component> c, bool wake) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    engine_->OnComponentAttached(raw);
    // Otherwise Awake is left to a later Wake, which picks up every component not yet awoken.
    if (wake && awake_ && activeInHierarchy_) {
        raw->awoken_ = true;
        raw->Awake();
        raw->RefreshEnabledState();
    }
    return raw;
}

void Object::Wake() {
    if (!activeInHierarchy_) return;
    awake_ = true;
    // Awake of every component first, so OnEnable can rely on its neighbours being set up.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->awoken_) {
            // Marked before the call, so a Wake nested inside Awake does not run it twice. The
            // loop goes by index because Awake may attach components and move the list.
            c->awoken_ = true;
            c->Awake();
        }
    }
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshEnabledState();
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* p = transform_.parent();
    // A root counts as having an active parent. Under an inactive parent, switching this on
    // changes only activeSelf_.
    RefreshActive(p ? p->object().activeInHierarchy_ : true);
}

void Object::OnParentChanged() {
    const Transform* p = transform_.parent();
    RefreshActive(p ? p->object().activeInHierarchy_ : true);
}

void Object::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (now) {
            Wake();
        }
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            c->RefreshEnabledState();
            // Comes after the refresh, so routines started during it are stopped too; nothing here
            // restarts them on reactivation.
            if (!now) engine_->routines().StopAll(c);
        }
    }
    // Each child combines this with its own activeSelf_, so one switched off by itself stays off
    // when its parent returns.
    for (Transform* child : transform_.children()) child->object().RefreshActive(now);
}

void Object::DontDestroyOnLoad() {
    kept_ = true;
    // Marks only the children present now; one added later is not marked by this call.
    for (Transform* child : transform_.children()) child->object().DontDestroyOnLoad();
}

bool Object::SendMessage(std::string_view operation) {
    bool found = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        // Uses |= and not ||, so a component that answers does not keep the later ones from being
        // called.
        found |= CallOperation(*components_[i], operation, {});
    }
    return found;
}

void Object::SendMessage(std::string_view message, Collider2D& other) {
    using Hook = void (Component::*)(Collider2D&);
    Hook hook = nullptr;
    if (message == "OnTriggerEnter2D") hook = &Component::OnTriggerEnter2D;
    if (message == "OnTriggerStay2D") hook = &Component::OnTriggerStay2D;
    if (message == "OnTriggerExit2D") hook = &Component::OnTriggerExit2D;
    if (!hook) {
        // Any other message goes out without the collider.
        SendMessage(message);
        return;
    }
    // A receiver may add components; those wait for the next message.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i].get();
        // Checked just before each call, as an earlier receiver may have disabled this one.
        if (c->isActiveAndEnabled()) (c->*hook)(other);
    }
}

std::string Object::Path() const {
    std::string path = name;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) {
        path = t->object().name + "/" + path;
    }
    return path;
}

}  // namespace platform
