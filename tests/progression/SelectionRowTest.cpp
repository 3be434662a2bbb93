// The selection rows: their rules on their own, the shipped sled row ridden in the headless
// game (cards reaching the centre, purchases, choices), and course and outfit rows built
// from plain objects for what sets those families apart.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/services/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/CarSelect.h"
#include "progression/CourseMedalBadge.h"
#include "progression/CurrentSelected.h"
#include "progression/GearSelect.h"
#include "progression/LevelSelect.h"
#include "progression/SelectionRules.h"
#include "savedstate/SPrefs.h"
#include "support/TempDir.h"

namespace {

using kelkka::ItemType;
using savedstate::SPrefs;
using namespace kelkka::selection;

// The bound is exclusive: 99.99 still counts as at the centre, 100.0 does not.
TEST(SelectionRulesTest, OnlyACardCloserThanTheReachIsAtTheCentre) {
    EXPECT_TRUE(AtCentre(0.0f));
    EXPECT_TRUE(AtCentre(99.99f));
    EXPECT_FALSE(AtCentre(100.0f));
    EXPECT_FALSE(AtCentre(560.0f));
}

// The state of the item to choose outranks the rest: when it is 3 the press chooses, even with 0
// coins against a price of 500. Otherwise the pressed card decides, by being owned already, having
// no price, or costing more than the balance. A balance equal to the price is enough.
TEST(SelectionRulesTest, APressChoosesAnOwnedItemElseBuysThePressedOne) {
    struct Case {
        const char* what;
        int chosenState, pressedState, coins;
        std::optional<int> price;
        Press press;
    };
    // States 2 and 1 in the fourth case show that an item counts as owned at exactly 3, not at any
    // non-zero value.
    const Case cases[] = {
        {"the item to choose owned: choose, whatever the coins", 3, 0, 0, 500, Press::Choose},
        {"exactly enough", 0, 0, 500, 500, Press::Buy},
        {"one coin short", 0, 0, 499, 500, Press::NotEnoughCoins},
        {"only 3 means owned", 2, 1, 500, 500, Press::Buy},
        {"pressed card already bought", 0, 3, 9999, 500, Press::AlreadyOwned},
        {"a card with no price", 0, 0, 9999, std::nullopt, Press::NotForSale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecidePress(c.chosenState, c.pressedState, c.coins, c.price), c.press);
    }
    // The sled row stores the pressed card, the others the current item.
    EXPECT_EQ(ChosenByPress(ItemType::Car, 1, 4), 4);
    // The arguments are the family, the current item and the pressed card, so with 1 current and 4
    // pressed these two families give 1 where the sled row gives 4.
    EXPECT_EQ(ChosenByPress(ItemType::Level, 1, 4), 1);
    EXPECT_EQ(ChosenByPress(ItemType::Gear, 1, 4), 1);
}

// The members are built before SetUp runs, so the game already exists when the first preference is
// written. TearDown detaches the preference store while the game is still alive, and the next test
// does not inherit it.
class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override { SPrefs::SetString("FirstRun", "True"); }  // the demo's menu writes no defaults
    void TearDown() override { platform::SetActivePrefsStore(nullptr); }

    // The declaration order matters: the game takes the directory's path when it is built, and
    // members are destroyed in reverse, so the directory outlives the game. The engine reference
    // comes last because it is obtained from the game.
    testsupport::TempDir dir;
    kelkka::Game game{{.headless = true, .dataDir = dir.Path()}};
    platform::Engine& engine = game.engine();
};

// The shipped sled row in its demo scene.
class SledRowTest : public SelectionTest {
protected:
    // Preferences a test wants the row to start from must be written before this call, because the
    // one frame stepped here lets the row start and read them. Calling it again reloads the scene,
    // so row references and the panel pointer from an earlier call must not be reused.
    kelkka::CarSelect& Open() {
        game.LoadScene("SelectionDemo");
        game.Step(1);
        panel = engine.Find("Canvas/SelectionRows");
        return *panel->GetComponent<kelkka::CarSelect>();
    }
    // The path is relative to the panel, so Open must have run first. A failed ASSERT here records
    // the failure and leaves this helper, but the calling test carries on.
    void Click(const std::string& path) {
        ASSERT_TRUE(panel->transform().Find(path)->object().GetComponent<platform::Button>()->Click()) << path;
    }
    platform::Object& Lock(int card) {
        return panel->transform().Find("Row/Content/Card" + std::to_string(card) + "/Lock")->object();
    }
    platform::Object* panel = nullptr;
};

