// The carousel both ItemSelect and ShopController are: a large picture of the current item
// between smaller pictures of its neighbours, its price and lock, left and right moves,
// buying with coins and choosing. Every state lives in the preference store, so it reopens
// where the player left it. The families differ only in their keys and descriptions.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "progression/CarouselRules.h"

namespace platform {
class Animator;
class AudioClip;
class AudioSource;
class Image;
class Selectable;
class Sprite;
class Text;
}  // namespace platform

namespace kelkka {

class ItemCarousel : public platform::Component {
public:
    std::vector<std::shared_ptr<platform::Sprite>> itemIcons;  // one per item: the item count
    platform::Image* currentItemImage = nullptr;
    platform::Image* prevItemImage = nullptr;
    platform::Image* nextItemImage = nullptr;
    platform::Text* CoinsTXT = nullptr;  // set by GetCoins
    platform::Text* coinsTXT = nullptr;  // set on opening and after a purchase
    platform::Animator* currentAnimator = nullptr;  // states "Next" and "Prev"
    platform::AudioSource* audioSource = nullptr;
    std::shared_ptr<platform::AudioClip> okClip;
    std::shared_ptr<platform::AudioClip> errorClip;
    platform::Text* CurentValue = nullptr;  // the current item's price
    platform::Object* shopOffer = nullptr;
    platform::Object* lockIcon = nullptr;
    platform::Object* nextMen = nullptr;
    std::vector<int> itemsPrice;
    // The item's state as the player sees it; each is optional.
    platform::Object* priceTag = nullptr;     // shown only while the item is locked
    platform::Object* buyButton = nullptr;    // likewise
    platform::Text* statusTXT = nullptr;      // "Owned", "Chosen", or why Choose refused
    platform::Text* offerPriceTXT = nullptr;  // the shop prompt's price of the item
    platform::Selectable* leftArrow = nullptr;
    platform::Selectable* rightArrow = nullptr;

    int id = 0;
    bool canAnim = false;
    bool animaState = false;

    void PrevCar();
    void NextCar();
    void Buy();
    void SelectCurrent();
    void GetCoins();

    void Start() override;
    void Reflect(platform::Reflector& r) override;

protected:
    virtual carousel::FamilyKeys Keys() const = 0;
    virtual void RefreshDescriptions() {}

    int count() const { return static_cast<int>(itemIcons.size()); }
    int CurrentState() const;
    void ShowCoins(platform::Text* label) const;

private:
    void AfterMove(const carousel::Move& move, const carousel::Neighbours& neighbours, bool leftward);
    void ShowPicture(platform::Image* image, int item) const;
    void ShowSide(platform::Image* image, const carousel::Side& side) const;
    void ShowLockAndPrice();
    void AnimationStep(bool leftward);
    void Play(const std::shared_ptr<platform::AudioClip>& clip);
};

}  // namespace kelkka
