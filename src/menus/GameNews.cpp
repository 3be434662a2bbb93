/*
 * Downloads two text lists side by side and turns the first into a looping ticker. Start launches
 * both downloads; the one for lines starts Ticker once it has something to show, while the one for
 * links just fills its list. The ticker and the tap handler share temp2, the index on display,
 * which picks the matching link by position.
 */
#include "menus/GameNews.h"

#include <memory>

#include "menus/LinkList.h"
#include "menus/NewsSources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/render/Animator.h"
#include "platform/services/http/Http.h"
#include "platform/ui/Text.h"

namespace kelkka {

namespace {
// A failed download is logged and yields no entries; the player sees nothing of it.
std::vector<std::string> EntriesOf(const platform::HttpRequest& request, const char* prefix) {
    // Both downloads end here, so a failure looks the same to them as an answer with no usable
    // entries.
    if (request.failed()) {
        platform::Log(prefix + request.error());
        return {};
    }
    return ParseLinkList(request.text());
}
}  // namespace

void GameNews::Reflect(platform::Reflector& r) {
    r.Field("newsURL", newsURL);
    r.Field("linksURL", linksURL);
    r.Field("target", target);
    r.Field("ShowTXT", ShowTXT);
    r.Field("LinkURLs", LinkURLs);
    r.Field("LinkURLsView", LinkURLsView);
    r.Field("NextTime", NextTime);
    r.Field("temp", temp);
    r.Field("temp2", temp2);
    r.Operation("viewAd", [this] { viewAd(); });
}

void GameNews::Start() {
    // An address already set on the component wins; the setting only fills an empty one.
    if (newsURL.empty()) newsURL = NewsAddress("news_url");
    if (linksURL.empty()) linksURL = NewsAddress("links_url");
    StartRoutine("DownloadLines", DownloadLines());
    StartRoutine("DownloadLinks", DownloadLinks());
}

platform::Routine GameNews::DownloadLines() {
    auto* http = engine().GetSystem<platform::Http>();
    if (!http || newsURL.empty()) co_return;
    std::shared_ptr<platform::HttpRequest> request = http->Get(newsURL);
    co_await *request;
    LinkURLs = EntriesOf(*request, "There was an error loading the news: ");
    request.reset();
    // An empty ticker would be a bare strip: the panel stays hidden without lines.
    if (LinkURLs.empty()) co_return;
    if (target) target->SetActive(true);
    StartRoutine("Ticker", Ticker());
}

platform::Routine GameNews::DownloadLinks() {
    auto* http = engine().GetSystem<platform::Http>();
    if (!http || linksURL.empty()) co_return;
    std::shared_ptr<platform::HttpRequest> request = http->Get(linksURL);
    co_await *request;
    LinkURLsView = EntriesOf(*request, "There was an error loading the news links: ");
}

platform::Routine GameNews::Ticker() {
    if (auto* animator = GetComponent<platform::Animator>(); animator && animator->layerCount() > 0) {
        // A state of zero length is ignored, which leaves NextTime at its field value instead of
        // making the ticker step without a pause.
        const float length = animator->GetCurrentAnimatorStateInfo(0).length;
        if (length > 0.0f) NextTime = length;
    }
    // In step with the animation: each line's deadline follows the last one's.
    platform::Every lines(engine().time().time(), NextTime);
    while (auto step = AdvanceTicker(temp, LinkURLs.size())) {
        // temp2 keeps its value through the wait below, while temp already points at the following
        // line; a tap in between must use temp2.
        temp2 = step->shown;
        if (ShowTXT) ShowTXT->text = LinkURLs[static_cast<std::size_t>(step->shown)];
        temp = step->next;
        co_await lines.Next();
    }
}

void GameNews::viewAd() {
    // Links may still be loading or be fewer than the lines; LinkAt then yields nothing and the
    // tap does nothing.
    if (auto link = LinkAt(LinkURLsView, temp2)) OpenListedLink(engine(), *link);
}

}  // namespace kelkka
