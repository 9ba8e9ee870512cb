/*
 * Makes screens from the "Main" storyboard only after checking their class. It walks the Qt
 * meta-object chain and compares each name with any namespace prefix removed. The launch screens
 * use it to build the next screen. They get null, with a console line, when the identifier is
 * unregistered or the class differs.
 */
#include "launch/LaunchScenes.h"

#include "platform/core/Console.h"
#include "platform/ui/ScreenController.h"
#include "platform/ui/Storyboard.h"

namespace {
QString plainName(const char* className) {
    const QString name = QString::fromLatin1(className);
    // "a::b::SplashVC" has its last "::" at index 4, so mid(6) gives "SplashVC".
    const qsizetype separator = name.lastIndexOf(QLatin1String("::"));
    return separator < 0 ? name : name.mid(separator + 2);
}

bool isOfClass(const ScreenController& screen, const QString& className) {
    for (const QMetaObject* type = screen.metaObject(); type; type = type->superClass())
        if (plainName(type->className()) == className)
            return true;
    return false;
}
} // namespace

std::shared_ptr<ScreenController> instantiateMainScene(const QString& identifier, const char* className) {
    Storyboard& main = Storyboard::named(QStringLiteral("Main"));
    const QString wanted = QString::fromLatin1(className);
    std::shared_ptr<ScreenController> screen =
        main.controllerClass(identifier) ? main.instantiateViewController(identifier) : nullptr;
    // A screen that was made but is of another class is dropped here.
    if (screen && isOfClass(*screen, wanted))
        return screen;
    Console::line(
        QStringLiteral("Storyboard \"Main\" has no scene \"%1\" of class %2").arg(identifier, wanted));
    return nullptr;
}
