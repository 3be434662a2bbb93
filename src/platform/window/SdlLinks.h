// Opens addresses with the system's browser or store app, through SDL.
#pragma once

#include "platform/services/sharing/ExternalLinks.h"

namespace platform {

class SdlLinks : public ExternalLinks {
protected:
    void OpenChecked(const std::string& url) override;
};

}  // namespace platform
