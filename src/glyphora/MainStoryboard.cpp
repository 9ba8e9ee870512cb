/*
 * Fills the storyboard "Main" with five scenes. Each maps an identifier to a screen class and its
 * QML file. Its initial scene is a navigation stack rooted at the splash screen.
 * instantiateMainScene and the launch screens look scenes up by these identifiers, so the strings
 * here and there must match.
 */
#include "glyphora/MainStoryboard.h"

#include "launch/BlankViewController.h"
#include "launch/SplashVC.h"
#include "menu/MenuViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "scans/home/ViewController.h"
#include "scans/text/TextViewController.h"

namespace {
// The module and file slot into the resource path with "Scene.qml" appended: ("Menu",
// "MenuViewController") ends in "/Menu/MenuViewControllerScene.qml".
QUrl scene(const char* module, const char* file) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Glyphora/%1/%2Scene.qml")
                    .arg(QLatin1String(module), QLatin1String(file)));
}
} // namespace

void registerMainStoryboard() {
    Storyboard& main = Storyboard::named(QStringLiteral("Main"));
    main.registerScene<ViewController>(QStringLiteral("ViewController"), scene("Scans", "ViewController"));
    main.registerScene<TextViewController>(QStringLiteral("TextViewController"),
                                           scene("Scans", "TextViewController"));
    main.registerScene<MenuViewController>(QStringLiteral("MenuViewController"),
                                           scene("Menu", "MenuViewController"));
    main.registerScene<SplashVC>(QStringLiteral("SplashVC"), scene("Launch", "SplashVC"));
    main.registerScene<BlankViewController>(QStringLiteral("BlankViewController"),
                                            scene("Launch", "BlankViewController"));
    // Every launch starts on the splash screen, at the root of the one navigation stack.
    main.setInitialScene([](Storyboard& storyboard) -> std::shared_ptr<ScreenController> {
        auto navigation = ScreenController::create<NavigationController>();
        navigation->setStoryboard(&storyboard);
        // The root is built by the identifier "SplashVC", so that scene must be registered above
        // before this closure runs.
        navigation->setViewControllers({storyboard.instantiateViewController(QStringLiteral("SplashVC"))});
        return navigation;
    });
}
