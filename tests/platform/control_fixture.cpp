// The shared window for control tests.
#include "control_fixture.h"

#include "platform/application.h"
#include "platform/window_registry.h"
#include "platform/window_system.h"

#include <QCoreApplication>

#include <atomic>
#include <thread>

using namespace platform;

void ControlFixture::SetUp()
{
    TopLevelWindowOptions options;
    options.title = "controls";
    options.geometry = {50, 50, 608, 500};
    window = createTopLevelWindow(options);
    showWindow(window, SW_SHOW);
}

void ControlFixture::TearDown()
{
    destroyWindow(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* ControlFixture::widgetOf(WindowHandle handle)
{
    WindowEntry* entry = WindowRegistry::instance().find(handle);
    return entry ? entry->widget.data() : nullptr;
}

void ControlFixture::runOnWorker(const std::function<void()>& work)
{
    std::atomic<bool> done = false;
    std::thread worker([&] {
        work();
        done = true;
    });
    const bool finished = pumpMessagesUntil([&] { return done.load(); }, 20000);
    worker.join();
    EXPECT_TRUE(finished) << "the worker's calls were served by the UI thread";
}
