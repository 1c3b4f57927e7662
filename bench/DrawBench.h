#pragma once

namespace bench {

// A drawing benchmark for each scene of the build order that the content ships.
void registerDrawBenchmarks();

}  // namespace bench
