#pragma once
// The slidemenuPro strip's load, touch, step and draw as the frame loop's hooks.

namespace vimbrel::elements {

// Sets the slide menu's hooks (ElementHooks::slidemenuPro*) and forgets any drag.
void registerSlidemenuProHooks();

}  // namespace vimbrel::elements