TEST_F(SledRowTest, TheArrowsBringOneCardAtATimeToTheCentre) {
    kelkka::CarSelect& row = Open();
    // Looks the card up on each call and reads its Dist, the distance measured when the card last
    // updated.
    auto card = [&](int i) {
        return panel->transform().Find("Row/Content/Card" + std::to_string(i))->object().GetComponent<kelkka::CurrentSelected>();
    };
    EXPECT_EQ(row.id, 0);
    EXPECT_LT(card(0)->Dist, 1.0f);
    EXPECT_GT(card(1)->Dist, 500.0f);
    // Three presses from card 0 give 1, 2 and 2 again. The frame after each press is needed
    // because the cards report the new current item to the row as they update.
    for (int expected : {1, 2, 2}) {  // the row stops at its end
        Click("Right");
        game.Step(1);
        EXPECT_EQ(row.id, expected);
        EXPECT_LT(card(expected)->Dist, 1.0f);
    }
    Click("Left");
    game.Step(1);
    EXPECT_EQ(row.id, 1);
}

// Sled 1 gets no stored state, so its lock must stay visible between two owned neighbours, which
// shows that locks are matched to sleds by index.
TEST_F(SledRowTest, StartHidesTheLocksOfOwnedSledsAndShowsTheBalance) {
    SPrefs::SetInt("Car0", 3);
    SPrefs::SetInt("Car2", 3);
    SPrefs::SetInt("AllCoins", 1234);
    kelkka::CarSelect& row = Open();
    EXPECT_FALSE(Lock(0).activeSelf());
    EXPECT_TRUE(Lock(1).activeSelf());
    EXPECT_FALSE(Lock(2).activeSelf());
    EXPECT_EQ(row.CoinsTXT->text, "1234");
    // The sled row leaves its price labels as the scene wrote them.
    for (size_t i = 0; i < row.levelTexts.size(); ++i) {
        EXPECT_EQ(row.levelTexts[i]->text, std::to_string(row.priceList[i]));
    }
    SPrefs::SetInt("AllCoins", 99);
    game.Step(1);
    EXPECT_EQ(row.CoinsTXT->text, "1234");  // not every frame
}

