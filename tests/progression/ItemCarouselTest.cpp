// The item carousels: their rules on their own, and the shipped carousel panels ridden in
// the headless game (opening, moves past the ends, purchases, choices, descriptions), and
// the generic shop carousel under its own keys.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "app/Game.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/render/Animator.h"
#include "platform/services/localization/Localization.h"
#include "platform/services/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/CarouselRules.h"
#include "progression/CourseMedalBadge.h"
#include "progression/ItemSelect.h"
#include "progression/ShopController.h"
#include "savedstate/SPrefs.h"
#include "support/TempDir.h"

namespace {

using savedstate::SPrefs;
using namespace kelkka::carousel;

TEST(CarouselRulesTest, MovesStopAtTheEnds) {
    struct Case {
        int id, count;
        Move left, right;
    };
    const Case cases[] = {
        {0, 3, {0, false}, {1, true}},
        {1, 3, {0, true}, {2, true}},
        {2, 3, {1, true}, {2, false}},
        {0, 1, {0, false}, {0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " of " << c.count);
        EXPECT_EQ(MoveLeft(c.id, c.count).id, c.left.id);
        EXPECT_EQ(MoveLeft(c.id, c.count).moved, c.left.moved);
        EXPECT_EQ(MoveRight(c.id, c.count).id, c.right.id);
        EXPECT_EQ(MoveRight(c.id, c.count).moved, c.right.moved);
    }
    EXPECT_EQ(OpeningPosition(-2, 3), 0);
    EXPECT_EQ(OpeningPosition(7, 3), 2);
    EXPECT_EQ(OpeningPosition(1, 3), 1);
}

TEST(CarouselRulesTest, NeighboursClearAtTheEndsAndComeBackWhenLeavingThem) {
    const std::optional<int> none;
    struct Case {
        bool leftMove;
        int id, count;
        Side left, right;
    };
    const Case cases[] = {
        {true, 0, 3, {none, Tint::Clear}, {1, Tint::Keep}},
        {true, 1, 3, {0, Tint::Keep}, {2, Tint::Opaque}},
        {false, 1, 3, {0, Tint::Opaque}, {2, Tint::Keep}},
        {false, 2, 3, {1, Tint::Keep}, {none, Tint::Clear}},
        // One item: no neighbour on either side, whichever way.
        {true, 0, 1, {none, Tint::Clear}, {none, Tint::Clear}},
        {false, 0, 1, {none, Tint::Clear}, {none, Tint::Clear}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.leftMove ? "left" : "right") << " to " << c.id << " of " << c.count);
        const Neighbours n = c.leftMove ? AfterLeftMove(c.id, c.count) : AfterRightMove(c.id, c.count);
        EXPECT_EQ(n.left.picture, c.left.picture);
        EXPECT_EQ(n.left.tint, c.left.tint);
        EXPECT_EQ(n.right.picture, c.right.picture);
        EXPECT_EQ(n.right.tint, c.right.tint);
    }
}

TEST(CarouselRulesTest, BuyDecisions) {
    struct Case {
        int state, coins;
        std::optional<int> price;
        BuyOutcome outcome;
    };
    const Case cases[] = {
        {0, 500, 500, BuyOutcome::Bought},  // exactly enough
        {0, 499, 500, BuyOutcome::NotEnoughCoins},
        {2, 9999, 500, BuyOutcome::Bought},  // only 3 means owned
        {3, 0, 500, BuyOutcome::AlreadyOwned},
        {0, 9999, std::nullopt, BuyOutcome::NotForSale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << ", coins " << c.coins);
        EXPECT_EQ(DecideBuy(c.state, c.coins, c.price), c.outcome);
    }
    EXPECT_TRUE(CanChoose(3));
    EXPECT_FALSE(CanChoose(0));
    EXPECT_FALSE(CanChoose(1));
}

class CarouselTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The demo's menu writes no first-run defaults over the state a test sets up.
        SPrefs::SetString("FirstRun", "True");
    }
    void TearDown() override {
        platform::Localization::Instance().SetLanguage("English");
        platform::SetActivePrefsStore(nullptr);
    }

    // Opens the shipped panel `name` in the demo's canvas, in place of the sled carousel
    // (which opens with the scene).
    kelkka::ItemSelect& Open(const std::string& name) {
        game.LoadScene("CarouselDemo");
        if (name != "SledCarousel") {
            engine.Find("Canvas/SledCarousel")->SetActive(false);
            engine.Instantiate(name, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &engine.Find("Canvas")->transform());
        }
        game.Step(1);
        panel = engine.Find("Canvas/" + name + (name == "SledCarousel" ? "" : "(Clone)"));
        return *panel->GetComponent<kelkka::ItemSelect>();
    }
    // A click as a player makes it: false when the button is hidden or inactive.
    bool Press(const std::string& path) {
        return panel->transform().Find(path)->object().GetComponent<platform::Button>()->Click();
    }
    void Click(const std::string& path) { ASSERT_TRUE(Press(path)) << path; }
    std::string TaggedText(const std::string& tag) {
        return engine.FindWithTag(tag)->GetComponent<platform::Text>()->text;
    }
    static size_t Sounds(const kelkka::ItemCarousel& c) { return c.audioSource->oneShots().size(); }

    testsupport::TempDir dir;
    kelkka::Game game{{.headless = true, .dataDir = dir.Path()}};
    platform::Engine& engine = game.engine();
    platform::Object* panel = nullptr;
};

