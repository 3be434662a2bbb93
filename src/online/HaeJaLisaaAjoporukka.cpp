#include "online/HaeJaLisaaAjoporukka.h"

#include "online/ScoreServer.h"
#include "online/protocol/CrewLookup.h"
#include "online/protocol/Requests.h"
#include "online/protocol/Summailee.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/ui/InputField.h"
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

}  // namespace

void HaeJaLisaaAjoporukka::Start() {
    std::string error;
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
    r.Operation("Alustus", [this] { Alustus(); });
    r.Operation("SearchPorukka", [this](bool justSearch) { SearchPorukka(justSearch); });
    r.Operation("PoistuPorukasta", [this] { PoistuPorukasta(); });
}

platform::InputField* HaeJaLisaaAjoporukka::Field() {
    if (field_ == nullptr || field_->object().destroyed()) {
        platform::Object* tagged = FindWithTag(FIELD_TAG);
        field_ = tagged != nullptr ? tagged->GetComponent<platform::InputField>() : nullptr;
        if (field_ == nullptr) {
            platform::LogError("HaeJaLisaaAjoporukka: no input field tagged \"ajoporukka\"");
        }
    }
    return field_;
}

void HaeJaLisaaAjoporukka::Alustus() {
    platform::InputField* field = Field();
    if (field == nullptr) return;
    field->normalColor = WHITE;
    const std::string crew = SPrefs::GetString(keys::Tiimi);
    field->SetText(crew == protocol::DEFAULT_CREW ? "" : crew);
}

void HaeJaLisaaAjoporukka::SearchPorukka(bool justSearch) {
    platform::InputField* field = Field();
    if (field == nullptr) return;
    StartRoutine("HaePorukka", HaePorukka(field->text(), justSearch));
}

void HaeJaLisaaAjoporukka::PoistuPorukasta() {
    if (platform::InputField* field = Field()) {
        field->normalColor = WHITE;
        field->SetText("");
    }
    SPrefs::SetString(keys::Tiimi, protocol::DEFAULT_CREW);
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
    const std::optional<ScoreServer> server = LoadScoreServer(engine(), error);
    if (server) {
        paskahousu = server->secret;
        haeAjoporukkaURL = server->baseUrl + std::string(protocol::LOOK_UP_CREW_PATH) + "?";
        const auto request = server->Get(protocol::LookUpCrewTarget(name, paskahousu));
        co_await *request;
        if (request->failed()) {
            error = request->error();
        } else {
            kantaanMeniOk = true;
            answeredName_ = name;
            answeredFound_ = protocol::CrewLookupFound(request->text(), name);
        }
    }
    if (!error.empty()) LogFailure(error);
    // A failed lookup decides on what this panel last heard of the same name; an answer
    // about another crew says nothing about this one.
    onkoAjoporukkaJoOlemassa = answeredFound_ && answeredName_ == name;

    if (onkoAjoporukkaJoOlemassa && justSearch) {
        SPrefs::SetString(keys::Tiimi, name);
    } else if (!onkoAjoporukkaJoOlemassa && !justSearch) {
        // The create's request goes out now; its answer is not waited for.
        StartRoutine("LisaaPorukka", LisaaPorukka(name));
        if (kantaanMeniOk) SPrefs::SetString(keys::Tiimi, name);
    }
    OnkoJoOlemassa(justSearch);
}

platform::Routine HaeJaLisaaAjoporukka::LisaaPorukka(std::string name) {
    std::string error;
    const std::optional<ScoreServer> server = LoadScoreServer(engine(), error);
    if (server) {
        paskahousu = server->secret;
        lisaaAjoporukkaURL = server->baseUrl + std::string(protocol::CREATE_CREW_PATH) + "?";
        const auto request = server->Get(protocol::CreateCrewTarget(name, paskahousu));
        co_await *request;
        // The answer carries nothing: a refused create cannot be told from an accepted one.
        if (request->failed()) error = request->error();
    }
    kantaanMeniOk = error.empty();
    if (!error.empty()) LogFailure(error);
}

}  // namespace online