TEST_F(SledRowTest, PressesBuyChooseOrRefuse) {
    // State 3 means owned. When the pressed card is also the current one, both share a single
    // stored key and currentState is the value written.
    struct Case {
        const char* what;
        int current, currentState, pressed, pressedState, coins;
        int coinsAfter, pressedStateAfter, chosen;  // chosen -1: nothing stored
        bool prompt;
    };
    const int price = 20000;  // sled 1
    // The balances also pin the second price: 45000 coins fall to 0 when sled 2 is bought. With
    // 90000 coins and sled 2 already owned, the balance stays at 90000 because the press chooses
    // it instead of paying again.
    const Case cases[] = {
        {"exactly enough: bought, not chosen", 1, 0, 1, 0, price, 0, 3, -1, false},
        {"one coin short: shop shown", 1, 0, 1, 0, price - 1, price - 1, 0, -1, true},
        {"owned current, owned pressed card: it is chosen", 1, 3, 2, 3, 5, 5, 3, 2, false},
        // The sled row stores the pressed card: one not owned is offered for sale, never ridden.
        {"owned current, unowned pressed card, too few coins: shop shown", 1, 3, 2, 0, 5, 5, 0, -1, true},
        {"owned current, unowned pressed card: bought, not chosen", 1, 3, 2, 0, 45000, 0, 3, -1, false},
        {"pressed card already bought: chosen, not paid again", 1, 0, 2, 3, 90000, 90000, 3, 2, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The wipe keeps purchases and choices of one case out of the next. It also removes the
        // FirstRun entry, so SetUp is called by hand to put it back before the scene loads.
        SPrefs::DeleteAll();
        SetUp();
        SPrefs::SetInt("Car" + std::to_string(k.current), k.currentState);
        // Skipped when both cards are the same, since a second write would replace the current
        // sled's state under the same key.
        if (k.pressed != k.current) SPrefs::SetInt("Car" + std::to_string(k.pressed), k.pressedState);
        SPrefs::SetInt("AllCoins", k.coins);
        kelkka::CarSelect& row = Open();
        // Ties the constant used in the cases to the scene's own price, so a changed price fails
        // here and not as a puzzling balance further down.
        ASSERT_EQ(row.priceList[1], price);
        // The presses add up without a frame between them; the single step afterwards lets the
        // cards report which one has reached the centre.
        for (int i = 0; i < k.current; ++i) Click("Right");
        game.Step(1);
        ASSERT_EQ(row.id, k.current);
        Click("Row/Content/Card" + std::to_string(k.pressed) + "/Buy");

        EXPECT_EQ(SPrefs::GetInt("AllCoins"), k.coinsAfter);
        EXPECT_EQ(SPrefs::GetInt("Car" + std::to_string(k.pressed)), k.pressedStateAfter);
        // The lock follows the stored state at once, with no further frame stepped after the
        // press.
        EXPECT_EQ(Lock(k.pressed).activeSelf(), k.pressedStateAfter != 3);
        EXPECT_EQ(row.CoinsTXT->text, std::to_string(k.coinsAfter));
        EXPECT_EQ(row.shop->activeSelf(), k.prompt);
        // The default of -1 tells a missing key apart from a stored sled 0.
        EXPECT_EQ(SPrefs::GetInt("SelectedCar", -1), k.chosen);
        // Choosing closes the panel and opens the next one, while a purchase or a refusal leaves
        // the player on the row.
        EXPECT_EQ(panel->activeSelf(), k.chosen < 0);
        EXPECT_EQ(engine.FindIncludingInactive("Canvas/Chosen")->activeSelf(), k.chosen >= 0);
    }
}

// Select takes no card argument and acts on the row's current sled. Unlike a press on a card it
// does not buy: 50000 coins stay untouched although sled 0 is unowned.
TEST_F(SledRowTest, SelectChoosesOnlyAnOwnedCurrentSled) {
    SPrefs::SetInt("Car0", 0);  // present, so the menu's first-run completion leaves it
    SPrefs::SetInt("Car1", 3);
    SPrefs::SetInt("AllCoins", 50000);
    kelkka::CarSelect& row = Open();
    row.Select();  // sled 0 is not owned here: nothing, not even the prompt
    EXPECT_FALSE(SPrefs::HasKey("SelectedCar"));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(row.shop->activeSelf());
    EXPECT_EQ(SPrefs::GetInt("AllCoins"), 50000);

    Click("Right");
    // Without this frame the row would still hold sled 0 as current and Select would do nothing.
    game.Step(1);
    row.Select();
    EXPECT_EQ(SPrefs::GetInt("SelectedCar", -1), 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(engine.Find("Canvas/Chosen") != nullptr);
}

// Cards as plain objects: the reach is measured between world positions.
TEST_F(SelectionTest, ACardFeedsTheRowsItNamesOnlyInsideTheReach) {
    auto& car = *engine.CreateObject("Cars").AddComponent<kelkka::CarSelect>();
    auto& level = *engine.CreateObject("Courses").AddComponent<kelkka::LevelSelect>();
    auto& gear = *engine.CreateObject("Outfits").AddComponent<kelkka::GearSelect>();
    platform::Object& centre = engine.CreateObject("Centre");
    // Placed away from the origin, so a distance wrongly taken from the origin would not match the
    // expected values.
    centre.transform().SetPosition(glm::vec3(10.0f, 5.0f, 0.0f));
    struct Case {
        const char* what;
        float dx;
        bool feedsCar, feedsLevel, feedsGear;
        bool reaches;
    };
    const Case cases[] = {
        {"at the centre, all three", 0.0f, true, true, true, true},
        {"just inside, the sled row only", 99.5f, true, false, false, true},
        {"exactly 100 away", 100.0f, true, true, true, false},
        {"far away", 400.0f, true, true, true, false},
        {"at the centre, courses and outfits", 0.0f, false, true, true, true},
    };
    // Increased before use, giving 8, 9 and so on. A fresh id per case, together with the reset to
    // -1, means a value left over from an earlier case cannot pass for a new report.
    int cardId = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        car.id = level.id = gear.id = -1;
        platform::Object& cardObject = engine.CreateObject(std::string("Card") + c.what);
        cardObject.transform().SetPosition(glm::vec3(10.0f + c.dx, 5.0f, 0.0f));
        auto& card = *cardObject.AddComponent<kelkka::CurrentSelected>();
        card.id = ++cardId;
        card.centerPoint = &centre.transform();
        // A null pointer stands for a family the card does not name; the update must cope with any
        // of the three being null.
        card.carSelect = c.feedsCar ? &car : nullptr;
        card.levelSelect = c.feedsLevel ? &level : nullptr;
        card.gearSelect = c.feedsGear ? &gear : nullptr;
        game.Step(1);
        EXPECT_FLOAT_EQ(card.Dist, c.dx);
        EXPECT_EQ(car.id, c.reaches && c.feedsCar ? cardId : -1);
        EXPECT_EQ(level.id, c.reaches && c.feedsLevel ? cardId : -1);
        EXPECT_EQ(gear.id, c.reaches && c.feedsGear ? cardId : -1);
        // The cards stay in the scene, so one left active at the centre would go on reporting its
        // id during the later cases.
        cardObject.SetActive(false);
    }
}

// A course or outfit row of four cards, built from plain objects.
template <class Row>
struct BuiltRow {
    // Plain pointers to objects created through the engine, valid as long as it keeps them. The
    // price labels are kept here as well because the two families hold them under different member
    // names.
    Row* row = nullptr;
    platform::Object* root = nullptr;
    platform::Object* next = nullptr;
    std::vector<platform::Text*> texts;
};

// Returns the row wired but inactive. The caller stores its preferences, activates the root and
// steps a frame, and that frame starts the row with its fields filled in.
template <class Row>
BuiltRow<Row> Build(platform::Engine& engine) {
    platform::Object& root = engine.CreateObject("Row");
    root.SetActive(false);
    platform::Object& next = engine.CreateObject("Next");
    next.SetActive(false);
    Row& row = *root.AddComponent<Row>();
    // One price for each of the four cards; an id of 4 or more therefore has no price.
    row.priceList = {0, 1500, 3000, 6000};
    std::vector<platform::Text*> texts;
    for (int i = 0; i < 4; ++i) {
        row.locks.push_back(&engine.CreateObject("Lock" + std::to_string(i), &root.transform()));
        texts.push_back(engine.CreateObject("Price" + std::to_string(i), &root.transform())
                            .AddComponent<platform::Text>());
    }
    // The branch must be resolved at compile time: each row type has just one of the two members,
    // and an ordinary if would have to compile both.
    if constexpr (std::is_same_v<Row, kelkka::GearSelect>) {
        row.gearTexts = platform::Handles(texts);
    } else {
        row.levelTexts = platform::Handles(texts);
    }
    row.CoinsTXT = engine.CreateObject("Coins", &root.transform()).AddComponent<platform::Text>();
    row.shop = &engine.CreateObject("Shop", &root.transform());
    // Hidden at first, so finding it active later would mean the row showed the prompt itself.
    row.shop->SetActive(false);
    row.nextMenu = &next;
    // The row's own root acts as the menu to close, so a choice is seen as root going inactive and
    // next going active.
    row.currentMenu = &root;
    return {&row, &root, &next, texts};
}

// The key is the family's preference prefix, and ownedFromStart is the card the row itself must
// mark as owned, since the test stores nothing for it. Card 3 is owned through the stored value,
// which checks both ways for a lock to disappear.
template <class Row>
void ExpectStartOfAPricedRow(kelkka::Game& game, platform::Engine& engine, const std::string& key,
                             int ownedFromStart) {
    SPrefs::SetInt(key + "3", 3);
    SPrefs::SetInt("AllCoins", 700);
    BuiltRow<Row> b = Build<Row>(engine);
    b.root->SetActive(true);
    game.Step(1);
    EXPECT_EQ(SPrefs::GetInt(key + std::to_string(ownedFromStart)), 3);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b.row->locks[static_cast<size_t>(i)]->activeSelf(), i != ownedFromStart && i != 3);
        // The labels were created without text, so the row must have written these from its price
        // list.
        EXPECT_EQ(b.texts[static_cast<size_t>(i)]->text, std::to_string(b.row->priceList[static_cast<size_t>(i)]));
    }
    EXPECT_EQ(b.row->CoinsTXT->text, "700");
    SPrefs::SetInt("AllCoins", 12);
    game.Step(1);
    EXPECT_EQ(b.row->CoinsTXT->text, "12");  // every frame
}

