/*
 * Checks advert unit ids and sorts posted events into two channels, one for interstitials and one
 * for rewarded videos, which listeners hear only on delivery.
 */
#include "ads/plugin/AdPlugin.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

constexpr std::string_view kUnitPrefix = "ca-app-pub-";
constexpr std::size_t kPublisherDigits = 16;
constexpr std::size_t kUnitDigits = 10;

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

// The length is tested before the slash, so the index stays in range. After the prefix 27
// characters must remain: 16 digits, the slash at index 16, then 10 digits.
bool IsAdUnitId(std::string_view text) {
    if (!text.starts_with(kUnitPrefix)) return false;
    text.remove_prefix(kUnitPrefix.size());
    if (text.size() != kPublisherDigits + 1 + kUnitDigits || text[kPublisherDigits] != '/') {
        return false;
    }
    return AllDigits(text.substr(0, kPublisherDigits)) &&
           AllDigits(text.substr(kPublisherDigits + 1));
}

void AdPlugin::Post(AdKind kind, std::string_view name, std::string message) {
    AdChannel<AdEvent>& channel =
        kind == AdKind::Interstitial ? interstitialEvents_ : rewardedEvents_;
    channel.Post({std::string(name), std::move(message)});
}

void AdPlugin::DeliverEvents() {
    interstitialEvents_.Deliver();
    rewardedEvents_.Deliver();
}

}  // namespace platform
