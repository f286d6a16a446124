// Marshalling onto the Qt application thread. A worker's call is queued as a task and the
// worker waits for it; when the UI thread stops serving (shutdown) a task that has not
// started is abandoned and its worker returns, so no worker can wait forever and no task
// runs after its caller gave up on it.
#include "platform/ui_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace platform {

namespace {

enum class TaskState { Queued, Running, Done, Abandoned };

struct Task {
    const std::function<void()>* work = nullptr;
    TaskState state = TaskState::Queued;
};

std::mutex taskMutex;
std::condition_variable taskChanged;
bool uiThreadServing = true;

void runTask(const std::shared_ptr<Task>& task)
{
    {
        std::lock_guard lock(taskMutex);
        if (task->state != TaskState::Queued)
            return;
        task->state = TaskState::Running;
    }
    (*task->work)();
    {
        std::lock_guard lock(taskMutex);
        task->state = TaskState::Done;
    }
    taskChanged.notify_all();
}

} // namespace

bool isUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool runOnUiThread(const std::function<void()>& work)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    if (QThread::currentThread() == app->thread()) {
        work();
        return true;
    }
    auto task = std::make_shared<Task>();
    task->work = &work;
    {
        std::lock_guard lock(taskMutex);
        if (!uiThreadServing)
            return false;
    }
    QMetaObject::invokeMethod(
        app, [task] { runTask(task); }, Qt::QueuedConnection);
    std::unique_lock lock(taskMutex);
    taskChanged.wait(
        lock, [&] { return task->state == TaskState::Done || (!uiThreadServing && task->state == TaskState::Queued); });
    if (task->state == TaskState::Queued) {
        task->state = TaskState::Abandoned;
        return false;
    }
    return true;
}

void postToUiThread(std::function<void()> work)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

void postToUiThreadAfter(int delayMs, std::function<void()> work)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // The timer must be started by the thread it belongs to.
    QMetaObject::invokeMethod(
        app, [app, delayMs, work = std::move(work)]() mutable { QTimer::singleShot(delayMs, app, std::move(work)); },
        Qt::QueuedConnection);
}

void setUiThreadServing(bool serving)
{
    {
        std::lock_guard lock(taskMutex);
        uiThreadServing = serving;
    }
    taskChanged.notify_all();
}

} // namespace platform
