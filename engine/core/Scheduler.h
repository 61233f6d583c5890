#pragma once
// Resumes waiting timed sequences at their place in the frame and retires finished ones.
#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {
class Behaviour;
}

namespace engine::detail {

// A started sequence: the root routine and the component it belongs to.
struct Task {
    Routine root;
    Behaviour* owner = nullptr;
    uint64_t id = 0;
    bool isInvoke = false;
    bool cancelled = false;
    bool retiring = false;
};

class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    // The running app's scheduler, or null outside an app.
    static Scheduler* current();

    void RunFrameWaits(); // next frame, seconds, real seconds, conditions
    void RunEndOfFrame();
    void Cancel(Task& task);
    size_t waitingCount() const;
    // What the window loop may sleep until: whether a sequence needs the very next frame (it
    // waits for a frame or the end of one), else the earliest game-time and real-time
    // deadlines (infinity when none). A condition can only turn true after something ran,
    // and a frame in which anything ran is followed by another, so it needs no frame of its own.
    struct Wake {
        bool nextFrame = false;
        double gameDeadline, realDeadline;
    };
    Wake NextWake() const;
    // Whether a sequence waits for the end of this frame (it may change things after drawing).
    bool endOfFrameWaiting() const { return !endWaits_.empty(); }

    // Promise side.
    void Wait(RoutinePromise& p);
    void Withdraw(RoutinePromise& p);
    void Finished(RoutinePromise& p);

private:
    bool ready(RoutinePromise& p) const;
    void resume(RoutinePromise& p);
    void retire(Task& task);
    void compact(std::vector<RoutinePromise*>& list);
    std::vector<RoutinePromise*>& listFor(WaitKind kind) {
        return kind == WaitKind::EndOfFrame ? endWaits_ : frameWaits_;
    }

    std::vector<RoutinePromise*> frameWaits_, endWaits_;
    std::vector<RoutinePromise*> ready_; // parents whose child just finished
    std::vector<Task*> retired_;
    int running_ = 0;
};

} // namespace engine::detail
