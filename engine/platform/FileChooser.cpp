/*
 * Asks the player for a picture on a thread of its own. PickImage starts the thread, which runs
 * Choose over the backends in order; the answer waits in a shared Pending until Poll joins the
 * thread and runs the callback on the game-logic thread. State has no lock, so PickImage, Poll,
 * Shutdown and the setters belong on that one thread. The program-based choosers start a child
 * process, read the path from its output and watch the stop flag while they wait.
 */
#include "engine/platform/FileChooser.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/core/Debug.h"

extern char** environ;

namespace engine {
namespace {

using Kind = FileChooserBackend::Result::Kind;

// What the chooser's thread hands to the game-logic thread.
struct Pending {
    // Atomic because the chooser's thread reads it without the mutex; the mutex covers `done` and
    // `answer`.
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    FileChooserAnswer answer;
};

struct State {
    // Non-null from PickImage until Poll or Shutdown takes it, which is what "open" means here.
    // Shared with the thread, because Shutdown may let go of a thread that still writes to it.
    std::shared_ptr<Pending> pending;
    std::thread thread;
    FileChooser::Callback callback;
    // Answers given without a thread (switched off, already open), handed over at the next Poll.
    std::vector<std::pair<FileChooser::Callback, FileChooserAnswer>> ready;
    std::vector<FileChooserBackendPtr> backends = FileChooser::DesktopBackends();
    bool enabled = true;
};

// Never destroyed: a thread still out at exit must not take the process down with it.
State& state() {
    static State* s = new State;
    return *s;
}

// A sleeping window wakes for the answer rather than at its next quarter-second look.
void wakeFrameLoop() {
    // Runs on the chooser's thread; SDL allows events to be pushed from any thread, but only once
    // its event part is up.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}

void logNotes(const FileChooserAnswer& answer) {
    for (const auto& note : answer.notes)
        Debug::Log("file chooser: " + note);
}

} // namespace

// Only Unavailable moves on to the next backend. A cancelled dialog ends the search, or a player
// who closed one chooser would be shown another.
FileChooserAnswer FileChooser::Choose(const std::vector<FileChooserBackendPtr>& backends,
                                      const FileChooserRequest& request, const std::atomic<bool>& stop) {
    FileChooserAnswer answer;
    answer.maxSize = request.maxSize;
    for (const auto& backend : backends) {
        if (stop) return answer;
        FileChooserBackend::Result result = backend->Pick(request, stop);
        if (result.kind == Kind::Unavailable) {
            answer.notes.push_back(backend->name() + " is not there: " + result.detail);
            continue;
        }
        answer.chooser = backend->name();
        if (result.kind == Kind::Chosen && !result.path.empty()) {
            answer.outcome = FileChooserAnswer::Outcome::Chosen;
            answer.path = std::move(result.path);
        }
        return answer;
    }
    // Stop may have been raised while the last backend was at work, and that is not a lack of
    // choosers.
    answer.outcome = stop ? FileChooserAnswer::Outcome::Cancelled : FileChooserAnswer::Outcome::NoChooser;
    return answer;
}

void FileChooser::PickImage(std::string title, int maxSize, Callback callback,
                            std::filesystem::path startFolder) {
    State& s = state();
    FileChooserRequest request{std::move(title), maxSize, std::move(startFolder)};
    // Refusals are queued too, so the callback runs from Poll and not from inside this call,
    // whatever the outcome.
    if (!s.enabled || s.pending) {
        FileChooserAnswer answer;
        answer.maxSize = maxSize;
        answer.outcome =
            s.pending ? FileChooserAnswer::Outcome::Cancelled : FileChooserAnswer::Outcome::NoChooser;
        answer.notes.push_back(s.pending ? "a chooser is open already" : "choosers are switched off");
        s.ready.emplace_back(std::move(callback), std::move(answer));
        return;
    }
    auto pending = std::make_shared<Pending>();
    s.pending = pending;
    s.callback = std::move(callback);
    // The thread gets its own copies and does not touch State, so SetBackends or Shutdown can
    // change State while a chooser is open.
    s.thread = std::thread([pending, backends = s.backends, request = std::move(request)] {
        FileChooserAnswer answer = Choose(backends, request, pending->stop);
        {
            std::lock_guard lock(pending->mutex);
            pending->answer = std::move(answer);
            pending->done = true;
        }
        pending->finished.notify_all();
        // After a shutdown nobody waits for the answer, and SDL may be closing down.
        if (!pending->stop) wakeFrameLoop();
    });
}

bool FileChooser::isOpen() {
    return state().pending != nullptr;
}

// True also when nothing is open. Being answered is not being delivered: isOpen stays true and the
// callback waits until Poll runs.
bool FileChooser::WaitUntilAnswered(std::chrono::milliseconds limit) {
    std::shared_ptr<Pending> pending = state().pending;
    if (!pending) return true;
    std::unique_lock lock(pending->mutex);
    return pending->finished.wait_for(lock, limit, [&] { return pending->done; });
}

void FileChooser::Poll() {
    State& s = state();
    std::vector<std::pair<Callback, FileChooserAnswer>> answers;
    // Taken out first, so a refusal queued by a callback below waits for the next Poll instead of
    // growing the list being walked.
    answers.swap(s.ready);
    if (s.pending) {
        std::unique_lock lock(s.pending->mutex);
        if (s.pending->done) {
            answers.emplace_back(std::move(s.callback), std::move(s.pending->answer));
            // Must come before the reset below, which may drop the last owner and destroy the
            // mutex. The join is short: with `done` set, the thread has only its notifications
            // left.
            lock.unlock();
            s.thread.join();
            s.pending = nullptr;
            s.callback = nullptr;
        }
    }
    // After the hand-over, so a callback may ask again.
    for (auto& [callback, answer] : answers) {
        logNotes(answer);
        if (callback) callback(answer);
    }
}

// Answers not yet delivered are dropped and their callbacks do not run.
void FileChooser::Shutdown() {
    State& s = state();
    s.ready.clear();
    s.callback = nullptr;
    if (!s.pending) return;
    // Moving leaves State with nothing open, while this local owner keeps the mutex and condition
    // alive for the wait.
    std::shared_ptr<Pending> pending = std::move(s.pending);
    pending->stop = true;
    // The ways look at `stop` every tenth of a second; one that does not come back in time is
    // left to end on its own rather than hold up the exit.
    std::unique_lock lock(pending->mutex);
    bool done = pending->finished.wait_for(lock, std::chrono::seconds(1), [&] { return pending->done; });
    lock.unlock();
    if (done)
        s.thread.join();
    else
        s.thread.detach();
}

void FileChooser::Reset() {
    Shutdown();
    State& s = state();
    s.backends = DesktopBackends();
    s.enabled = true;
}

bool FileChooser::enabled() {
    return state().enabled;
}
void FileChooser::setEnabled(bool on) {
    // Affects later requests only; a chooser already open goes on and its answer is delivered.
    state().enabled = on;
}

void FileChooser::SetBackends(std::vector<FileChooserBackendPtr> backends) {
    state().backends = std::move(backends);
}

std::vector<FileChooserBackendPtr> FileChooser::DesktopBackends() {
    // Order is preference: each is tried only when those before it are unavailable.
    return {PortalFileChooser(), ZenityFileChooser(), KDialogFileChooser()};
}

// The dialog programs.

ChildRun RunChild(const std::vector<std::string>& argv, const std::atomic<bool>& stop) {
    // Works in three stages: spawn with standard output on a pipe, read until the pipe closes,
    // then collect the exit status. The last two keep looking at `stop`, so the caller can end a
    // dialog the player leaves open.
    ChildRun run;
    if (argv.empty()) {
        run.error = "no program named";
        return run;
    }
    int out[2];
    // Close-on-exec keeps both ends out of other programs started meanwhile; the duplicate made
    // for the child's standard output does not carry the flag.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        run.error = std::string("no pipe: ") + std::strerror(errno);
        return run;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    // File actions run in the order they are added, so the pipe must be on descriptor 1 before
    // everything from 3 up is closed.
    posix_spawn_file_actions_adddup2(&files, out[1], 1);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    // The data folder's lock and the store must not live on in a dialog left open.
    posix_spawn_file_actions_addclosefrom_np(&files, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    // A child inherits blocked and ignored signals. An empty mask and default handling let the
    // SIGTERM sent below take effect.
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, args[0], &files, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    ::close(out[1]);
    // posix_spawnp returns its error number, so errno is not consulted here.
    if (spawned != 0) {
        ::close(out[0]);
        run.error = std::strerror(spawned);
        return run;
    }
    run.started = true;

    constexpr size_t kMaxOutput = 64 << 10;
    // Asked to stop, the program gets half a second to end, then no choice.
    int sinceEnded = -1;
    // Counts calls rather than time: the first sends SIGTERM, the fiftieth after it SIGKILL. Once
    // stopping, a pass waits about 10 ms at most, so 50 passes come to roughly half a second, or
    // less if output keeps arriving.
    auto end = [&] {
        if (sinceEnded < 0) {
            sinceEnded = 0;
            ::kill(pid, SIGTERM);
        } else if (++sinceEnded == 50) {
            ::kill(pid, SIGKILL);
        }
    };
    char buffer[4096];
    while (true) {
        if (stop) end();
        // Killed, and something it started still holds its output open: that is not ours to wait for.
        if (sinceEnded > 60) break;
        pollfd p{out[0], POLLIN, 0};
        // Wakes every 100 ms to look at `stop`, and every 10 ms once the program has been told to
        // end.
        int ready = ::poll(&p, 1, sinceEnded < 0 ? 100 : 10);
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // Zero means that no copy of the write end is open any more, which can happen only because
        // this process closed its own after the spawn.
        if (got <= 0) break;
        // Output past the limit is still read but thrown away, so the child does not block on a
        // full pipe. With 65000 bytes held and 4096 read, 536 are kept.
        if (run.output.size() < kMaxOutput)
            run.output.append(buffer, std::min(size_t(got), kMaxOutput - run.output.size()));
    }
    ::close(out[0]);
    // Its output closed: the program is ending.
    int status = 0;
    while (true) {
        // Does not block, because a program can close its output and go on running, and `stop`
        // must still be noticed.
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) {
            run.error = std::string("cannot wait for it: ") + std::strerror(errno);
            return run;
        }
        if (stop) end();
        // Also met at once when the reading loop gave up after its kill. SIGKILL cannot be caught,
        // so the blocking wait that follows is for a process already ending.
        if (sinceEnded >= 50) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(status))
        run.exitStatus = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    return run;
}

FileChooserBackend::Result ReadChildRun(const ChildRun& run, std::string_view program, bool stopped) {
    using Result = FileChooserBackend::Result;
    // The order of the checks matters. A stopped run is judged before its status, since the signal
    // that ended it would otherwise read as Unavailable and send Choose to the next backend.
    std::string name(program);
    if (!run.started) return {Kind::Unavailable, {}, name + " does not start: " + run.error};
    if (stopped) return {Kind::Cancelled, {}, {}};
    // A program that crashed gave no answer from the player, so the next chooser gets its turn.
    if (run.exitStatus < 0)
        return {Kind::Unavailable, {}, name + " was ended by signal " + std::to_string(run.signal)};
    // 127 is what a shell-less start of a missing program can come back as.
    if (run.exitStatus != 0 && run.exitStatus != 1)
        return {Kind::Unavailable, {}, name + " exited with status " + std::to_string(run.exitStatus)};
    // Status 1 is taken as the player closing the dialog.
    if (run.exitStatus == 1) return Result{Kind::Cancelled, {}, {}};
    // One path, on its line; a name may hold anything but a newline.
    std::string path = run.output.substr(0, run.output.find('\n'));
    // Success with an empty first line is no choice either. Output without a newline is taken
    // whole.
    if (path.empty()) return Result{Kind::Cancelled, {}, {}};
    return Result{Kind::Chosen, std::filesystem::path(path), {}};
}

ProgramFileChooser::ProgramFileChooser(std::string program, Arguments arguments, Runner runner)
    : program_(std::move(program)), arguments_(std::move(arguments)), runner_(std::move(runner)) {}

FileChooserBackend::Result ProgramFileChooser::Pick(const FileChooserRequest& request,
                                                    const std::atomic<bool>& stop) {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    // Without a display the program fails as a closed dialog would, and the game's own list is
    // the better answer.
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) return {Kind::Unavailable, {}, "there is no display"};
    // The runner is a parameter of the class, so the reading of results can be exercised without
    // starting a program.
    ChildRun run = runner_(arguments_(request), stop);
    return ReadChildRun(run, program_, stop);
}

namespace {
// Both programs match patterns by case, and cameras write capitals.
constexpr const char* kPatterns = "*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.webp *.WEBP";
} // namespace

FileChooserBackendPtr ZenityFileChooser(ProgramFileChooser::Runner runner) {
    return std::make_shared<ProgramFileChooser>(
        "zenity",
        [](const FileChooserRequest& r) {
            // No shell reads these arguments, so a title or folder with spaces or quotes needs no
            // quoting.
            std::vector<std::string> argv = {"zenity", "--file-selection", "--title=" + r.title,
                                             std::string("--file-filter=Pictures | ") + kPatterns};
            // A trailing slash opens the folder rather than choosing it.
            if (!r.startFolder.empty()) argv.push_back("--filename=" + (r.startFolder / "").string());
            return argv;
        },
        std::move(runner));
}

FileChooserBackendPtr KDialogFileChooser(ProgramFileChooser::Runner runner) {
    return std::make_shared<ProgramFileChooser>(
        "kdialog",
        [](const FileChooserRequest& r) {
            // The folder is a positional argument with the filter after it, so it cannot be left
            // out; "." holds its place.
            std::string folder = r.startFolder.empty() ? std::string(".") : r.startFolder.string();
            return std::vector<std::string>{"kdialog", "--title",
                                            r.title,   "--getopenfilename",
                                            folder,    std::string(kPatterns) + "|Pictures"};
        },
        std::move(runner));
}

} // namespace engine