TEST_F(CarouselTest, OpeningAtTheFirstSledFillsTheNeighboursAndStaysThere) {
    SPrefs::SetInt("Car0", 3);
    SPrefs::SetInt("AllCoins", 1234);
    kelkka::ItemSelect& c = Open("SledCarousel");
    EXPECT_EQ(c.id, 0);
    EXPECT_TRUE(c.canAnim);
    EXPECT_EQ(SPrefs::GetInt("CarID", -1), 0);
    EXPECT_EQ(c.currentItemImage->sprite, c.itemIcons[0]);
    EXPECT_EQ(c.prevItemImage->sprite, nullptr);
    EXPECT_EQ(c.prevItemImage->color, glm::vec4(0.0f));
    EXPECT_EQ(c.nextItemImage->sprite, c.itemIcons[1]);
    EXPECT_EQ(c.nextItemImage->color, glm::vec4(1.0f));
    EXPECT_EQ(Sounds(c), 2u);  // right and back: both moved
    EXPECT_FALSE(c.currentAnimator->IsInTransition(0));
    EXPECT_EQ(c.coinsTXT->text, "1234");
    EXPECT_FALSE(c.lockIcon->activeSelf());
    EXPECT_EQ(c.CurentValue->text, "0");
}

TEST_F(CarouselTest, ArrowsStopAtTheEndsAndTheSlideStatesAlternate) {
    kelkka::ItemSelect& c = Open("SledCarousel");
    const size_t opened = Sounds(c);
    EXPECT_FALSE(Press("Left"));  // the first item: the left arrow is inactive
    EXPECT_TRUE(c.rightArrow->interactable);
    EXPECT_EQ(c.id, 0);
    EXPECT_EQ(Sounds(c), opened);

    Click("Right");
    EXPECT_EQ(c.currentAnimator->GetNextAnimatorStateInfo(0).name, "Next");
    Click("Right");
    EXPECT_EQ(c.currentAnimator->GetNextAnimatorStateInfo(0).name, "Prev");
    EXPECT_EQ(c.id, 2);
    EXPECT_EQ(SPrefs::GetInt("CarID"), 2);
    EXPECT_EQ(c.nextItemImage->sprite, nullptr);
    EXPECT_EQ(c.nextItemImage->color, glm::vec4(0.0f));
    EXPECT_EQ(c.prevItemImage->sprite, c.itemIcons[1]);
    EXPECT_EQ(Sounds(c), opened + 2);

    EXPECT_FALSE(Press("Right"));  // the last item: the right arrow is inactive
    EXPECT_FALSE(c.rightArrow->interactable);
    c.NextCar();  // past the end all the same (a key, a pad): nothing moves, nothing sounds
    EXPECT_EQ(c.id, 2);
    EXPECT_EQ(Sounds(c), opened + 2);
    EXPECT_TRUE(c.lockIcon->activeSelf());
    EXPECT_EQ(c.CurentValue->text, std::to_string(c.itemsPrice[2]));

    Click("Left");  // leaving the end brings the right picture and arrow back
    EXPECT_EQ(c.id, 1);
    // The picture slides in from the left: off its place at first, back on it once settled.
    EXPECT_EQ(c.currentAnimator->GetNextAnimatorStateInfo(0).name, "NextFromLeft");
    auto* picture = c.currentItemImage->GetComponent<platform::RectTransform>();
    game.Step(2);
    EXPECT_LT(picture->anchoredPosition.x, -50.0f);
    game.Step(30);
    EXPECT_EQ(picture->anchoredPosition.x, 0.0f);
    EXPECT_TRUE(c.rightArrow->interactable);
    EXPECT_TRUE(c.leftArrow->interactable);
    EXPECT_EQ(c.nextItemImage->sprite, c.itemIcons[2]);
    EXPECT_EQ(c.nextItemImage->color, glm::vec4(1.0f));
    EXPECT_EQ(SPrefs::GetInt("CarID"), 1);
}

