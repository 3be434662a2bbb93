// The share button in a page: the browser's share sheet (navigator.share) with the picture
// and text where it has one (phones); elsewhere the picture is downloaded.
#pragma once

#include "platform/services/sharing/ShareSheet.h"

namespace platform {

class BrowserShareSheet : public ShareSheet {
public:
    void Share(const ShareRequest& request) override;
};

}  // namespace platform
