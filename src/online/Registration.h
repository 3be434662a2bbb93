// The online components, registered under the names scene files use.
#pragma once

namespace online {

void RegisterOnlineComponents();

}  // namespace online
