/*
 * Implements a component's enabled switch, its timed sequences and its message handlers. A started
 * routine is wrapped in a task that the component owns, and the routine's promise points back to
 * that task. Stopping goes through the current scheduler, or straight to ReleaseTask when there is
 * none. Delayed calls are tasks too, told apart by isInvoke, so the two bulk cancels leave each
 * other's tasks alone.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace engine {

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() {
    markDestroyed();
    // Frames are destroyed while the task list is intact, so nothing re-enters it half-torn.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    tasks.clear();
}

// An override that calls this base version clears the flag for itself as well.
void Behaviour::Update() {
    wantsUpdate_ = false;
}
void Behaviour::LateUpdate() {
    wantsLateUpdate_ = false;
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without a world or an object, or while the object is being built, only the flag changes.
    if (auto* w = World::current(); w && gameObject_ && !gameObject_->building_)
        w->RefreshComponent(*this, gameObject_->activeInHierarchy());
}

Behaviour::CoroutineId Behaviour::StartCoroutine(Routine routine) {
    if (routine.done()) return 0; // finished without ever waiting
    if (!live_) {
        Report::Warning("Coroutine couldn't be started because the game object '" + name() + "' is inactive");
        return 0;
    }
    auto task = std::make_unique<detail::Task>();
    // Ids start at 1, which leaves 0 free to mean that nothing was started.
    task->id = ++nextTaskId_;
    task->owner = this;
    task->root = std::move(routine);
    // The promise keeps a raw pointer, which stays valid when tasks_ grows because each task has
    // its own allocation.
    task->root.handle().promise().task = task.get();
    tasks_.push_back(std::move(task));
    return tasks_.back()->id;
}

namespace {
// Parameters are taken by value so that they live in the coroutine's frame after Invoke has
// returned.
Routine invokeAfter(std::function<void()> call, float seconds) {
    co_await Seconds(seconds);
    call();
}
} // namespace

void Behaviour::Invoke(std::function<void()> call, float seconds) {
    CoroutineId id = StartCoroutine(invokeAfter(std::move(call), seconds));
    // A refused start gave id 0, which matches no task here.
    for (auto& t : tasks_)
        if (t->id == id) t->isInvoke = true;
}

void Behaviour::cancelTasks(bool invokes) {
    auto* s = detail::Scheduler::current();
    // Collected first, because ReleaseTask erases from tasks_ and would upset a loop running over
    // it.
    std::vector<detail::Task*> doomed;
    for (auto& t : tasks_)
        if (t->isInvoke == invokes && !t->cancelled) doomed.push_back(t.get());
    for (auto* t : doomed) {
        if (s)
            s->Cancel(*t);
        else
            ReleaseTask(*t);
    }
}

void Behaviour::StopAllCoroutines() {
    cancelTasks(false);
}
void Behaviour::CancelInvoke() {
    cancelTasks(true);
}

void Behaviour::StopCoroutine(CoroutineId id) {
    for (auto& t : tasks_)
        if (t->id == id && !t->cancelled) {
            if (auto* s = detail::Scheduler::current())
                s->Cancel(*t);
            else
                ReleaseTask(*t);
            // The loop must end here, since releasing the task may have invalidated its iterators.
            return;
        }
}

bool Behaviour::IsInvoking() const {
    return std::any_of(tasks_.begin(), tasks_.end(), [](auto& t) { return t->isInvoke && !t->cancelled; });
}

void Behaviour::ReleaseTask(detail::Task& task) {
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](auto& t) { return t.get() == &task; });
    // Also the case while the destructor runs, which has emptied tasks_ before the tasks go.
    if (it == tasks_.end()) return;
    auto keep = std::move(*it); // destroyed after it has left the list
    tasks_.erase(it);
}

void Behaviour::OnMessage(std::string message, std::function<void()> handler) {
    messages_.emplace_back(std::move(message), std::move(handler));
}

// Handlers registered under the same message all run, in the order they were added.
bool Behaviour::HandleMessage(std::string_view message) {
    bool handled = false;
    for (auto& [name, handler] : messages_)
        if (name == message) {
            Guarded("a message handler", handler);
            handled = true;
        }
    return handled;
}

} // namespace engine