// While the new picture slides in, from either side, it never covers where a neighbour's
// picture stands, in any carousel, frame by frame.
TEST_F(CarouselTest, TheSlidingPictureKeepsOffItsNeighbours) {
    auto overlap = [](const glm::vec4& a, const glm::vec4& b) {
        return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
    };
    for (const char* name : {"SledCarousel", "CourseCarousel", "GearCarousel"}) {
        kelkka::ItemSelect& c = Open(name);
        const auto rect = [](const platform::Handle<platform::Image>& image) {
            return image->GetComponent<platform::RectTransform>()->screenRect();
        };
        for (const char* arrow : {"Right", "Left"}) {
            SCOPED_TRACE(std::string(name) + " " + arrow);
            Click(arrow);
            for (int frame = 0; frame < 20; ++frame) {
                game.Step(1);
                EXPECT_FALSE(overlap(rect(c.currentItemImage), rect(c.nextItemImage))) << "frame " << frame;
                EXPECT_FALSE(overlap(rect(c.currentItemImage), rect(c.prevItemImage))) << "frame " << frame;
            }
        }
    }
}

TEST_F(CarouselTest, PurchasesArePaidOnlyWhenTheCoinsCoverThePrice) {
    struct Case {
        const char* what;
        int coins;
        int state;
        int coinsAfter, stateAfter;
        bool prompt;
    };
    const int price = 20000;  // sled 1
    const Case cases[] = {
        {"exactly enough", price, 0, 0, 3, false},
        {"one coin short", price - 1, 0, price - 1, 0, true},
        {"already owned", 5, 3, 5, 3, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        SPrefs::SetInt("CarID", 1);
        SPrefs::SetInt("AllCoins", 777);
        SPrefs::SetInt("Car1", k.state);
        kelkka::ItemSelect& c = Open("SledCarousel");
        ASSERT_EQ(c.itemsPrice[1], price);
        SPrefs::SetInt("AllCoins", k.coins);  // changed after opening: the label still shows 777
        // An owned item offers no Buy at all.
        EXPECT_EQ(Press("Panel/Buy"), k.state != 3);
        EXPECT_EQ(SPrefs::GetInt("AllCoins"), k.coinsAfter);
        EXPECT_EQ(SPrefs::GetInt("Car1"), k.stateAfter);
        EXPECT_EQ(c.shopOffer->activeSelf(), k.prompt);
        EXPECT_EQ(c.lockIcon->activeSelf(), k.stateAfter != 3);
        // Only a purchase refreshes the balance shown in the corner.
        EXPECT_EQ(c.coinsTXT->text, k.stateAfter == 3 && k.state != 3 ? "0" : "777");
        // The Buy button also shows the balance on the prompt, and the prompt the price.
        if (k.state != 3) {
            EXPECT_EQ(c.CoinsTXT->text, std::to_string(k.coinsAfter));
        }
        EXPECT_EQ(c.offerPriceTXT->text, k.prompt ? std::to_string(price) : "0");
        // A bought item shows it is owned where its price and Buy were.
        EXPECT_EQ(c.priceTag->activeSelf(), k.stateAfter != 3);
        EXPECT_EQ(c.buyButton->activeSelf(), k.stateAfter != 3);
        EXPECT_EQ(c.statusTXT->text, k.stateAfter == 3 ? "Owned" : "");
        EXPECT_EQ(Sounds(c), 2u);  // a purchase plays nothing
    }
}

TEST_F(CarouselTest, OnlyAnOwnedItemCanBeChosenAndALockedOneSaysWhy) {
    SPrefs::SetInt("CarID", 1);
    SPrefs::SetInt("Car2", 3);
    kelkka::ItemSelect& c = Open("SledCarousel");
    const size_t opened = Sounds(c);
    EXPECT_TRUE(c.priceTag->activeSelf());
    Click("Panel/Choose");
    EXPECT_FALSE(SPrefs::HasKey("SelectedCar"));
    EXPECT_TRUE(panel->activeSelf());
    ASSERT_EQ(Sounds(c), opened + 1);
    EXPECT_EQ(c.audioSource->oneShots().back().clip, c.errorClip);
    // The refusal takes the price's place until the next move.
    EXPECT_EQ(c.statusTXT->text, "Buy it first to choose it");
    EXPECT_FALSE(c.priceTag->activeSelf());

    Click("Right");
    EXPECT_EQ(c.statusTXT->text, "Owned");
    Click("Panel/Choose");
    EXPECT_EQ(SPrefs::GetInt("SelectedCar", -1), 2);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(engine.Find("Canvas/Chosen") != nullptr);
}

TEST_F(CarouselTest, TheChosenItemSaysSoAndTheLanguageFollows) {
    SPrefs::SetInt("Car0", 3);
    SPrefs::SetInt("Car1", 3);
    SPrefs::SetInt("SelectedCar", 1);
    kelkka::ItemSelect& c = Open("SledCarousel");
    EXPECT_EQ(c.statusTXT->text, "Owned");
    EXPECT_FALSE(c.buyButton->activeSelf());
    Click("Right");
    EXPECT_EQ(c.statusTXT->text, "Chosen");
    platform::Localization::Instance().SetLanguage("Finnish");
    Click("Left");
    EXPECT_EQ(c.statusTXT->text, "Omistettu");
}

TEST_F(CarouselTest, ReopensWhereTheStoreSaysClampedIntoTheRow) {
    for (int stored : {2, 9}) {
        SCOPED_TRACE(stored);
        SetUp();
        SPrefs::SetInt("CarID", stored);
        kelkka::ItemSelect& c = Open("SledCarousel");
        EXPECT_EQ(c.id, 2);
        EXPECT_EQ(SPrefs::GetInt("CarID"), 2);
        EXPECT_EQ(c.currentItemImage->sprite, c.itemIcons[2]);
        EXPECT_EQ(c.prevItemImage->sprite, c.itemIcons[1]);
        EXPECT_EQ(c.nextItemImage->sprite, nullptr);
        EXPECT_EQ(c.CurentValue->text, "45000");
        EXPECT_TRUE(c.lockIcon->activeSelf());
    }
}

TEST_F(CarouselTest, EachCourseShowsItsTextsPriceAndLock) {
    SPrefs::SetInt("Level0", 3);
    SPrefs::SetInt("Level2", 3);
    kelkka::ItemSelect& c = Open("CourseCarousel");
    ASSERT_EQ(c.itemType, kelkka::ItemType::Level);
    const platform::Localization& words = platform::Localization::Instance();
    const int last = static_cast<int>(c.itemIcons.size()) - 1;
    ASSERT_EQ(last, 5);
    for (int i = 0; i <= last; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.id, i);
        EXPECT_EQ(TaggedText("LevelDesc"), words.Get("Course" + std::to_string(i)));
        EXPECT_EQ(TaggedText("TrailDesc"), words.Get("Course" + std::to_string(i) + "Trail"));
        EXPECT_NE(TaggedText("TrailDesc"), "Course" + std::to_string(i) + "Trail");  // the table has it
        EXPECT_EQ(c.lockIcon->activeSelf(), i != 0 && i != 2);
        EXPECT_EQ(c.CurentValue->text, std::to_string(c.itemsPrice[static_cast<size_t>(i)]));
        EXPECT_EQ(Press("Right"), i < last);
    }
    EXPECT_EQ(SPrefs::GetInt("LevelID"), last);
}

