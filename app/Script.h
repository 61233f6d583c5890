#pragma once
// Scripted input for demonstrations and window tests: a text file of commands, one per line.
//   wait N              run N frames
//   click P             press and release at P
//   drag P Q            press at P, move to Q over a few frames, release
//   key escape|enter    press and release the back key or Enter
//   type TEXT           type the rest of the line (UTF-8) into the field being edited
//   shot FILE.png       save the current frame (never into a data folder)
//   expect top C        the discard pile's top card is C ("none" when empty), else stop with an error
//   expect groups G     the human's groups in display order are G, as "[6C 9C] [8D KD]"
//   expect deadwood N   the human's deadwood count is N
//   # ...               a comment
// A point P is "X,Y" in canvas units (1920 by 1080, origin bottom left), "@Name" for the
// centre of the active object of that name, or "#9D" for the index corner of that card in the human's hand.
#include <string>
#include <vector>

namespace engine {
class App;
}

namespace velmora_app {

// Empty when the script at `path` can be opened for reading (or no script is given); otherwise
// why not: a missing file, a folder, no permission. Checked before anything runs.
std::string UnreadableScript(const std::string& path);

// Runs the script on the app; false (with a message on stderr) at the first bad line, the first
// expectation that does not hold, a file that is not text, a shot into a data folder, or a
// script without a single command.
bool RunScript(engine::App& app, const std::string& path);

} // namespace velmora_app
