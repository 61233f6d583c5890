/*
 * Parks suspended sequences in two wait lists and resumes them from the frame loop. BeginWait
 * fills in the promise and Wait appends it; RunFrameWaits or RunEndOfFrame later frees the slot
 * and calls resume, which also continues parents whose children finished and then releases retired
 * tasks. The lists hold raw pointers into coroutine frames, so a frame being destroyed withdraws
 * itself, leaving null in its slot until compact closes the gaps.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Changes.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine::detail {
namespace {
Scheduler* g_current = nullptr;
// Game and real time are sums of frame steps; a deadline a rounding error away still counts.
constexpr double kTimeSlack = 1e-9;
} // namespace

Scheduler::Scheduler() {
    g_current = this;
}
Scheduler::~Scheduler() {
    if (g_current == this) g_current = nullptr;
}
Scheduler* Scheduler::current() {
    return g_current;
}

size_t Scheduler::waitingCount() const {
    size_t n = 0;
    for (auto* list : {&frameWaits_, &endWaits_})
        for (auto* p : *list)
            n += p != nullptr;
    return n;
}

Scheduler::Wake Scheduler::NextWake() const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    Wake w{false, kNever, kNever};
    w.nextFrame = std::any_of(endWaits_.begin(), endWaits_.end(), [](auto* p) { return p != nullptr; });
    for (auto* p : frameWaits_) {
        if (!p) continue;
        if (p->wait == WaitKind::Seconds)
            w.gameDeadline = std::min(w.gameDeadline, p->deadline);
        else if (p->wait == WaitKind::RealSeconds)
            w.realDeadline = std::min(w.realDeadline, p->deadline);
        else if (p->wait != WaitKind::Until)
            w.nextFrame = true;
    }
    return w;
}

void Scheduler::Wait(RoutinePromise& p) {
    auto& list = listFor(p.wait);
    p.slot = int32_t(list.size());
    p.sinceFrame = Time::frameCount();
    list.push_back(&p);
}

void Scheduler::Withdraw(RoutinePromise& p) {
    // The list is chosen by p.wait, so this comes before wait is reset. Writing null instead of
    // erasing keeps the other promises' slots right.
    if (p.slot >= 0) listFor(p.wait)[size_t(p.slot)] = nullptr;
    p.slot = -1;
    p.wait = WaitKind::None;
    std::replace(ready_.begin(), ready_.end(), &p, static_cast<RoutinePromise*>(nullptr));
}

void Scheduler::Finished(RoutinePromise& p) {
    p.finished = true;
    // A routine that ends before its first wait has neither parent nor task yet, so just the flag
    // is set and await_ready sees it as done.
    if (p.parent)
        ready_.push_back(p.parent);
    else if (p.task)
        retire(*p.task);
}

bool Scheduler::ready(RoutinePromise& p) const {
    if (p.wait == WaitKind::EndOfFrame) return true;
    // A wait begun in frame 10 is first considered in frame 11, even Seconds(0).
    if (Time::frameCount() <= p.sinceFrame) return false;
    switch (p.wait) {
    case WaitKind::Seconds:
        return Time::time() + kTimeSlack >= p.deadline;
    case WaitKind::RealSeconds:
        return Time::unscaledTime() + kTimeSlack >= p.deadline;
    case WaitKind::Until:
        return p.until();
    default:
        return true;
    }
}

void Scheduler::resume(RoutinePromise& p) {
    Changes::Mark(); // it may change anything, and a condition may be waiting on that
    ++running_;
    p.handle().resume();
    // Parents of children that finished just now continue from here, not from inside the child.
    for (size_t i = 0; i < ready_.size(); ++i) {
        // Indexed because ready_ can grow during the loop: a resumed parent that finishes appends
        // its own parent, so a chain of routines unwinds here one by one.
        RoutinePromise* parent = ready_[i];
        if (!parent) continue;
        Task* task = parent->rootTask();
        if (!task || !task->cancelled) parent->handle().resume();
    }
    ready_.clear();
    if (--running_ == 0) {
        // Releasing waits until the outermost resume is over, and the list is moved out so that
        // anything retired meanwhile lands in a fresh one.
        auto retired = std::move(retired_);
        retired_.clear();
        for (Task* t : retired)
            t->owner->ReleaseTask(*t);
    }
}

void Scheduler::retire(Task& task) {
    // Finishing and cancelling can both bring the same task here; the flag keeps it from being
    // listed, and so released, twice.
    if (task.retiring) return;
    task.retiring = true;
    retired_.push_back(&task);
}

void Scheduler::Cancel(Task& task) {
    task.cancelled = true;
    if (running_ > 0)
        retire(task); // never destroy a frame that may be on the stack right now
    else if (!task.retiring)
        task.owner->ReleaseTask(task);
}

void Scheduler::compact(std::vector<RoutinePromise*>& list) {
    size_t out = 0;
    for (auto* p : list)
        if (p) {
            // For [A, null, B], B moves from slot 2 to 1, and Withdraw relies on the new number.
            p->slot = int32_t(out);
            list[out++] = p;
        }
    list.resize(out);
}

void Scheduler::RunFrameWaits() {
    // Waits begun during this pass land past n and stay for a later one.
    size_t n = frameWaits_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutinePromise* p = frameWaits_[i];
        if (!p) continue;
        bool isReady;
        try {
            isReady = ready(*p);
        } catch (const std::exception& e) {
            Report::Error(std::string("Exception in a timed sequence's condition: ") + e.what());
            // Withdrawing comes first because Cancel may destroy the frame that holds p.
            Withdraw(*p);
            if (Task* t = p->rootTask()) Cancel(*t);
            continue;
        }
        if (!isReady) continue;
        // Cleared before resuming, since the sequence may wait again at once and get a new slot,
        // which clearing afterwards would lose.
        frameWaits_[i] = nullptr;
        p->slot = -1;
        p->wait = WaitKind::None;
        p->until = nullptr;
        resume(*p);
    }
    compact(frameWaits_);
}

void Scheduler::RunEndOfFrame() {
    // Fixing the count first means a sequence that awaits EndOfFrame in a loop resumes once per
    // call instead of keeping this loop going.
    size_t n = endWaits_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutinePromise* p = endWaits_[i];
        if (!p) continue;
        endWaits_[i] = nullptr;
        p->slot = -1;
        p->wait = WaitKind::None;
        resume(*p);
    }
    compact(endWaits_);
}

// Promise side --------------------------------------------------------------------------

Task* RoutinePromise::rootTask() {
    RoutinePromise* p = this;
    while (p->parent)
        p = p->parent;
    return p->task;
}

RoutinePromise::~RoutinePromise() {
    if (auto* s = Scheduler::current()) s->Withdraw(*this);
}

void RoutinePromise::unhandled_exception() noexcept {
    try {
        // Rethrown to read its message. The error ends here and the routine counts as finished, so
        // an awaiting parent carries on as after a normal end.
        throw;
    } catch (const std::exception& e) {
        Report::Error(std::string("Exception in a timed sequence: ") + e.what());
    } catch (...) {
        Report::Error("Exception in a timed sequence");
    }
}

void BeginWait(RoutinePromise& p, WaitKind kind, double deadline, std::function<bool()> until) {
    p.wait = kind;
    p.deadline = deadline;
    p.until = std::move(until);
    if (auto* s = Scheduler::current())
        s->Wait(p);
    else
        Report::Error("A timed sequence waited outside the frame loop; it will not resume");
}

void ChildFinished(RoutinePromise& child) noexcept {
    if (auto* s = Scheduler::current())
        s->Finished(child);
    else
        child.finished = true;
}

} // namespace engine::detail

namespace engine {
void Seconds::await_suspend(detail::RoutineHandle h) {
    // The deadline is absolute: Seconds(2) begun at game time 3.5 is due at 5.5.
    detail::BeginWait(h.promise(), detail::WaitKind::Seconds, Time::time() + seconds);
}
void RealSeconds::await_suspend(detail::RoutineHandle h) {
    detail::BeginWait(h.promise(), detail::WaitKind::RealSeconds, Time::unscaledTime() + seconds);
}
} // namespace engine