// The course in the middle shows the best medal won on it, read afresh on every move, and
// nothing where none was won (or the stored value is not a medal): no empty ring.
TEST_F(CarouselTest, TheCourseCarouselShowsTheBestMedalWonOnEachCourse) {
    const int stored[] = {3, 0, 1, 2, 7, -1};
    const size_t shown[] = {3, 0, 1, 2, 0, 0};
    for (int n = 0; n < 6; ++n) SPrefs::SetInt("Medal" + std::to_string(n), stored[n]);
    kelkka::ItemSelect& c = Open("CourseCarousel");
    const auto* badge = panel->GetComponent<kelkka::CourseMedalBadge>();
    ASSERT_TRUE(badge && badge->image);
    ASSERT_EQ(badge->medalSprites.size(), 4u);
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(c.id, n);
        EXPECT_EQ(badge->image->sprite, badge->medalSprites[shown[n]]);
        EXPECT_EQ(badge->image->enabled(), shown[n] > 0);
        if (n < 5) Click("Right");
        game.Step(1);
    }
    // A medal won since: the carousel shows it when it opens again.
    SPrefs::SetInt("Medal5", 3);
    panel->SetActive(false);
    panel->SetActive(true);
    game.Step(1);
    EXPECT_EQ(badge->image->sprite, badge->medalSprites[3]);
    EXPECT_TRUE(badge->image->enabled());
}

