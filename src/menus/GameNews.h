// The news ticker of the menu: downloads the news lines and their links, shows the lines
// one after another on a label, and opens the link of the line on display when tapped.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class Object;
class Text;
}  // namespace platform

namespace kelkka {

class GameNews : public platform::Component {
public:
    std::string newsURL;   // empty: the "news.news_url" setting
    std::string linksURL;  // empty: the "news.links_url" setting
    platform::Handle<platform::Object> target;  // the news panel, shown once lines have arrived
    platform::Handle<platform::Text> ShowTXT;
    std::vector<std::string> LinkURLs;      // the news lines
    std::vector<std::string> LinkURLsView;  // their links, matched by position
    // Seconds a line stays; the current animator state's length replaces it when there is one.
    float NextTime = 6.0f;
    int temp = 0;   // the next line to show
    int temp2 = 0;  // the line on display

    void viewAd();

    void Start() override;
    void Reflect(platform::Reflector& r) override;

private:
    platform::Routine DownloadLines();
    platform::Routine DownloadLinks();
    platform::Routine Ticker();
};

}  // namespace kelkka
