// Registers the house adverts' component types by the names their templates use.
#pragma once

namespace platform {

void RegisterHouseAdComponents();

}  // namespace platform
