#pragma once

#include <cstdint>

// Every benchmark program links a global operator new that counts, so a
// benchmark can report heap allocations per iteration next to its time.
namespace bench {
std::uint64_t Allocations();
}
