#include "glyphora/MainStoryboard.h"

#include "menu/MenuViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "scans/home/ViewController.h"
#include "scans/text/TextViewController.h"

namespace {
QUrl scene(const char* module, const char* file) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Glyphora/%1/%2Scene.qml")
                    .arg(QLatin1String(module), QLatin1String(file)));
}
} // namespace

// Made by the build from the scans and menu modules' registered C++ types.
void qml_register_types_Glyphora_Scans();
void qml_register_types_Glyphora_Menu();

void registerMainStoryboard() {
    static bool modulesRegistered = false;
    if (!modulesRegistered) {
        modulesRegistered = true;
        qml_register_types_Glyphora_Scans();
        qml_register_types_Glyphora_Menu();
    }
    Storyboard& main = Storyboard::named(QStringLiteral("Main"));
    main.registerScene<ViewController>(QStringLiteral("ViewController"), scene("Scans", "ViewController"));
    main.registerScene<TextViewController>(QStringLiteral("TextViewController"),
                                           scene("Scans", "TextViewController"));
    main.registerScene<MenuViewController>(QStringLiteral("MenuViewController"),
                                           scene("Menu", "MenuViewController"));
    main.setInitialScene([](Storyboard& storyboard) -> std::shared_ptr<ScreenController> {
        auto navigation = ScreenController::create<NavigationController>();
        navigation->setStoryboard(&storyboard);
        navigation->setViewControllers(
            {storyboard.instantiateViewController(QStringLiteral("ViewController"))});
        return navigation;
    });
}
