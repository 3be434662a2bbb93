// The crew panel: looks a crew name up on the score server, joins an existing crew, creates
// a new one or leaves the current one ("Tiimi"), and colours the crew name field (the input
// field tagged "ajoporukka") to show how it went. Its operations are bound to the panel's
// controls. Beside the colour, a label says in words what came of each action.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "online/CrewOutcome.h"
#include "platform/core/Component.h"

namespace platform {
class InputField;
class Text;
}  // namespace platform

namespace online {

class HaeJaLisaaAjoporukka : public platform::Component {
public:
    static constexpr glm::vec4 WHITE{1, 1, 1, 1};
    static constexpr glm::vec4 GREEN{0, 1, 0, 1};
    static constexpr glm::vec4 RED{1, 0, 0, 1};

    void Start() override;
    void Reflect(platform::Reflector& r) override;

    // Opens the panel: a white field showing the crew, empty for the public crew.
    void Alustus();
    // Looks up the field's name, then joins it (justSearch) or creates it.
    void SearchPorukka(bool justSearch);
    // Colours the field from the last lookup.
    void OnkoJoOlemassa(bool justSearch);
    // Back to the public crew.
    void PoistuPorukasta();

    static std::string Summailee(std::string_view pokkura);

    // Raised by every successful lookup or create, lowered by a failed create.
    static bool kantaOK() { return kantaanMeniOk; }
    static void SetKantaOK(bool value) { kantaanMeniOk = value; }

    // What came of the last action, in words; optional.
    platform::Handle<platform::Text> outcomeText;
    CrewOutcome outcome() const { return outcome_; }

    std::string haeAjoporukkaURL;
    std::string lisaaAjoporukkaURL;
    // The crew of the last lookup exists, as far as this panel knows.
    bool onkoAjoporukkaJoOlemassa = false;

private:
    platform::Routine HaePorukka(std::string name, bool justSearch);
    platform::Routine LisaaPorukka(std::string name);
    // The field tagged "ajoporukka"; nullptr (and an error logged) when the scene has none.
    platform::InputField* Field();
    void Show(CrewOutcome outcome);

    std::string paskahousu;  // the hash secret: kept out of Reflect, so no dump shows it
    platform::Handle<platform::InputField> field_;
    CrewOutcome outcome_ = CrewOutcome::None;
    static inline bool kantaanMeniOk = false;
};

}  // namespace online