TEST_F(SelectionTest, TheCourseRowOpensCourseZeroAndPricesEveryCard) {
    ExpectStartOfAPricedRow<kelkka::LevelSelect>(game, engine, "Level", 0);
}

// Locks 2 and 3 disappear while 0 and 1 stay. Outfit 0 is priced at 0 and still locked, so a zero
// price does not mean owned.
TEST_F(SelectionTest, TheOutfitRowOwnsOutfitTwoAndPricesEveryCard) {
    ExpectStartOfAPricedRow<kelkka::GearSelect>(game, engine, "Gear", 2);
}

TEST_F(SelectionTest, ABoughtCourseIsChosenByTheNextPressUnderItsOwnKey) {
    BuiltRow<kelkka::LevelSelect> b = Build<kelkka::LevelSelect>(engine);
    SPrefs::SetInt("AllCoins", 6000);
    b.root->SetActive(true);
    game.Step(1);
    // No cards are built here to report to the row, so the test sets the current course itself.
    // Buying course 3 then costs 6000, the whole balance, and stores no choice.
    b.row->SetLevelID(3);
    b.row->Buy(3);
    EXPECT_EQ(SPrefs::GetInt("AllCoins"), 0);
    EXPECT_EQ(SPrefs::GetInt("Level3"), 3);
    EXPECT_FALSE(b.row->locks[3]->activeSelf());
    EXPECT_FALSE(SPrefs::HasKey("SelectedLevel"));
    EXPECT_TRUE(b.root->activeSelf());

    b.row->Buy(1);  // the current course is owned now: it is chosen, not the pressed card
    EXPECT_EQ(SPrefs::GetInt("SelectedLevel", -1), 3);
    EXPECT_EQ(SPrefs::GetInt("AllCoins"), 0);
    EXPECT_FALSE(b.root->activeSelf());
    EXPECT_TRUE(b.next->activeSelf());
    EXPECT_FALSE(SPrefs::HasKey("SelectedCar"));
}

