/*
 * Looks up, joins, creates and leaves crews for the panel, and puts the result in the saved crew,
 * the label and the field's colour. SearchPorukka starts HaePorukka, which waits for the lookup's
 * answer and then joins the crew, hands over to LisaaPorukka or only reports. The finding and
 * kantaanMeniOk stay set between actions, so an unanswered lookup still acts on earlier results.
 * Both routines load the server settings again, so they do not depend on Start having succeeded.
 */
#include "online/HaeJaLisaaAjoporukka.h"

#include "online/ScoreServer.h"
#include "online/protocol/CrewLookup.h"
#include "online/protocol/Requests.h"
#include "online/protocol/Summailee.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace online {
namespace {

using savedstate::SPrefs;
namespace keys = savedstate::keys;
namespace protocol = online::protocol;

constexpr std::string_view CREW_ERROR = "There was an error getting the ajoporukka: ";
constexpr std::string_view FIELD_TAG = "ajoporukka";
// A free name turns the field red instead of green once this many crews were created. No
// operation raises the count; the create goes ahead either way.
constexpr int CREATED_CREWS_SHOWN_RED = 10;

void LogFailure(std::string_view error) {
    platform::Log(std::string(CREW_ERROR) + std::string(error));
}

// An answer with an error status was refused; no answer at all means unreachable.
bool Refused(const platform::HttpRequest& request) { return request.status() != 0; }

}  // namespace

void HaeJaLisaaAjoporukka::Start() {
    std::string error;
    // When the settings do not load, the URLs stay as they were and nothing is logged; each
    // routine loads them again and logs a failure itself.
    if (const auto server = LoadScoreServer(engine(), error)) {
        paskahousu = server->secret;
        haeAjoporukkaURL = server->baseUrl + std::string(protocol::LOOK_UP_CREW_PATH) + "?";
        lisaaAjoporukkaURL = server->baseUrl + std::string(protocol::CREATE_CREW_PATH) + "?";
    }
}

void HaeJaLisaaAjoporukka::Reflect(platform::Reflector& r) {
    r.Field("haeAjoporukkaURL", haeAjoporukkaURL);
    r.Field("lisaaAjoporukkaURL", lisaaAjoporukkaURL);
    r.Field("onkoAjoporukkaJoOlemassa", onkoAjoporukkaJoOlemassa);
    r.Field("outcomeText", outcomeText);
    r.Operation("Alustus", [this] { Alustus(); });
    r.Operation("SearchPorukka", [this](bool justSearch) { SearchPorukka(justSearch); });
    r.Operation("PoistuPorukasta", [this] { PoistuPorukasta(); });
}

platform::InputField* HaeJaLisaaAjoporukka::Field() {
    // The field is looked up by tag once and kept until its object is destroyed; a failed search
    // is not remembered, so the next call tries again.
    if (!field_ || field_->object().destroyed()) {
        platform::Object* tagged = FindWithTag(FIELD_TAG);
        field_ = tagged != nullptr ? tagged->GetComponent<platform::InputField>() : nullptr;
        if (field_ == nullptr) {
            platform::LogError("HaeJaLisaaAjoporukka: no input field tagged \"ajoporukka\"");
        }
    }
    return field_;
}

void HaeJaLisaaAjoporukka::Show(CrewOutcome outcome) {
    outcome_ = outcome;
    if (outcomeText) outcomeText->text = std::string(CrewOutcomeText(outcome));
}

void HaeJaLisaaAjoporukka::Alustus() {
    Show(CrewOutcome::None);
    platform::InputField* field = Field();
    if (field == nullptr) return;
    field->normalColor = WHITE;
    const std::string crew = SPrefs::GetString(keys::Tiimi);
    field->SetText(crew == protocol::DEFAULT_CREW ? "" : crew);
}

void HaeJaLisaaAjoporukka::SearchPorukka(bool justSearch) {
    platform::InputField* field = Field();
    if (field == nullptr) return;
    // The text is copied into the routine, so typing during the request does not change the name
    // being joined or created.
    StartRoutine("HaePorukka", HaePorukka(field->text(), justSearch));
}

void HaeJaLisaaAjoporukka::PoistuPorukasta() {
    if (platform::InputField* field = Field()) {
        field->normalColor = WHITE;
        field->SetText("");
    }
    SPrefs::SetString(keys::Tiimi, protocol::DEFAULT_CREW);
    Show(CrewOutcome::Left);
}

