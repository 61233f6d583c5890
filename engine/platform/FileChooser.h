#pragma once
// Asking the player for one picture file: the desktop's own chooser. It runs on a thread of its
// own and its answer comes back from Poll, which the frame loop calls once a frame, so the game
// goes on drawing while the chooser is open. The ways of asking are tried in order: the desktop
// portal (org.freedesktop.portal.FileChooser on the session bus), zenity, kdialog; one that is
// not there passes to the next, and when none is, the answer is "no chooser" and the game shows
// a list of its own. A window closed while a chooser is open closes the chooser and waits for
// nothing.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FileChooserRequest {
    std::string title;
    int maxSize = 0;                   // the longest side the caller shows a picture at; handed back
    std::filesystem::path startFolder; // where the chooser opens; empty: where it likes
};

struct FileChooserAnswer {
    enum class Outcome { Chosen, Cancelled, NoChooser };
    Outcome outcome = Outcome::Cancelled;
    std::filesystem::path path; // empty unless chosen
    int maxSize = 0;            // as asked
    std::string chooser;        // the way that answered; empty when none did
    // Why the ways before it did not answer, one line each, for the log.
    std::vector<std::string> notes;
};

// One way of asking. Pick runs on the chooser's thread and may block until the player answers;
// once `stop` turns true it returns soon, as a cancel.
class FileChooserBackend {
public:
    struct Result {
        enum class Kind { Chosen, Cancelled, Unavailable };
        Kind kind = Kind::Cancelled;
        std::filesystem::path path; // chosen
        std::string detail;         // why it is unavailable
    };
    virtual ~FileChooserBackend() = default;
    virtual std::string name() const = 0;
    virtual Result Pick(const FileChooserRequest& request, const std::atomic<bool>& stop) = 0;
};
using FileChooserBackendPtr = std::shared_ptr<FileChooserBackend>;

class FileChooser {
public:
    // One picture file (PNG, JPEG or WebP). The callback runs from Poll, never inside this
    // call; a second pick while one is open is answered as cancelled.
    using Callback = std::function<void(const FileChooserAnswer&)>;
    static void PickImage(std::string title, int maxSize, Callback callback,
                          std::filesystem::path startFolder = {});
    static bool isOpen(); // a pick waits for its answer
    // Blocks until the open pick's answer is ready for Poll, at most `limit`; true when it is (or
    // nothing is open). For tools and tests without a frame loop; the game never waits.
    static bool WaitUntilAnswered(std::chrono::milliseconds limit);

    // The frame loop: hand over an answer that came; close an open chooser without waiting.
    static void Poll();
    static void Shutdown();
    // Shutdown, the desktop's ways and the switch as at launch.
    static void Reset();

    // The switch, on at launch. While off every pick answers "no chooser": runs that end by
    // themselves never open a window on the desktop.
    static bool enabled();
    static void setEnabled(bool on);

    // The ways tried, in order; DesktopBackends() at launch.
    static void SetBackends(std::vector<FileChooserBackendPtr> backends);
    static std::vector<FileChooserBackendPtr> DesktopBackends();

    // The choice among the ways, on the calling thread: the first that is there answers.
    static FileChooserAnswer Choose(const std::vector<FileChooserBackendPtr>& backends,
                                    const FileChooserRequest& request, const std::atomic<bool>& stop);
};

// The desktop portal's way; what it answers as a path.
FileChooserBackendPtr PortalFileChooser();
std::optional<std::filesystem::path> PathFromFileUri(std::string_view uri);

// The dialog programs' way: a program that prints the chosen path on its standard output, run
// without a shell, its arguments an argv array. Apart from the running, so the reading of what
// a program did can be tested without one.
struct ChildRun {
    bool started = false;
    std::string error;   // why it did not start
    int exitStatus = -1; // -1 when a signal ended it
    int signal = 0;
    std::string output; // its standard output, at most 64 KiB
};
// Runs argv[0], found on PATH, with stdin and stderr on /dev/null and none of our other files
// open; ended (SIGTERM, then SIGKILL) once `stop` turns true.
ChildRun RunChild(const std::vector<std::string>& argv, const std::atomic<bool>& stop);
// Status 0 with a path printed is the choice; 0 with nothing printed, or 1 (the dialog closed),
// a cancel; a program that does not start, ends by a signal or with another status is taken
// as not there, so the next way is tried.
FileChooserBackend::Result ReadChildRun(const ChildRun& run, std::string_view program, bool stopped);

class ProgramFileChooser : public FileChooserBackend {
public:
    using Arguments = std::function<std::vector<std::string>(const FileChooserRequest&)>;
    using Runner = std::function<ChildRun(const std::vector<std::string>&, const std::atomic<bool>&)>;
    // A program that needs a display (X11 or Wayland) is not there without one.
    ProgramFileChooser(std::string program, Arguments arguments, Runner runner = RunChild);
    std::string name() const override { return program_; }
    Result Pick(const FileChooserRequest& request, const std::atomic<bool>& stop) override;

private:
    std::string program_;
    Arguments arguments_;
    Runner runner_;
};
FileChooserBackendPtr ZenityFileChooser(ProgramFileChooser::Runner runner = RunChild);
FileChooserBackendPtr KDialogFileChooser(ProgramFileChooser::Runner runner = RunChild);

} // namespace engine
