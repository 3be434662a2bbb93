// The race scene's controller. It is made of the race's parts, each with its own fields
// under the names the scenes use: the HUD, the run's coin purse, the clock, the fuel tank
// and the ten-best table, and an award box for each trick. It dresses the rider, sets up
// the light and the engine volume, and coordinates the parts: every frame it starts the
// clock, checks for the finish and the crash, pays the awards and shows the distance, and
// it ends the run at the finish, in a crash or with an empty tank.
#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "race/AwardBox.h"
#include "race/BestTimeTable.h"
#include "race/FuelTank.h"
#include "race/RaceHud.h"
#include "race/RunClock.h"
#include "race/RunPurse.h"

namespace platform {
class Light;
class BoxCollider2D;
class InputField;
}  // namespace platform

namespace kelkka {

class GameManager : public platform::Component,
                    public RaceHud,
                    public RunPurse,
                    public RunClock,
                    public FuelTank,
                    public BestTimeTable {
public:
    // The award boxes, by kind.
    AwardBoxes awards{};

    // Menus and overlays.
    platform::Handle<platform::Object> youWinMenu;
    platform::Handle<platform::Object> youLostMenu;
    platform::Handle<platform::Object> youLostGasMenu;
    platform::Handle<platform::Object> yourNameMenu;
    platform::Handle<platform::Object> pauseTopCorner;
    platform::Handle<platform::Object> pause_menu;

    // Tunable settings.
    float levelLength = 3700.0f;
    std::array<float, 5> Kuski = {100.0f, 85.0f, 70.0f, 50.0f, 30.0f};
    float EtuvalonKirkkaus = 20.0f;
    float EtuvalonKantama = 200.0f;

    // Dormant fields: declared and kept for the scenes; nothing reads them.
    platform::Handle<platform::Text> RecordTXT;
    std::string RadanNumero;
    platform::Handle<platform::BoxCollider2D> Lahtopaikka;
    std::string SelectedLevel;
    int winnerAwardedCoins = 30000;

    // Run state.
    platform::Handle<platform::Transform> player;
    platform::Handle<platform::Light> Etuvalo;
    bool Started = false;
    bool Maalissa = false;
    bool irroitettuOtteesta = false;
    bool isDead = false;
    bool haeAjat = false;
    std::string Awarded;
    std::string valittuSaari, valittuKenka, valittuYla_torso, valittuAla_torso, valittuHauis,
        valittuKypara, valittuKyynasvarsi;

    // The selected outfit number as text, shared by every controller.
    static std::string& SelectedGear();

    // Views of the flags other race components publish.
    static bool IrroitaOtteesta();
    static bool AloitaAjanLasku();
    static bool Keulii();
    static bool Takavoltti();
    static bool Etuvoltti();
    static bool AirMiles();
    static float Kiekat();

    void AddCoin(int value);
    void AddFuel(int value);
    void Pausetus();
    void StartFuelFinish();
    void StartDead();
    void AsetaNimet();
    void TallennaNimi();
    void SuljeNimenTallennus();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Reflect(platform::Reflector& r) override;

private:
    platform::Routine SetUpRun();
    platform::Routine TakeCoins(int amount);
    platform::Routine RataLoppuu();
    platform::Routine IrroitaKuskiJaLopeta();
    platform::Routine DeadFuel();
    platform::Routine DeadRoutine();
    platform::Routine UusiEnnatysNimi(int row);

    AwardBox& Box(AwardKind kind) { return awards[static_cast<int>(kind)]; }
    void DressRider();
    void SetEngineVolume();
    void FuelTick();
    void CoinDistance();
    void FetchCrewTimes();
    void Award(AwardKind kind, bool trick);
    void HideEndOverlays();
    int SelectedCourse() const;
    platform::InputField* NameField() const;
};

}  // namespace kelkka
