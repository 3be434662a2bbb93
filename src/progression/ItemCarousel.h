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
    platform::Handle<platform::Image> currentItemImage;
    platform::Handle<platform::Image> prevItemImage;
    platform::Handle<platform::Image> nextItemImage;
    platform::Handle<platform::Text> CoinsTXT;  // set by GetCoins
    platform::Handle<platform::Text> coinsTXT;  // set on opening and after a purchase
    platform::Handle<platform::Animator> currentAnimator;  // states "Next" and "Prev"
    platform::Handle<platform::AudioSource> audioSource;
    std::shared_ptr<platform::AudioClip> okClip;
    std::shared_ptr<platform::AudioClip> errorClip;
    platform::Handle<platform::Text> CurentValue;  // the current item's price
    platform::Handle<platform::Object> shopOffer;
    platform::Handle<platform::Object> lockIcon;
    platform::Handle<platform::Object> nextMen;
    std::vector<int> itemsPrice;
    // The item's state as the player sees it; each is optional.
    platform::Handle<platform::Object> priceTag;     // shown only while the item is locked
    platform::Handle<platform::Object> buyButton;    // likewise
    platform::Handle<platform::Text> statusTXT;      // "Owned", "Chosen", or why Choose refused
    platform::Handle<platform::Text> offerPriceTXT;  // the shop prompt's price of the item
    platform::Handle<platform::Selectable> leftArrow;
    platform::Handle<platform::Selectable> rightArrow;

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
