// The menu's reach outside the game: the downloaded lists and their rules, the news ticker,
// the recommended-game tiles and their links, and sharing a screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "app/Game.h"
#include "menus/GameNews.h"
#include "menus/LinkList.h"
#include "menus/NativeShare.h"
#include "menus/RecommendedGames.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Paths.h"
#include "platform/render/Texture.h"
#include "platform/services/http/ScriptedHttp.h"
#include "platform/services/prefs/PrefsStore.h"
#include "platform/services/settings/Settings.h"
#include "platform/services/sharing/ExternalLinks.h"
#include "platform/services/sharing/ShareSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

namespace {

using kelkka::LinkKind;
using Reply = platform::ScriptedHttp::Reply;
using Strings = std::vector<std::string>;

// A 3 x 2 picture.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x02\x08\x06"
    "\x00\x00\x00\x9d\x74\x66\x1a\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x86\x19\x90"
    "\x39\x00\x9b\x7e\x0b\xf5\x72\xb0\xb9\x3c\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    74);

// Expected addresses are read through the same settings as the game's, so an override set by a
// test shows up on both sides of a comparison.
std::string Setting(const std::string& name) { return platform::Settings::Game().GetString(name); }
std::string StorePage(const std::string& package) { return Setting("links.store_web_prefix") + package; }

// Lines end at CR, LF or both, and empty lines are dropped. A line is a comment only if # or //
// are its very first characters, so a leading space makes it an entry and the space is kept.
TEST(LinkList, AnswersBecomeEntries) {
    const struct {
        const char* text;
        Strings entries;
    } cases[] = {
        {"# about\n// also about\n\na\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\n\r\nc", {"a", "b", "c"}},
        {"", {}},
        {"\r\n\n#only a comment", {}},
        {"keeps # and // inside\n #a space first is no comment", {"keeps # and // inside", " #a space first is no comment"}},
    };
    for (const auto& c : cases) EXPECT_EQ(kelkka::ParseLinkList(c.text), c.entries) << c.text;
}

// A link is opened as it stands or appended to the store's address, so a package name may hold
// only what cannot alter that address: a slash, an ampersand, an @ or a space gets it refused, and
// so does an empty link.
TEST(LinkList, EntriesAreWebAddressesOrStorePackages) {
    const struct {
        const char* link;
        LinkKind kind;
    } cases[] = {
        {"https://news.example/a", LinkKind::Web},
        {"http://news.example/https-page", LinkKind::Web},  // "https" anywhere
        {"fi.kelkka.game", LinkKind::StorePackage},
        {"com.Maker_2.Game", LinkKind::StorePackage},
        // Appended to the store's address these would change where it leads.
        {"http://evil.example", LinkKind::Refused},
        {"evil.example/page", LinkKind::Refused},
        {"fi.game&hl=x", LinkKind::Refused},
        {"@evil.example", LinkKind::Refused},
        {"fi.game x", LinkKind::Refused},
        {"", LinkKind::Refused},
    };
    for (const auto& c : cases) EXPECT_EQ(kelkka::ClassifyLink(c.link), c.kind) << c.link;
}

TEST(LinkList, TheTickerCyclesAndTheLinksMatchByPosition) {
    Strings shown;
    int next = 0;
    for (int i = 0; i < 7; ++i) {
        // Each step gives the index to show now and the one to pass in next time. With three lines
        // the seventh step is back at 0.
        auto step = kelkka::AdvanceTicker(next, 3);
        ASSERT_TRUE(step);
        shown.push_back(std::to_string(step->shown));
        next = step->next;
    }
    EXPECT_EQ(shown, (Strings{"0", "1", "2", "0", "1", "2", "0"}));
    EXPECT_FALSE(kelkka::AdvanceTicker(0, 0));
    // A position past the end starts over at the first line; it is not wrapped by remainder, which
    // would give 5 % 2 = 1.
    EXPECT_EQ(kelkka::AdvanceTicker(5, 2)->shown, 0);  // the list got shorter

    const Strings links{"a", "b"};
    EXPECT_EQ(kelkka::LinkAt(links, 1), "b");
    // An index equal to the list's length and a negative one both give no link, so a news line
    // without a partner in the links list is harmless.
    EXPECT_FALSE(kelkka::LinkAt(links, 2));
    EXPECT_FALSE(kelkka::LinkAt(links, -1));
}

TEST(DesktopShareSheet, KeepsThePictureInThePlayersFolder) {
    testsupport::TempDir dir;
    platform::SetPlayerDataDir(dir.Path());
    platform::LogCapture log;
    const auto shot = dir.Path() / "screenshot.png";
    // The stream is a temporary that closes at the end of the statement, so the whole picture is
    // on disk before the sheet reads it.
    std::ofstream(shot, std::ios::binary) << kPng;
    platform::DesktopShareSheet sheet;
    sheet.Share({.file = shot, .text = "hello https://x.example"});
    sheet.Share({.file = dir.Path() / "missing.png", .text = "t"});
    // The folder setting is global, so it is cleared before the first ASSERT, which would leave
    // the test early on failure.
    platform::SetPlayerDataDir({});

    std::vector<std::filesystem::path> kept;
    // Two shares were made but only one had a file to copy; the missing one must leave a log line
    // and no empty file behind.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path() / "screenshots")) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].extension(), ".png");
    EXPECT_TRUE(log.Contains("Share: the screenshot is in " + kept[0].string()));
    EXPECT_TRUE(log.Contains("hello https://x.example"));
    EXPECT_TRUE(log.Contains("Share: the screenshot could not be kept"));
}

// The shipped settings leave the news addresses unset; these give them addresses for a
// test's life, through the settings' environment overrides.
class NewsAddresses {
public:
    NewsAddresses() {
        for (const auto& [name, url] : kAddresses) {
            setenv(platform::Settings::EnvironmentName(name).c_str(), url, 1);
        }
    }
    // The environment belongs to the whole process. Without this, the later test of unset
    // addresses would find these and send requests.
    ~NewsAddresses() {
        for (const auto& [name, url] : kAddresses) {
            unsetenv(platform::Settings::EnvironmentName(name).c_str());
        }
    }

private:
    static constexpr std::pair<const char*, const char*> kAddresses[] = {
        {"news.news_url", "https://news.example/lines.txt"},
        {"news.links_url", "https://news.example/links.txt"},
        {"news.game_links_url", "https://games.example/links.txt"},
        {"news.image_url_0", "https://games.example/0.png"},
        {"news.image_url_1", "https://games.example/1.png"},
        {"news.image_url_2", "https://games.example/2.png"},
    };
};

// The news panel in its demo scene, with the downloads answered from a table by address;
// an address not in the table stays unanswered.
class NewsPanelTest : public ::testing::Test {
protected:
    // The active store is process-wide, so it must not stay set for the next test.
    void TearDown() override { platform::SetActivePrefsStore(nullptr); }

