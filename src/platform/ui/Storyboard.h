#pragma once

#include <QHash>
#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>

#include "platform/ui/ScreenController.h"

// A registry of scenes by identifier: each scene is a controller class and its QML file. Instantiating a
// scene makes both and connects them; the initial scene is what a window shows first.
class Storyboard final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Storyboard)
public:
    using InitialScene = std::function<std::shared_ptr<ScreenController>(Storyboard&)>;

    // The storyboard registered under `name`, made on first use.
    static Storyboard& named(const QString& name);

    QString name() const { return objectName(); }
    using Factory = std::function<std::shared_ptr<ScreenController>()>;

    // Registers the scene `identifier`: screens of class T (made through ScreenController::create) on
    // the QML file `qmlFile`.
    template <typename T> void registerScene(const QString& identifier, const QUrl& qmlFile) {
        registerScene(identifier, T::staticMetaObject, qmlFile, [] { return ScreenController::create<T>(); });
    }
    void registerScene(const QString& identifier, const QMetaObject& controllerClass, const QUrl& qmlFile,
                       Factory make);
    // The class of the scene's screens, or null for an unknown identifier.
    const QMetaObject* controllerClass(const QString& identifier) const;
    void setInitialScene(InitialScene makeInitial) { m_initial = std::move(makeInitial); }

    // A new controller for the scene (its view loads on first use), or null for an unknown identifier.
    std::shared_ptr<ScreenController> instantiateViewController(const QString& identifier);
    template <typename T> std::shared_ptr<T> instantiate(const QString& identifier) {
        return std::dynamic_pointer_cast<T>(instantiateViewController(identifier));
    }
    std::shared_ptr<ScreenController> instantiateInitialViewController();

private:
    explicit Storyboard(const QString& name);

    struct Scene {
        const QMetaObject* controllerClass;
        QUrl qmlFile;
        Factory make;
    };
    QHash<QString, Scene> m_scenes;
    InitialScene m_initial;
};
