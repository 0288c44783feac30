#pragma once

namespace platform {

// Began and Ended hold for exactly one frame each; a finger that neither
// arrives nor leaves is Moved in frames it moved and Stationary otherwise.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

}  // namespace platform
