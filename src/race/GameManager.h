// The race scene's controller: dresses the rider, runs the clock, the fuel tank, the coin
// purse and the trick awards, ends the run at the finish, in a crash or with an empty tank,
// and keeps the course's ten-best table.
#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "race/BestTimes.h"

namespace platform {
class Text;
class Slider;
class AudioSource;
class Animator;
class Light;
class BoxCollider2D;
class InputField;
}  // namespace platform

namespace kelkka {

class GameManager : public platform::Component {
public:
    // Head-up display.
    platform::Handle<platform::Text> DistanceTXT;
    platform::Handle<platform::Text> CoinTXT;
    platform::Handle<platform::Text> FuelTXT;
    platform::Handle<platform::Text> LastRecord;
    platform::Handle<platform::Text> TimerText;
    platform::Handle<platform::Slider> FuelSlider;
    platform::Handle<platform::Slider> DitanceSlider;
    platform::Handle<platform::AudioSource> coinSound;

    // Award boxes: the box, its label and its animator.
    platform::Handle<platform::Object> coinAwardedBox;
    platform::Handle<platform::Text> awardedText;
    platform::Handle<platform::Animator> awardAnimator;
    platform::Handle<platform::Object> wheelieAwardedBox;
    platform::Handle<platform::Text> wheelieAwardedText;
    platform::Handle<platform::Animator> wheelieAwardAnimator;
    platform::Handle<platform::Object> airAwardedBox;
    platform::Handle<platform::Text> airAwardedText;
    platform::Handle<platform::Animator> airAwardAnimator;
    platform::Handle<platform::Object> backflipAwardedBox;
    platform::Handle<platform::Text> backflipAwardedText;
    platform::Handle<platform::Animator> backflipAwardAnimator;
    platform::Handle<platform::Object> frontflipAwardedBox;
    platform::Handle<platform::Text> frontflipAwardedText;
    platform::Handle<platform::Animator> frontflipAwardAnimator;

    // Menus and overlays.
    platform::Handle<platform::Object> youWinMenu;
    platform::Handle<platform::Object> youLostMenu;
    platform::Handle<platform::Object> youLostGasMenu;
    platform::Handle<platform::Object> yourNameMenu;
    platform::Handle<platform::Object> pauseTopCorner;
    platform::Handle<platform::Object> pause_menu;

    // The ten-best table: labels, and the rows as loaded (index 0 is row 1).
    std::array<platform::Text*, kBestTimeRows> Nimi{};
    std::array<platform::Text*, kBestTimeRows> Aika{};
    float BestTime = 0.0f;
    BestTimeRow BestTimes{};
    BestNameRow BestNimet{};
    int RecordNumber = 0;
    bool uusiEnnatys = false;

    // Tunable settings.
    float TotalFuel = 100.0f;
    float FuelTime = 0.17f;
    float FuelVal = 0.3f;
    float levelLength = 3700.0f;
    std::array<float, 5> Kuski = {100.0f, 85.0f, 70.0f, 50.0f, 30.0f};
    float EtuvalonKirkkaus = 20.0f;
    float EtuvalonKantama = 200.0f;

    // Declared and kept for the scenes; nothing reads them.
    platform::Handle<platform::Text> RecordTXT;
    std::string RadanNumero;
    platform::Handle<platform::BoxCollider2D> Lahtopaikka;
    std::string SelectedLevel;
    int winnerAwardedCoins = 30000;

    // Run state.
    platform::Handle<platform::Transform> player;
    platform::Handle<platform::Light> Etuvalo;
    bool Started = false;
    bool lahtoTapahtui = false;
    bool lahtiLiikkeelle = false;
    float startTime = 0.0f;
    float TotalEndTime = 0.0f;
    bool Maalissa = false;
    bool irroitettuOtteesta = false;
    bool fuelFinished = false;
    bool isDead = false;
    bool haeAjat = false;
    int LevelCoins = 0;
    int Coins = 0;
    std::string Awarded;
    float DistanceTemp = 0.0f;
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
    platform::Routine HideAward(platform::Object* box, platform::Animator* animator, float first,
                                float second);
    platform::Routine RataLoppuu();
    platform::Routine IrroitaKuskiJaLopeta();
    platform::Routine DeadFuel();
    platform::Routine DeadRoutine();
    platform::Routine UusiEnnatysNimi(int row);

    void DressRider();
    void SetEngineVolume();
    void FuelTick();
    void CoinDistance();
    void ShowDistance();
    void BankCoins();
    void FinishTimeEntry();
    void FetchCrewTimes();
    void Award(platform::Object* box, platform::Text* label, platform::Animator* animator,
               int coins, float hideFirst, float hideSecond);
    void WheelieAward();
    void BackFlipAward();
    void FrontFlipAward();
    void AirAward();
    void HideEndOverlays();
    int SelectedCourse() const;
    platform::InputField* NameField() const;

    int bankedCoins_ = 0;  // of LevelCoins, already added to the stored total
};

}  // namespace kelkka
