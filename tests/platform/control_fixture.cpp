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

bool ControlFixture::answerShownWindow(const std::function<void()>& act, const std::function<bool(QWidget&)>& answer)
{
    bool answered = false;
    QElapsedTimer waited;
    waited.start();
    // Looks every 10 ms, in the loop of the window `act` opened when it has one.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && answer(*widget)) {
                answered = true;
                poll.stop();
                return;
            }
        }
        if (waited.elapsed() >= 5000)
            poll.stop();
    });
    poll.start();
    act();
    // A window shown without a loop of its own (a popped-up menu) is answered here.
    while (poll.isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return answered;
}

QStringList ControlFixture::contextMenuTexts(QWidget* target)
{
    QStringList texts;
    const QPoint centre = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre, target->mapToGlobal(centre));
    answerShownWindow([&] { QCoreApplication::sendEvent(target, &event); },
                      [&](QWidget& widget) {
                          auto* menu = qobject_cast<QMenu*>(&widget);
                          if (!menu)
                              return false;
                          for (const QAction* action : menu->actions())
                              if (!action->isSeparator())
                                  texts << action->text();
                          menu->close(); // ends the menu's own loop
                          return true;
                      });
    return texts;
}
