/*
 * Maps scene identifiers to a controller factory and QML file for each named storyboard;
 * instantiating runs the factory, then gives the new screen its scene source and this storyboard,
 * so its view loads from that file later.
 */
#include "platform/ui/Storyboard.h"

#include "platform/ui/ScreenController.h"
#include "platform/ui/UiLogging.h"

#include <QCoreApplication>

// Parented to the application object, so each storyboard lives until the application goes.
Storyboard::Storyboard(const QString& name) : QObject(QCoreApplication::instance()) {
    setObjectName(name);
}

Storyboard& Storyboard::named(const QString& name) {
    static QHash<QString, Storyboard*> storyboards;
    // The reference into the hash lets a missing name be created and stored in one lookup.
    Storyboard*& storyboard = storyboards[name];
    if (!storyboard)
        storyboard = new Storyboard(name);
    return *storyboard;
}

void Storyboard::registerScene(const QString& identifier, const QMetaObject& controllerClass,
                               const QUrl& qmlFile, Factory make) {
    // Registering an identifier again replaces its earlier scene.
    m_scenes.insert(identifier, Scene{&controllerClass, qmlFile, std::move(make)});
}

const QMetaObject* Storyboard::controllerClass(const QString& identifier) const {
    const auto scene = m_scenes.constFind(identifier);
    return scene == m_scenes.constEnd() ? nullptr : scene->controllerClass;
}

std::shared_ptr<ScreenController> Storyboard::instantiateViewController(const QString& identifier) {
    const auto scene = m_scenes.constFind(identifier);
    if (scene == m_scenes.constEnd()) {
        qCWarning(lcUi, "Storyboard %s has no scene %s", qPrintable(name()), qPrintable(identifier));
        return nullptr;
    }
    std::shared_ptr<ScreenController> screen = scene->make();
    screen->setSceneSource(scene->qmlFile);
    screen->setStoryboard(this);
    return screen;
}

std::shared_ptr<ScreenController> Storyboard::instantiateInitialViewController() {
    return m_initial ? m_initial(*this) : nullptr;
}
