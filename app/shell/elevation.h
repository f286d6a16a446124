// Whether the program runs with administrator rights, as the title reports it, and the
// version class that decides whether the question is asked at all.
#pragma once

#include <cstdint>

namespace shell {

// 1 to 6 for versions 5.0, 5.1, 5.2, 6.0, 6.1, 6.2; -1 for any other. `version` holds the
// major number in its low byte and the minor number in the next.
int OsVersionClassOf(std::uint32_t version);
int OsVersionClass();

// Only versions 6.0 and 6.1 report elevation; on every other version this is false.
bool IsElevatedOn(int versionClass, bool processElevated);
bool IsElevated();

} // namespace shell
