// The shared window for control tests.
#include "tests/platform/control_fixture.h"

#include "platform/application.h"
#include "platform/detail/window_registry.h"
#include "platform/window_system.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QTimer>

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

QStringList ControlFixture::contextMenuTexts(QWidget* target)
{
    QStringList texts;
    // Reads the menu once it shows, looking every 10 ms (in the menu's own loop when it has
    // one); closing the menu ends that loop.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* menu = qobject_cast<QMenu*>(widget);
            if (!menu || !menu->isVisible())
                continue;
            for (const QAction* action : menu->actions())
                if (!action->isSeparator())
                    texts << action->text();
            poll.stop();
            menu->close();
            return;
        }
    });
    poll.start();
    const QPoint centre = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre, target->mapToGlobal(centre));
    QCoreApplication::sendEvent(target, &event);
    // A menu shown without a loop of its own (popped up) is read here.
    QElapsedTimer waited;
    waited.start();
    while (poll.isActive() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return texts;
}
