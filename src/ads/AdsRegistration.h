// Registers the advertising components by the names scene files use.
#pragma once

namespace ads {

void RegisterAdsComponents();

}  // namespace ads
