#pragma once
// Everything the game keeps in statics across scene loads, back to its values at launch.
// Tests call it so every test starts from a fresh launch.
void ResetGameStatics();