    void Open() {
        http = game.engine().GetSystem<platform::ScriptedHttp>();
        // The table is looked up when a request is made, so a reply added later serves later
        // requests only. No value leaves the request pending, which is how a slow server is
        // played; AnswerLast can finish it afterwards.
        http->SetHandler([this](const std::string& url) -> std::optional<Reply> {
            auto it = replies.find(url);
            if (it == replies.end()) return std::nullopt;
            return it->second;
        });
        game.LoadScene("NewsDemo");
        // The first requests and their replies need a few frames to go through before a test looks
        // at the panel.
        game.Step(3);
    }
    // Inactive objects are found too, since many checks are about hidden tiles. A wrong path
    // throws and so fails the test with its name, where a null would crash it.
    platform::Object& At(const std::string& path) {
        platform::Object* o = engine.FindIncludingInactive("Canvas/NewsPanel/" + path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    bool Tap(const std::string& path) { return At(path).GetComponent<platform::Button>()->Click(); }
    std::string Line() { return At("News/Ticker/Line").GetComponent<platform::Text>()->text; }
    const Strings& Opened() { return engine.GetSystem<platform::RecordedLinks>()->opened(); }
    // The game row's requests in order; the news strip's run beside them.
    Strings GameRequests() {
        Strings urls;
        for (const auto& r : http->requests()) {
            if (r->url() != news && r->url() != links) urls.push_back(r->url());
        }
        return urls;
    }
    // Searches from the newest request back, because a reload can ask for the same address twice.
    // The index is tested before it is lowered, so an empty list is skipped and the unsigned value
    // never wraps inside the loop.
    void AnswerLast(const std::string& url, Reply reply) {
        const auto& all = http->requests();
        for (std::size_t i = all.size(); i-- > 0;) {
            if (all[i]->url() == url) return http->Answer(i, std::move(reply));
        }
        FAIL() << "never asked for " << url;
    }
    // Seconds of headless frames.
    void Wait(double seconds) { game.Step(static_cast<int>(seconds * 60 + 0.5)); }

    // Member order matters. The addresses must be in the environment before the game is built and
    // before the strings below are read, and the reply table must outlive the game whose handler
    // refers to it.
    NewsAddresses addresses;
    testsupport::TempDir dir;
    platform::LogCapture log;
    std::map<std::string, Reply> replies;
    kelkka::Game game{{.headless = true, .dataDir = dir.Path(), .scriptedHttp = true}};
    platform::Engine& engine = game.engine();
    platform::ScriptedHttp* http = nullptr;
    const std::string news = Setting("news.news_url");
    const std::string links = Setting("news.links_url");
    const std::string gameLinks = Setting("news.game_links_url");
    const Strings pictures{Setting("news.image_url_0"), Setting("news.image_url_1"), Setting("news.image_url_2")};
};

TEST_F(NewsPanelTest, TheTickerShowsEachLineForTheAnimationsLengthAndOpensItsLink) {
    replies[news] = Reply::Ok("# today\r\nFirst\r\nSecond\r\nThird\r\n");
    replies[links] = Reply::Ok("https://news.example/1\nfi.other.game\n");
    Open();
    auto& gameNews = *game.Find<kelkka::GameNews>();
    ASSERT_TRUE(At("News/Ticker").activeSelf());
    EXPECT_FLOAT_EQ(gameNews.NextTime, 6.0f);  // the ticker animation's state
    EXPECT_EQ(gameNews.LinkURLs, (Strings{"First", "Second", "Third"}));

    Strings seen{Line()};
    // Each line must still stand after 5.9 seconds and be gone at 6. The third change returns to
    // the first line, which leaves the ticker at First for the taps below.
    for (int i = 0; i < 3; ++i) {
        Wait(5.9);
        EXPECT_EQ(Line(), seen.back()) << "changed before its time";
        Wait(0.1);
        seen.push_back(Line());
    }
    EXPECT_EQ(seen, (Strings{"First", "Second", "Third", "First"}));

    // A tap opens the link of the line on display: a web address, a store page, then none.
    ASSERT_TRUE(Tap("News/Ticker"));
    Wait(6);
    ASSERT_TRUE(Tap("News/Ticker"));
    Wait(6);
    ASSERT_TRUE(Tap("News/Ticker"));
    // The third line has no third link: the tap itself succeeds, but only two addresses were
    // opened.
    EXPECT_EQ(Line(), "Third");
    EXPECT_EQ(Opened(), (Strings{"https://news.example/1", StorePage("fi.other.game")}));
}

// Covers four ways to fail: no connection, an HTTP error status, a timeout, and a good answer
// whose body is no picture. The last picture is fine, to show that earlier failures do not stop
// the row.
TEST_F(NewsPanelTest, FailedDownloadsAreLoggedAndShowNothing) {
    replies[news] = Reply::Failure("Could not resolve host");
    replies[links] = Reply{404, "", "HTTP 404"};
    replies[gameLinks] = Reply::Failure("timed out");
    replies[pictures[0]] = Reply::Failure("HTTP 500");
    replies[pictures[1]] = Reply::Ok("<html>not a picture</html>");
    replies[pictures[2]] = Reply::Ok(kPng);
    Open();
    // The pictures are asked for one after another, so the row needs more frames than Open gives
    // it.
    game.Step(5);

    EXPECT_TRUE(log.Contains("There was an error loading the news: Could not resolve host"));
    EXPECT_TRUE(log.Contains("There was an error loading the news links: HTTP 404"));
    EXPECT_TRUE(log.Contains("There was an error loading the game links: timed out"));
    EXPECT_TRUE(log.Contains("There was an error loading a game picture: HTTP 500"));
    EXPECT_TRUE(log.Contains("There was an error loading a game picture: " + pictures[1] + " is not a PNG"));
    EXPECT_FALSE(At("News/Ticker").activeSelf());
    EXPECT_EQ(Line(), "");
    EXPECT_FALSE(At("Game0").activeSelf());
    EXPECT_FALSE(At("Game1").activeSelf());
    EXPECT_TRUE(At("Game2").activeSelf());
    EXPECT_FALSE(At("Loading").activeSelf());

    // No links arrived: a tile opens nothing.
    ASSERT_TRUE(Tap("Game2"));
    EXPECT_TRUE(Opened().empty());
}

TEST_F(NewsPanelTest, TilesAppearInOrderWithTheirPicturesAndOpenTheirLinks) {
    replies[gameLinks] = Reply::Ok("// games\nhttps://games.example/a\ncom.maker.b\n#c\nbad/package\n");
    for (const auto& p : pictures) replies[p] = Reply::Ok(kPng);
    // With no entry in the table, the request for this picture stays pending and holds up the one
    // after it.
    replies.erase(pictures[1]);  // the second picture is late
    Open();
    auto& games = *game.Find<kelkka::RecommendedGames>();
    EXPECT_TRUE(At("Game0").activeSelf());
    EXPECT_FALSE(At("Game1").activeSelf());
    EXPECT_FALSE(At("Game2").activeSelf()) << "a later tile came before an earlier one";
    EXPECT_TRUE(At("Loading").activeSelf());
    EXPECT_EQ(games.loaded, 1);

    // Once the late picture is in, the row goes on to the third, and only then does the loading
    // sign go.
    AnswerLast(pictures[1], Reply::Ok(kPng));
    game.Step(4);
    EXPECT_EQ(GameRequests(), (Strings{gameLinks, pictures[0], pictures[1], pictures[2]}));
    EXPECT_EQ(games.loaded, 3);
    EXPECT_FALSE(At("Loading").activeSelf());
    for (const char* tile : {"Game0", "Game1", "Game2"}) {
        ASSERT_TRUE(At(tile).activeSelf()) << tile;
        const auto& sprite = At(tile).GetComponent<platform::Image>()->sprite;
        ASSERT_NE(sprite, nullptr) << tile;
        // The sprite covers the whole 3 x 2 picture.
        EXPECT_EQ(sprite->rect, glm::vec4(0, 0, 3, 2)) << tile;
        EXPECT_EQ(sprite->pivot, glm::vec2(0, 0)) << tile;
        EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 100.0f) << tile;
    }

    for (const char* tile : {"Game0", "Game1", "Game2"}) ASSERT_TRUE(Tap(tile)) << tile;
    // Comment lines are dropped before links are matched to tiles, so the third tile gets
    // "bad/package". Its slash makes it neither a web address nor a package, so it is logged and
    // two links are opened.
    EXPECT_EQ(Opened(), (Strings{"https://games.example/a", StorePage("com.maker.b")}));
    EXPECT_TRUE(log.Contains("not a web address or store package, not opened: \"bad/package\""));
}

// The count of loaded pictures survives a reload. With one loaded, the links are fetched again and
// the pictures go on from the second, so the first is requested once in all.
TEST_F(NewsPanelTest, AReloadGoesOnWithTheFirstPictureNotYetLoaded) {
    replies[gameLinks] = Reply::Ok("https://games.example/a\n");
    replies[pictures[0]] = Reply::Ok(kPng);
    Open();
    auto& games = *game.Find<kelkka::RecommendedGames>();
    ASSERT_EQ(games.loaded, 1);
    ASSERT_EQ(GameRequests().back(), pictures[1]);  // left unanswered

    games.Reload();
    EXPECT_TRUE(At("Loading").activeSelf());
    // These replies come after Reload but before the next frames, in time for the requests those
    // frames make.
    replies[pictures[1]] = Reply::Ok(kPng);
    replies[pictures[2]] = Reply::Ok(kPng);
    game.Step(8);
    EXPECT_EQ(GameRequests(), (Strings{gameLinks, pictures[0], pictures[1], gameLinks, pictures[1], pictures[2]}));
    EXPECT_EQ(games.loaded, 3);
    EXPECT_FALSE(At("Loading").activeSelf());
}

TEST_F(NewsPanelTest, ALinkToAStorePackageNeedsTheMenu) {
    replies[news] = Reply::Ok("Line\n");
    replies[links] = Reply::Ok("fi.other.game\n");
    Open();
    // The menu object carries the MenuTools that opens store pages. A frame runs after Destroy so
    // that it is gone before the tap.
    engine.Destroy(*engine.Find("Menu"));
    game.Step(1);
    ASSERT_TRUE(Tap("News/Ticker"));
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(log.Contains("no MenuTools in the scene"));
}

TEST(Share, TwoQuickPressesShareOneScreenshotWithTheText) {
    testsupport::TempDir dir;
    // Offscreen drawing gives the screenshot something to capture; the next test leaves it out.
    kelkka::Game game{{.headless = true, .dataDir = dir.Path(), .scriptedHttp = true, .offscreen = true}};
    game.LoadScene("NewsDemo");
    game.Step(2);
    auto& share = *game.Find<kelkka::NativeShare>();
    auto& sheet = *game.engine().GetSystem<platform::RecordedShareSheet>();
    platform::Object* button = game.engine().Find("Canvas/NewsPanel/Share");
    ASSERT_NE(button, nullptr);

    ASSERT_TRUE(button->GetComponent<platform::Button>()->Click());
    EXPECT_TRUE(share.source->isPlaying());  // the camera click
    EXPECT_TRUE(share.isProcessing);
    game.Step(1);
    // The button still takes the click, but a share is under way, so the press must not start a
    // second capture.
    ASSERT_TRUE(button->GetComponent<platform::Button>()->Click());
    game.Step(30);  // half a second: the picture is taken, the sheet not yet shown
    EXPECT_EQ(sheet.captures().size(), 1u);
    EXPECT_TRUE(sheet.shares().empty());
    // That makes 71 frames since the first press, enough for the sheet to have been shown and the
    // busy flag dropped.
    game.Step(40);
    EXPECT_FALSE(share.isProcessing);

    const std::filesystem::path file = dir.Path() / "screenshot.png";
    EXPECT_EQ(sheet.captures(), (std::vector<std::filesystem::path>{file}));
    ASSERT_EQ(sheet.shares().size(), 1u);
    const platform::ShareRequest& shared = sheet.shares()[0];
    EXPECT_EQ(shared.stream, "file://" + file.string());
    EXPECT_EQ(shared.contentType, "image/png");
    EXPECT_EQ(shared.text, share.ShareMessage + " " + share.url);
    EXPECT_EQ(shared.chooserTitle, "YO, Send it!");
    std::ifstream in(file, std::ios::binary);
    // The empty braces are the end-of-stream iterator, so the whole file is read.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_GT(platform::PngSize(bytes).x, 0) << "the screenshot is not a PNG";

    // Once it is over the button works again.
    ASSERT_TRUE(button->GetComponent<platform::Button>()->Click());
    game.Step(70);
    EXPECT_EQ(sheet.shares().size(), 2u);
    // There is no fixture here to clear the process-wide store, so the test does it itself.
    platform::SetActivePrefsStore(nullptr);
}

TEST(Share, WithNothingDrawnNothingIsShared) {
    testsupport::TempDir dir;
    platform::LogCapture log;
    kelkka::Game game{{.headless = true, .dataDir = dir.Path(), .scriptedHttp = true}};
    game.LoadScene("NewsDemo");
    game.Step(1);
    game.Find<kelkka::NativeShare>()->Share();
    // The same wait in which a good share finishes, so an empty list means nothing was shared and
    // not that it is still to come.
    game.Step(70);
    EXPECT_TRUE(game.engine().GetSystem<platform::RecordedShareSheet>()->shares().empty());
    EXPECT_TRUE(log.Contains("NativeShare: no screenshot, nothing shared"));
    platform::SetActivePrefsStore(nullptr);
}

// As shipped, the news addresses are unset: the main menu asks for nothing and logs
// nothing about news, and the empty row does not keep its loading sign up.
TEST(NewsUnset, TheMenuSendsNoNewsRequestsAndStaysQuiet) {
    testsupport::TempDir dir;
    platform::LogCapture log;
    {
        // The inner block ends the game before the log is read, so lines written while it shuts
        // down are checked as well.
        kelkka::Game game{{.headless = true, .dataDir = dir.Path(), .scriptedHttp = true}};
        game.LoadScene("NewsDemo");
        game.Step(30);
        EXPECT_TRUE(game.engine().GetSystem<platform::ScriptedHttp>()->requests().empty());
        platform::Object* loading = game.engine().FindIncludingInactive("Canvas/NewsPanel/Loading");
        ASSERT_NE(loading, nullptr);
        EXPECT_FALSE(loading->activeSelf());
        EXPECT_FALSE(game.engine().FindIncludingInactive("Canvas/NewsPanel/News/Ticker")->activeSelf());
    }
    platform::SetActivePrefsStore(nullptr);
    for (const auto& e : log.Entries()) {
        // The search is for lower-case text anywhere in a line, whichever part of the game logged
        // it.
        EXPECT_EQ(e.text.find("news"), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find("game"), std::string::npos) << e.text;
    }
}

}  // namespace
