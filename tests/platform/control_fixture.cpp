// The shared window for control tests.
#include "tests/platform/control_fixture.h"

#include "platform/application.h"
#include "platform/detail/window_registry.h"
#include "platform/window_system.h"

#include <QCoreApplication>
#include <QEventLoop>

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
    // A real event loop, as the program's message loop: it wakes for each call at once.
    QEventLoop loop;
    std::thread worker([&] {
        work();
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
}
