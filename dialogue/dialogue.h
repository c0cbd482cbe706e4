// The dialogue loop: banner, then passes of four questions, one PlusCode per pass.
#pragma once

namespace quorvex {

// Runs the whole program; gives back the exit status.
int runDialogue();

} // namespace quorvex
