#pragma once
// A program started with standard input, output or error closed would open its lock, journal or
// device onto that number, and its messages would then go into the file. Called first thing, this
// opens /dev/null onto each of descriptors 0 to 2 that is closed, so nothing else lands there.

namespace pc::host {

// False when a closed one could not be filled (the program should not go on).
bool FillStandardDescriptors();

} // namespace pc::host
