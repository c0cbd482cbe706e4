// The dialogue loop: banner, then passes of four questions, one PlusCode per pass.
#include "dialogue/dialogue.h"

namespace quorvex {

int runDialogue() { return 0; }

} // namespace quorvex
