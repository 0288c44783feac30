#pragma once

namespace platform {

// How Rigidbody::AddForce and AddTorque read their vector.
enum class ForceMode {
  Force,          // newtons (newton metres), spread over the next physics step; mass matters
  Acceleration,   // per second squared over the next step; mass ignored
  Impulse,        // newton seconds, at once; mass matters
  VelocityChange  // at once; mass ignored
};

}  // namespace platform
