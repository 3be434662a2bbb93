// A component that writes each hook it receives into a shared journal, for order tests.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace coretest {

// A static inside an inline function, so all source files that include this header share one
// journal. Entries pile up across engines and tests until someone clears it.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Probe : public platform::Component {
public:
    // Read each time a hook runs, so a new label marks later entries only.
    std::string label = "probe";
    Probe* partner = nullptr;
    int calls = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Reflect(platform::Reflector& r) override {
        r.Field("label", label);
        r.Field("partner", partner);
        // The operations capture this, so they may be called only while the probe lives. Ping
        // counts and writes an entry; Add changes the count silently.
        r.Operation("Ping", [this] { ++calls; Note("Ping"); });
        r.Operation("Add", [this](int v) { calls += v; });
    }

private:
    void Note(const char* hook) { Journal().push_back(label + "." + hook); }
};

}  // namespace coretest
