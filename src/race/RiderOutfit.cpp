#include "race/RiderOutfit.h"

namespace kelkka {

std::string OutfitPicture(std::string_view outfit, std::string_view part) {
    // The forearm's pictures were drawn under this name.
    const std::string_view file = part == "kyynasvarsi" ? std::string_view("kyynasrvarsi") : part;
    std::string path = "kuski/";
    path.append(outfit).append("/").append(file);
    return path;
}

}  // namespace kelkka
