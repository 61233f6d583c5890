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
