#pragma once

namespace memoria {

// From the first call on, memory the program frees is kept for its next
// use instead of being handed back to the system. A list of a whole table
// takes tens of megabytes in small blocks, freed when it is cleared or its
// window closes; handed back, every page was faulted in again at the next
// list, which cost more than building it.
void guardaliberada();

}  // namespace memoria
