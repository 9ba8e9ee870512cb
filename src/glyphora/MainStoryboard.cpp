#include "glyphora/MainStoryboard.h"

#include "menu/MenuViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "scans/home/ViewController.h"
#include "scans/text/TextViewController.h"

namespace {
QUrl scene(const char* file) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Glyphora/Scans/%1Scene.qml").arg(QLatin1String(file)));
}
} // namespace

// Made by the build from the scans module's registered C++ types.
void qml_register_types_Glyphora_Scans();

void registerMainStoryboard() {
    static bool scansRegistered = false;
    if (!scansRegistered) {
        scansRegistered = true;
        qml_register_types_Glyphora_Scans();
    }
    Storyboard& main = Storyboard::named(QStringLiteral("Main"));
    main.registerScene<ViewController>(QStringLiteral("ViewController"), scene("ViewController"));
    main.registerScene<TextViewController>(QStringLiteral("TextViewController"), scene("TextViewController"));
    main.registerScene<MenuViewController>(QStringLiteral("MenuViewController"), menuScene());
    main.setInitialScene([](Storyboard& storyboard) -> std::shared_ptr<ScreenController> {
        auto navigation = ScreenController::create<NavigationController>();
        navigation->setStoryboard(&storyboard);
        navigation->setViewControllers(
            {storyboard.instantiateViewController(QStringLiteral("ViewController"))});
        return navigation;
    });
}
