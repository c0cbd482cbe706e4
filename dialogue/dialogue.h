// The dialogue loop: banner, then passes of four questions, one PlusCode per pass.
#pragma once

#include "dialogue/channel_map.h"

namespace quorvex {

// Runs the whole program on the standard input and output; gives back the exit status.
int runDialogue();

// The banner and the passes, once the console is started, with the ChannelMap loaded; gives
// back the exit status of the empty date answer.
int runPasses(const ChannelMap &map);

} // namespace quorvex
