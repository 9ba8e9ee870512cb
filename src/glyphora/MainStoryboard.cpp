#include "glyphora/MainStoryboard.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "scans/home/ViewController.h"
#include "scans/text/TextViewController.h"

namespace {
QUrl scene(const char* file) {
    return QUrl(QStringLiteral("qrc:/resources/scenes/%1.qml").arg(QLatin1String(file)));
}
} // namespace

void registerMainStoryboard() {
    Storyboard& main = Storyboard::named(QStringLiteral("Main"));
    main.registerScene(QStringLiteral("ViewController"), ViewController::staticMetaObject,
                       scene("ViewController"));
    main.registerScene(QStringLiteral("TextViewController"), TextViewController::staticMetaObject,
                       scene("TextViewController"));
    main.setInitialScene([](Storyboard& storyboard) -> std::shared_ptr<ScreenController> {
        auto navigation = Storyboard::adopt(new NavigationController);
        navigation->setStoryboard(&storyboard);
        navigation->setViewControllers(
            {storyboard.instantiateViewController(QStringLiteral("ViewController"))});
        return navigation;
    });
}