void HaeJaLisaaAjoporukka::OnkoJoOlemassa(bool justSearch) {
    platform::InputField* field = Field();
    if (field == nullptr) return;
    if (justSearch) {
        field->normalColor = GREEN;
    } else if (onkoAjoporukkaJoOlemassa) {
        field->normalColor = RED;
    } else {
        field->normalColor =
            SPrefs::GetInt(keys::PorukkaLuotu) >= CREATED_CREWS_SHOWN_RED ? RED : GREEN;
    }
}

std::string HaeJaLisaaAjoporukka::Summailee(std::string_view pokkura) {
    return protocol::Summailee(pokkura);
}

platform::Routine HaeJaLisaaAjoporukka::HaePorukka(std::string name, bool justSearch) {
    std::string error;
    // Also the result when the server settings do not load and no request is made.
    CrewOutcome failure = CrewOutcome::Unreachable;
    bool answered = false;
    const std::optional<ScoreServer> server = LoadScoreServer(engine(), error);
    if (server) {
        paskahousu = server->secret;
        haeAjoporukkaURL = server->baseUrl + std::string(protocol::LOOK_UP_CREW_PATH) + "?";
        const auto request = server->Get(protocol::LookUpCrewTarget(name, paskahousu));
        co_await *request;
        if (request->failed()) {
            error = request->error();
            if (Refused(*request)) failure = CrewOutcome::Refused;
        } else {
            answered = true;
            kantaanMeniOk = true;
            onkoAjoporukkaJoOlemassa = protocol::CrewLookupFound(request->text(), name);
        }
    }
    if (!error.empty()) LogFailure(error);
    // Without an answer the last lookup's finding stands, whichever name it was about.

    if (onkoAjoporukkaJoOlemassa && justSearch) {
        // An example without an answer: a lookup found crew A, then B is asked for with the
        // network down. The finding is still true, so B is saved and JoinedUnchecked is shown.
        SPrefs::SetString(keys::Tiimi, name);
        Show(answered ? CrewOutcome::Joined : CrewOutcome::JoinedUnchecked);
    } else if (!onkoAjoporukkaJoOlemassa && !justSearch) {
        // The create's request goes out now; its answer is not waited for, and says how
        // it went when it comes.
        Show(CrewOutcome::Creating);
        // Creating has to be shown before this: the routine runs up to its first wait at once, so
        // without server settings it has already shown its own result and lowered kantaanMeniOk
        // when this returns.
        StartRoutine("LisaaPorukka", LisaaPorukka(name));
        // An answered lookup has raised the flag, so the new crew is saved while its create is
        // still under way. With the flag down the old crew is kept.
        if (kantaanMeniOk) SPrefs::SetString(keys::Tiimi, name);
    } else if (justSearch) {
        Show(answered ? CrewOutcome::NotFound : failure);
    } else {
        // Reached when the name to create is in use. Without an answer that finding is an old one,
        // so the failure is shown instead of Taken.
        Show(answered ? CrewOutcome::Taken : failure);
    }
    OnkoJoOlemassa(justSearch);
}

platform::Routine HaeJaLisaaAjoporukka::LisaaPorukka(std::string name) {
    std::string error;
    CrewOutcome result = CrewOutcome::CreateUnreachable;
    const std::optional<ScoreServer> server = LoadScoreServer(engine(), error);
    if (server) {
        paskahousu = server->secret;
        lisaaAjoporukkaURL = server->baseUrl + std::string(protocol::CREATE_CREW_PATH) + "?";
        const auto request = server->Get(protocol::CreateCrewTarget(name, paskahousu));
        co_await *request;
        // An accepted create's answer carries nothing; a refusal comes as an error status.
        if (request->failed()) {
            error = request->error();
            if (Refused(*request)) result = CrewOutcome::CreateRefused;
        } else {
            // The saved crew is read again because the player may have left or changed crew during
            // the wait, or the new one was not saved at all.
            result = SPrefs::GetString(keys::Tiimi) == name ? CrewOutcome::Created
                                                             : CrewOutcome::CreatedNotJoined;
        }
    }
    // Unlike a failed lookup, a failed create lowers the flag, which keeps later creates from
    // saving their crew until it is raised again.
    kantaanMeniOk = error.empty();
    if (!error.empty()) LogFailure(error);
    Show(result);
}

}  // namespace online
