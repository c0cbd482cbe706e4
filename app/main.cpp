// Quorvex: computes VCR Plus+ PlusCodes at the console.
#include "dialogue/dialogue.h"

int main() { return quorvex::runDialogue(); }
