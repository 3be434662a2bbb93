// What the physics tests share: an engine with a physics world over the test data folder,
// stepping one fixed step at a time, and a component that notes the reports it receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RegisterPhysicsComponents.h"

namespace physicstest {

constexpr double kStep = 1.0 / 240.0;

// Notes every report as "<label> <hook> <other object's name>" in a journal shared by all
// listeners of a test.
class ReportListener : public platform::Component {
public:
    std::string label = "listener";
    std::vector<std::string>* journal = nullptr;
    int joints = 0;

    void Reflect(platform::Reflector& r) override { r.Field("label", label); }
    void OnTriggerEnter2D(platform::Collider2D& other) override { Note("enter", other.object()); }
    void OnTriggerStay2D(platform::Collider2D& other) override { Note("stay", other.object()); }
    void OnTriggerExit2D(platform::Collider2D& other) override { Note("exit", other.object()); }
    void OnCollisionEnter2D(const platform::Collision2D& c) override {
        Note("collision", c.gameObject());
    }
    void OnJointBreak2D(platform::Joint2D& joint) override {
        ++joints;
        Note("break", joint.object());
    }

private:
    void Note(const char* hook, const platform::Object& other) {
        if (journal) journal->push_back(label + " " + hook + " " + other.name);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::RegisterPhysicsComponents();
        platform::ComponentRegistry::Instance().Add<ReportListener>("ReportListener");
    }
    void SetUp() override {
        platform::SetAssetDir(PHYSICS_TEST_DATA);
        world = &engine.AddSystem(std::make_unique<platform::PhysicsWorld>());
    }
    void TearDown() override { platform::SetAssetDir({}); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kStep);
    }
    platform::Object& Find(const char* path) {
        platform::Object* o = engine.FindIncludingInactive(path);
        if (!o) throw std::runtime_error(std::string("no object ") + path);
        return *o;
    }
    template <class T>
    T& Get(const char* path) {
        T* c = Find(path).GetComponent<T>();
        if (!c) throw std::runtime_error(std::string("no such component on ") + path);
        return *c;
    }
    // Every listener in the scene writes to `journal`.
    void Listen() {
        for (auto* l : engine.FindObjectsOfType<ReportListener>()) l->journal = &journal;
    }

    platform::Engine engine;
    platform::PhysicsWorld* world = nullptr;
    std::vector<std::string> journal;
};

}  // namespace physicstest