TEST_F(CarouselTest, OutfitsDescribeThemselvesInTheCurrentLanguage) {
    ASSERT_TRUE(platform::Localization::Instance().SetLanguage("Finnish"));
    SPrefs::SetInt("GearID", 2);
    SPrefs::SetInt("Gear2", 3);
    kelkka::ItemSelect& c = Open("GearCarousel");
    EXPECT_EQ(c.id, 2);
    EXPECT_EQ(TaggedText("DriverDesc"), "Sininen asu keltaisin raidoin.");
    EXPECT_FALSE(c.lockIcon->activeSelf());
    Click("Right");
    EXPECT_EQ(TaggedText("DriverDesc"), "Metsänvihreä asu.");
    EXPECT_TRUE(c.lockIcon->activeSelf());
    EXPECT_EQ(SPrefs::GetInt("GearID"), 3);
}

TEST_F(CarouselTest, TheShopCarouselKeepsToItsOwnKeys) {
    game.LoadScene("CarouselDemo");
    engine.Find("Canvas/SledCarousel")->SetActive(false);
    SPrefs::DeleteKey("CarID");  // the sled carousel's opening
    platform::Object& root = engine.CreateObject("Shop");
    root.SetActive(false);
    auto& shop = *root.AddComponent<kelkka::ShopController>();
    auto image = [&](const char* name) {
        return engine.CreateObject(name, &root.transform()).AddComponent<platform::Image>();
    };
    shop.currentItemImage = image("Current");
    shop.prevItemImage = image("Prev");
    shop.nextItemImage = image("Next");
    shop.lockIcon = &engine.CreateObject("Lock", &root.transform());
    shop.shopOffer = &engine.CreateObject("Offer", &root.transform());
    shop.shopOffer->SetActive(false);
    for (const char* path : {"sprites/coin", "sprites/fuel_can", "sprites/snowman"}) {
        shop.itemIcons.push_back(engine.resources().Load<platform::Sprite>(path));
        ASSERT_NE(shop.itemIcons.back(), nullptr) << path;
    }
    shop.itemsPrice = {100, 200, 300};
    SPrefs::SetInt("ItemID", 1);
    SPrefs::SetInt("AllCoins", 250);
    root.SetActive(true);
    game.Step(1);

    EXPECT_EQ(shop.id, 1);
    EXPECT_TRUE(shop.lockIcon->activeSelf());
    shop.Buy();
    EXPECT_EQ(SPrefs::GetInt("Item1"), 3);
    EXPECT_EQ(SPrefs::GetInt("AllCoins"), 50);
    EXPECT_FALSE(shop.lockIcon->activeSelf());
    shop.NextCar();
    shop.Buy();  // 300 against 50
    EXPECT_TRUE(shop.shopOffer->activeSelf());
    EXPECT_EQ(SPrefs::GetInt("Item2"), 0);
    EXPECT_EQ(SPrefs::GetInt("ItemID"), 2);
    shop.PrevCar();
    shop.SelectCurrent();
    EXPECT_EQ(SPrefs::GetInt("SelectedItem", -1), 1);
    EXPECT_FALSE(root.activeSelf());
    // "GearID" is the menu's first-run default (filled in when absent), not the shop's.
    for (const char* other : {"CarID", "LevelID", "Car1", "SelectedCar", "SelectedLevel"}) {
        EXPECT_FALSE(SPrefs::HasKey(other)) << other;
    }
    EXPECT_EQ(SPrefs::GetInt("GearID"), 2);
}

}  // namespace