// Index 9 lies beyond the four prices, so the press is refused whatever the balance: no coins are
// taken and no ownership key is written.
TEST_F(SelectionTest, AnOutfitOutsideThePriceListIsNotSold) {
    BuiltRow<kelkka::GearSelect> b = Build<kelkka::GearSelect>(engine);
    SPrefs::SetInt("AllCoins", 99999);
    b.root->SetActive(true);
    game.Step(1);
    b.row->SetGearID(9);
    b.row->Buy(9);
    EXPECT_EQ(SPrefs::GetInt("AllCoins"), 99999);
    EXPECT_FALSE(SPrefs::HasKey("Gear9"));
    b.row->SetGearID(2);  // owned from the start
    b.row->Select();
    EXPECT_EQ(SPrefs::GetInt("SelectedGear", -1), 2);
    EXPECT_TRUE(b.next->activeSelf());
}

// The main menu's course grid, opened from the course carousel: a card's button makes its
// course the current one, then buys it or, once owned, chooses it, so no press chooses a
// course the player does not own; each card shows the best medal won on its course.
TEST_F(SelectionTest, TheCourseGridBuysOrChoosesThePressedCourseOnly) {
    SPrefs::SetString("FirstRun", "True");
    SPrefs::SetInt("Level0", 3);
    SPrefs::SetInt("Medal0", 2);
    // Enough for course 3 at 20000, leaving 5000, which is then too little for course 4.
    SPrefs::SetInt("AllCoins", 25000);
    game.LoadScene("MainMenu");
    game.Step(1);
    // Takes a full scene path, unlike the sled row's helper, and steps a frame after the click. A
    // failed ASSERT leaves just this lambda, not the test.
    auto press = [&](const std::string& path) {
        auto* o = engine.FindIncludingInactive(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->GetComponent<platform::Button>()->Click()) << path;
        game.Step(1);
    };
    engine.FindIncludingInactive("Canvas/CourseCarousel")->SetActive(true);
    game.Step(1);
    press("Canvas/CourseCarousel/Panel/AllCourses");
    platform::Object* grid = engine.FindIncludingInactive("Canvas/CourseGrid");
    ASSERT_TRUE(grid->activeSelf());
    EXPECT_FALSE(engine.FindIncludingInactive("Canvas/CourseCarousel")->activeSelf());
    // Gives the position of the shown sprite in the badge's list, which matches the stored medal
    // number: Medal0 holds 2, so position 2 is expected. A sprite not in the list would give the
    // list's size.
    auto medal = [&](int course) {
        const auto* badge = engine.FindIncludingInactive("Canvas/CourseGrid/Cards/Card" + std::to_string(course) + "/Medal")
                                ->GetComponent<kelkka::CourseMedalBadge>();
        return std::find(badge->medalSprites.begin(), badge->medalSprites.end(), badge->image->sprite) -
               badge->medalSprites.begin();
    };
    EXPECT_EQ(medal(0), 2);
    EXPECT_EQ(medal(3), 0);
    // Checked apart from the sprite because a course without a medal still has sprite 0 assigned;
    // what hides the badge is the disabled image.
    auto badgeShown = [&](int course) {
        return engine.FindIncludingInactive("Canvas/CourseGrid/Cards/Card" + std::to_string(course) + "/Medal")
            ->GetComponent<platform::Image>()
            ->enabled();
    };
    EXPECT_TRUE(badgeShown(0));
    EXPECT_FALSE(badgeShown(3));  // no medal yet: no empty ring on the picture

    const struct {
        const char* what;
        int card;
        int coinsAfter, stateAfter, chosen;  // chosen -1: nothing stored yet
        bool prompt;
    } presses[] = {
        {"an unowned course is bought, not chosen", 3, 5000, 3, -1, false},
        {"with course 3 owned, unowned course 4 is not chosen: too few coins", 4, 5000, 0, -1, true},
        {"the bought course is chosen by its own card", 3, 5000, 3, 3, false},
    };
    // The presses form one sequence with nothing reset between them: the second relies on course 3
    // having been bought by the first, and the third on the 5000 coins left over.
    for (const auto& p : presses) {
        SCOPED_TRACE(p.what);
        // The prompt stays up once shown, so it is hidden before each press; otherwise the refusal
        // in the second step would still be visible in the third.
        engine.FindIncludingInactive("Canvas/CourseGrid/ShopOffer")->SetActive(false);
        press("Canvas/CourseGrid/Cards/Card" + std::to_string(p.card) + "/Buy");
        EXPECT_EQ(SPrefs::GetInt("AllCoins"), p.coinsAfter);
        EXPECT_EQ(SPrefs::GetInt("Level" + std::to_string(p.card)), p.stateAfter);
        EXPECT_EQ(SPrefs::GetInt("SelectedLevel", -1), p.chosen);
        EXPECT_EQ(engine.FindIncludingInactive("Canvas/CourseGrid/ShopOffer")->activeSelf(), p.prompt);
    }
    // The last press chose a course, and that closes the grid and leads on to the start panel.
    EXPECT_FALSE(grid->activeSelf());
    EXPECT_TRUE(engine.FindIncludingInactive("Canvas/StartPanel")->activeSelf());
}

}  // namespace
