#include "platform/ui/Storyboard.h"

#include "platform/ui/ScreenController.h"

#include <QCoreApplication>

Storyboard::Storyboard(const QString& name) : QObject(QCoreApplication::instance()) {
    setObjectName(name);
}

Storyboard& Storyboard::named(const QString& name) {
    static QHash<QString, Storyboard*> storyboards;
    Storyboard*& storyboard = storyboards[name];
    if (!storyboard)
        storyboard = new Storyboard(name);
    return *storyboard;
}

void Storyboard::registerScene(const QString& identifier, const QMetaObject& controllerClass,
                               const QUrl& qmlFile) {
    m_scenes.insert(identifier, Scene{&controllerClass, qmlFile});
}

std::shared_ptr<ScreenController> Storyboard::instantiateViewController(const QString& identifier) {
    const auto scene = m_scenes.constFind(identifier);
    if (scene == m_scenes.constEnd()) {
        qWarning("Storyboard %s has no scene %s", qPrintable(name()), qPrintable(identifier));
        return nullptr;
    }
    QObject* made = scene->controllerClass->newInstance(Q_ARG(QObject*, nullptr));
    auto* screen = qobject_cast<ScreenController*>(made);
    if (!screen) {
        qWarning("Scene %s has no invokable constructor for a screen", qPrintable(identifier));
        delete made;
        return nullptr;
    }
    screen->setSceneSource(scene->qmlFile);
    screen->setStoryboard(this);
    return adopt(screen);
}

std::shared_ptr<ScreenController> Storyboard::instantiateInitialViewController() {
    return m_initial ? m_initial(*this) : nullptr;
}
